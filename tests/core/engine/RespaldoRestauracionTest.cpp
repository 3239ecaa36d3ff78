/*
 * Tests for the backup step (RespaldarEnVersionActual) and the restore step
 * (RestaurarRespaldoEnFB30) of TqovFirebirdProc, run with Firebird's gbak against real databases
 * in a scratch working folder. Each test makes a database with CrearBaseDatos and runs the steps
 * through a CallerDePrueba, which records progress messages and a pump count. It then checks those
 * messages, the timestamped reports in the log folder, what is left in the data folder, and the
 * text of the TqovExceptionGbak that a failing step raises. A restore always reads a .fbk that an
 * earlier backup call wrote, so the backup runs first. Where a RelojFijo is alive, report names
 * are predictable, and runs in the same second collide on a name, which produces the numbered
 * "_2", "_3" reports.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <functional>

#include "core/engine/ExcepcionesConverBD.h"
#include "fixtures/AccesoArchivos.h"
#include "fixtures/BasesDePrueba.h"
#include "fixtures/CallerDePrueba.h"
#include "fixtures/CarpetaDatos.h"
#include "fixtures/CarpetaTrabajo.h"
#include "fixtures/MensajeDeError.h"
#include "fixtures/RelojFijo.h"
#include "fixtures/Vigia.h"
#include "platform/rtl/TextFile.h"

namespace {

// Pattern for a report name's timestamp: six dash-separated digit groups of widths 4, 2, 2, 2, 2,
// 2. It is used where no RelojFijo fixes the clock, so the exact time is unknown.
const QString Estampa = QStringLiteral("\\d{4}-\\d{2}-\\d{2}-\\d{2}-\\d{2}-\\d{2}");
// Fixed tail of every failure message, after the report's file name. Expected errors are built as
// the step's prefix, the report name and this tail.
const QString Cola = QStringLiteral(
    "' en la carpeta 'log' en la ruta en donde está la herramienta de conversión para "
    "ver más detalles.");

// Each test gets a fresh working folder, a caller that records what the steps report, a process
// object and the path of the installed gbak.
class RespaldoRestauracion : public ::testing::Test {
 protected:
  // Lists only the regular files in the log folder, sorted by name. A report name starts with its
  // timestamp and RESPALDAR sorts before RESTAURAR, so a backup's report comes before its
  // restore's report.
  QStringList Reportes() const { return QDir(carpeta.Log()).entryList(QDir::Files, QDir::Name); }

  CarpetaTrabajo carpeta;
  CallerDePrueba caller;
  TqovFirebirdProc proc;
  // The tool the backup step runs. Tests that need the run itself to fail pass a missing path,
  // /bin/true or a test tool instead.
  const QString gbakInstalado = HerramientaFirebird3(QStringLiteral("gbak"));
};

// ParametrosRespaldo is static and takes the database, the backup, the user, the password, the
// server and the report path, in that order. An empty server and "localhost" both give the same
// "-se localhost:service_mgr" form. The restore parameters carry their own user and password,
// create the file with "-c", and fix the page size at 8192, which the gstat check in the next test
// reads back.
TEST_F(RespaldoRestauracion, ParameterStrings) {
  EXPECT_EQ(TqovFirebirdProc::ParametrosRespaldo("/d/E.fdb", "/d/Respaldos/E_MIGRACION_2019.fbk", "SYSDBA", "clave", "",
                                                 "/c/log/r.txt")
                .Texto(),
            "-b  -se localhost:service_mgr -t -user SYSDBA -password clave \"/d/E.fdb\" "
            "\"/d/Respaldos/E_MIGRACION_2019.fbk\" -y \"/c/log/r.txt\"");
  EXPECT_EQ(
      TqovFirebirdProc::ParametrosRespaldo("/d/E.fdb", "/d/E.fbk", "SYSDBA", "clave", "localhost", "/c/r.txt").Texto(),
      "-b  -se localhost:service_mgr -t -user SYSDBA -password clave \"/d/E.fdb\" \"/d/E.fbk\" -y \"/c/r.txt\"");
  EXPECT_EQ(proc.ParametrosRestauracion("/d/E.fbk", "/d/E_ODS12.fdb", "/c/log/r.txt").Texto(),
            "-c -p 8192 -user SYSDBA -password quorbiled \"/d/E.fbk\" \"/d/E_ODS12.fdb\" -y \"/c/log/r.txt\"");
}

TEST_F(RespaldoRestauracion, AnOlderDatabaseBecomesAnOds12FileWithItsData) {
  // Shell characters in the company name and blanks in every folder reach gbak intact.
  const QString nombre = QStringLiteral("Mi \"Empresa\" $1;&`x`");
  const QString bd = carpeta.Datos() + nombre + QStringLiteral(".fdb");
  const QString respaldo = carpeta.Datos() + nombre + QStringLiteral("_MIGRACION_2019.fbk");
  const QString nueva = carpeta.Datos() + nombre + QStringLiteral("_ODS12.fdb");
  CrearBaseDatos(bd);

  // The two trailing arguments, false and "", choose company wording and no server. The restore
  // that follows reads the .fbk written here.
  proc.RespaldarEnVersionActual(caller, bd, respaldo, nombre, gbakInstalado, "SYSDBA", ClaveSysdbaServidor(), false,
                                "");
  proc.RestaurarRespaldoEnFB30(caller, respaldo, nueva, nombre, false);

  // Exactly three messages: the backup's start and success lines, then the restore's start line.
  // The restore adds no success line.
  EXPECT_EQ(caller.Mensajes, (QStringList{"Respaldando la empresa " + nombre + " con la versión actual de Firebird...",
                                          "Se respaldó la empresa " + nombre + " correctamente.",
                                          "Restaurando respaldo de empresa " + nombre +
                                              " a una base de datos con formato de Firebird 3.0..."}));
  // The caller's pump counter must reach at least two over the two steps together.
  EXPECT_GE(caller.Bombeos, 2);
  const QStringList reportes = Reportes();
  // Each step writes one report: one for the backup and one for the restore.
  ASSERT_EQ(reportes.size(), 2);
  // The company name holds regular-expression characters such as "$" and quotes, so it is escaped
  // before being placed between the timestamp pattern and the step suffix.
  const QString nombreEscapado = QRegularExpression::escape(nombre);
  EXPECT_TRUE(
      QRegularExpression("^" + Estampa + "_" + nombreEscapado + "_RESPALDAR\\.txt$").match(reportes[0]).hasMatch())
      << reportes[0].toStdString();
  EXPECT_TRUE(
      QRegularExpression("^" + Estampa + "_" + nombreEscapado + "_RESTAURAR\\.txt$").match(reportes[1]).hasMatch())
      << reportes[1].toStdString();

  // gstat's header of the new file must show ODS 12 and the 8192 page size that the restore
  // parameters ask for.
  const QString encabezado = EncabezadoGstat(nueva);
  EXPECT_TRUE(encabezado.contains("ODS version\t\t12")) << encabezado.toStdString();
  EXPECT_TRUE(encabezado.contains("Page size\t\t8192")) << encabezado.toStdString();
  // A row that CrearBaseDatos stored, with non-ASCII text, must read back from the restored file
  // through isql.
  EXPECT_TRUE(ConsultarIsql(nueva, "SELECT NOMBRE FROM CLIENTES;").contains(QStringLiteral("Compañía del Año")));
}

// Passing true as the Config flag switches every message from "la empresa" to "la base de datos",
// for both steps.
TEST_F(RespaldoRestauracion, ConfigHasItsOwnWording) {
  const QString bd = carpeta.Datos() + QStringLiteral("Config.fdb");
  const QString respaldo = carpeta.Datos() + QStringLiteral("Config_MIGRACION_2019.fbk");
  CrearBaseDatos(bd);
  proc.RespaldarEnVersionActual(caller, bd, respaldo, "Config", gbakInstalado, "SYSDBA", ClaveSysdbaServidor(), true,
                                "");
  proc.RestaurarRespaldoEnFB30(caller, respaldo, carpeta.Datos() + QStringLiteral("Config_ODS12.fdb"), "Config", true);
  EXPECT_EQ(
      caller.Mensajes,
      (QStringList{"Respaldando la base de datos Config con la versión actual de Firebird...",
                   "Se respaldó la base de datos Config correctamente.",
                   "Restaurando respaldo de base de datos Config a una base de datos con formato de Firebird 3.0..."}));
}

// The restore creates its file: whatever is at its name already stays as it was.
TEST_F(RespaldoRestauracion, TheRestoreNeverReplacesAFile) {
  const QString bd = carpeta.Datos() + QStringLiteral("EMPRESA.fdb");
  const QString respaldo = carpeta.Datos() + QStringLiteral("EMPRESA.fbk");
  const QString nueva = carpeta.Datos() + QStringLiteral("EMPRESA_ODS12.fdb");
  CrearBaseDatos(bd);
  // A plain text file already sits at the restore's target. The restore must raise
  // TqovExceptionGbak, and the file must keep its one line.
  SaveAnsiLines(nueva, {"un intento anterior"});
  proc.RespaldarEnVersionActual(caller, bd, respaldo, "EMPRESA", gbakInstalado, "SYSDBA", ClaveSysdbaServidor(), false,
                                "");
  EXPECT_THROW(proc.RestaurarRespaldoEnFB30(caller, respaldo, nueva, "EMPRESA", false), TqovExceptionGbak);
  EXPECT_EQ(LoadAnsiLines(nueva), QStringList{"un intento anterior"});
}

TEST_F(RespaldoRestauracion, ABackupThroughTheServersServiceManager) {
  // The test server's password holds blanks, quotes and shell characters.
  const RelojFijo reloj;
  const QString bd = carpeta.Datos() + QStringLiteral("EMPRESA.fdb");
  const QString respaldo = carpeta.Datos() + QStringLiteral("EMPRESA.fbk");
  CrearBaseDatos(bd);
  // "localhost" sends the backup through the server's service manager, so the server checks the
  // password. The first call uses the right password and succeeds.
  proc.RespaldarEnVersionActual(caller, bd, respaldo, "EMPRESA", gbakInstalado, "SYSDBA", ClaveSysdbaServidor(), false,
                                "localhost");
  EXPECT_EQ(caller.Mensajes.last(), "Se respaldó la empresa EMPRESA correctamente.");
  EXPECT_TRUE(QFile::exists(respaldo));

  // The embedded engine would take any password: this one fails because the server checks it.
  caller.Mensajes.clear();
  const QString error = MensajeDeError<TqovExceptionGbak>([&] {
    proc.RespaldarEnVersionActual(caller, bd, carpeta.Datos() + QStringLiteral("otro.fbk"), "EMPRESA", gbakInstalado,
                                  "SYSDBA", "no es la clave", false, "localhost");
  });
  // Both backups started in the same second: the second report takes the next name.
  EXPECT_EQ(error, "Ocurrió un error al respaldar la empresa. Consulte el archivo '" + RelojFijo::Estampa() +
                       "_EMPRESA_RESPALDAR_2.txt" + Cola);
  // After a failure, only the start line is recorded and no success line follows.
  EXPECT_EQ(caller.Mensajes, QStringList{"Respaldando la empresa EMPRESA con la versión actual de Firebird..."});
}

TEST_F(RespaldoRestauracion, FailuresRaiseTheStepsErrorNamingItsReport) {
  // Fixed clock: every report in this test shares one timestamp, so later runs get numbered names.
  const RelojFijo reloj;
  const QString bd = carpeta.Datos() + QStringLiteral("EMPRESA.fdb");
  CrearBaseDatos(bd);

  // An installed gbak that is not there fails as a gbak that ends with an error.
  const QString errorRespaldo = MensajeDeError<TqovExceptionGbak>([&] {
    // A gbak path under a folder that does not exist. With the Config flag set, the error uses "la
    // base de datos" wording, and the report is named after the passed name, "Config".
    proc.RespaldarEnVersionActual(caller, bd, carpeta.Datos() + QStringLiteral("E.fbk"), "Config",
                                  carpeta.Raiz() + QStringLiteral("/no hay/gbak"), "SYSDBA", ClaveSysdbaServidor(),
                                  true, "");
  });
  EXPECT_EQ(errorRespaldo, "Ocurrió un error al respaldar la base de datos. Consulte el archivo '" +
                               RelojFijo::Estampa() + "_Config_RESPALDAR.txt" + Cola);

  const QString danado = carpeta.Datos() + QStringLiteral("EMPRESA.fbk");
  QFile respaldo(danado);
  ASSERT_TRUE(respaldo.open(QIODevice::WriteOnly));
  // 4096 bytes of 'x' are not a gbak backup, so every restore of this file fails.
  respaldo.write(QByteArray(4096, 'x'));
  respaldo.close();
  // The restore error text is the same for both flags. The "_2" on the second pass comes from the
  // order of the runs: the first restore report already holds the name in this second, so the
  // second restore takes "_2".
  for (const bool esConfig : {false, true}) {
    caller.Mensajes.clear();
    const QString errorRestauracion = MensajeDeError<TqovExceptionGbak>([&] {
      proc.RestaurarRespaldoEnFB30(caller, danado, carpeta.Datos() + QStringLiteral("EMPRESA_ODS12.fdb"), "EMPRESA",
                                   esConfig);
    });
    EXPECT_EQ(errorRestauracion, "Ocurrió un error al restaurar el respaldo. Consulte el archivo '" +
                                     RelojFijo::Estampa() + "_EMPRESA_RESTAURAR" + (esConfig ? "_2" : "") + ".txt" +
                                     Cola);
    // A failed restore records only its start line.
    EXPECT_EQ(caller.Mensajes.size(), 1);  // the start line, no success line
  }
}

}  // namespace

namespace {

// A program that ends well without writing a backup is no backup: neither with no file there, nor with an
// empty one, nor with an earlier run's backup left in place.
TEST_F(RespaldoRestauracion, AGbakThatWritesNoBackupFailsTheBackup) {
  const QString bd = carpeta.Datos() + QStringLiteral("EMPRESA.fdb");
  CrearBaseDatos(bd);
  const QString respaldo = carpeta.Datos() + QStringLiteral("EMPRESA.fbk");
  // Three cases, told apart by null versus empty: a null QByteArray means no file is there, an
  // empty one means a zero-byte file, and text means a backup left by an earlier run.
  for (const QByteArray& anterior : {QByteArray(), QByteArray(""), QByteArray("respaldo de otra corrida")}) {
    SCOPED_TRACE(anterior.isNull() ? "sin archivo" : anterior.constData());
    // Clears the previous pass's file, so each case starts from just what it plants.
    QFile::remove(respaldo);
    if (!anterior.isNull()) {
      QFile archivo(respaldo);
      ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
      archivo.write(anterior);
    }
    caller.Mensajes.clear();
    const QString error = MensajeDeError<TqovExceptionGbak>([&] {
      // /bin/true exits with success and writes nothing. The step must still report a failure,
      // whether the target was absent, empty or held old content.
      proc.RespaldarEnVersionActual(caller, bd, respaldo, "EMPRESA", QStringLiteral("/bin/true"), "SYSDBA",
                                    ClaveSysdbaServidor(), false, "");
    });
    // No clock is pinned here, so only the message's prefix is fixed; the report name that follows
    // varies.
    EXPECT_TRUE(error.startsWith("Ocurrió un error al respaldar la empresa. Consulte el archivo '"))
        << error.toStdString();
    EXPECT_EQ(caller.Mensajes, QStringList{"Respaldando la empresa EMPRESA con la versión actual de Firebird..."});
  }
}

TEST_F(RespaldoRestauracion, AFailedGbakLeavesItsOutputInTheReportAndNoPartialNewFile) {
  // A backup cut short: gbak creates the new file, then fails reading the backup.
  const QString bd = carpeta.Datos() + QStringLiteral("EMPRESA.fdb");
  const QString respaldo = carpeta.Datos() + QStringLiteral("EMPRESA.fbk");
  const QString nueva = carpeta.Datos() + QStringLiteral("EMPRESA_ODS12.fdb");
  CrearBaseDatos(bd);
  proc.RespaldarEnVersionActual(caller, bd, respaldo, "EMPRESA", gbakInstalado, "SYSDBA", ClaveSysdbaServidor(), false,
                                "");
  QFile completo(respaldo);
  // Cuts the finished backup to half its size. gbak then creates the new database and fails
  // partway through reading.
  ASSERT_TRUE(completo.resize(completo.size() / 2));
  const QString error = MensajeDeError<TqovExceptionGbak>(
      [&] { proc.RestaurarRespaldoEnFB30(caller, respaldo, nueva, "EMPRESA", false); });
  // The partly restored file must be removed after the failure.
  EXPECT_FALSE(QFile::exists(nueva));
  // Only the restore's report is counted. The backup above also wrote one, under a RESPALDAR name.
  const QStringList restauraciones = QDir(carpeta.Log()).entryList({"*_RESTAURAR.txt"}, QDir::Files);
  ASSERT_EQ(restauraciones.size(), 1);
  EXPECT_TRUE(error.contains(restauraciones[0]));
  QFile reporte(carpeta.Log() + QLatin1Char('/') + restauraciones[0]);
  ASSERT_TRUE(reporte.open(QIODevice::ReadOnly));
  // The report holds gbak's own output, so it is not empty.
  EXPECT_FALSE(reporte.readAll().trimmed().isEmpty());

  // A gbak that cannot even start says why in the report that the error names.
  QDir(carpeta.Log()).removeRecursively();
  QDir().mkdir(carpeta.Log());
  const QString sinGbak = MensajeDeError<TqovExceptionGbak>([&] {
    proc.RespaldarEnVersionActual(caller, bd, carpeta.Datos() + QStringLiteral("E.fbk"), "EMPRESA",
                                  carpeta.Raiz() + QStringLiteral("/no hay/gbak"), "SYSDBA", ClaveSysdbaServidor(),
                                  false, "");
  });
  const QStringList respaldos = QDir(carpeta.Log()).entryList({"*_RESPALDAR.txt"}, QDir::Files);
  ASSERT_EQ(respaldos.size(), 1);
  QFile sinSalida(carpeta.Log() + QLatin1Char('/') + respaldos[0]);
  ASSERT_TRUE(sinSalida.open(QIODevice::ReadOnly));
  EXPECT_TRUE(sinGbak.contains(respaldos[0]));
  // When gbak cannot start, the report names the missing path.
  EXPECT_TRUE(sinSalida.readAll().contains("no hay/gbak"));
}

// Within one second a second run of a step finds its report name taken: by an earlier report, or by a link (to
// nothing, or to a file elsewhere). It takes the next free name, and the error names the file really written;
// nothing that was there changes, and nothing is written where a link points.
TEST_F(RespaldoRestauracion, ATakenReportNameGivesWayToTheNextFreeOne) {
  const RelojFijo reloj;
  const QString bd = carpeta.Datos() + QStringLiteral("EMPRESA.fdb");
  CrearBaseDatos(bd);
  // The name the backup's report would take under the pinned clock. The test plants entries at
  // ".txt", "_2.txt" and "_3.txt" so that all three are taken.
  const QString base = carpeta.Log() + "/" + RelojFijo::Estampa() + "_EMPRESA_RESPALDAR";
  QFile anterior(base + ".txt");
  ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
  anterior.write("un reporte anterior\n");
  anterior.close();
  // A link to a relative, missing target. Its target resolves inside the log folder, which is why
  // the check below compares it with the log folder's "no existe".
  ASSERT_TRUE(QFile::link("no existe", base + "_2.txt"));
  QFile aparte(carpeta.Raiz() + "/fuera.txt");
  ASSERT_TRUE(aparte.open(QIODevice::WriteOnly));
  aparte.write("un archivo de otro\n");
  aparte.close();
  // A link to a file outside the log folder. Nothing may be written through it.
  ASSERT_TRUE(QFile::link(aparte.fileName(), base + "_3.txt"));

  const QString error = MensajeDeError<TqovExceptionGbak>([&] {
    proc.RespaldarEnVersionActual(caller, bd, carpeta.Datos() + QStringLiteral("E.fbk"), "EMPRESA",
                                  carpeta.Raiz() + QStringLiteral("/no hay/gbak"), "SYSDBA", ClaveSysdbaServidor(),
                                  false, "");
  });
  // ".txt", "_2" and "_3" are taken, so the failing run writes "_4", and the error names that
  // file.
  EXPECT_EQ(error, "Ocurrió un error al respaldar la empresa. Consulte el archivo '" + RelojFijo::Estampa() +
                       "_EMPRESA_RESPALDAR_4.txt" + Cola);
  QFile cuarto(base + "_4.txt");
  ASSERT_TRUE(cuarto.open(QIODevice::ReadOnly));
  EXPECT_TRUE(cuarto.readAll().contains("no hay/gbak"));

  // A successful backup in the same second also writes a report, and it takes "_5".
  proc.RespaldarEnVersionActual(caller, bd, carpeta.Datos() + QStringLiteral("E.fbk"), "EMPRESA", gbakInstalado,
                                "SYSDBA", ClaveSysdbaServidor(), false, "");
  EXPECT_TRUE(QFile::exists(base + "_5.txt"));
  ASSERT_TRUE(anterior.open(QIODevice::ReadOnly));
  EXPECT_EQ(anterior.readAll(), "un reporte anterior\n");
  EXPECT_EQ(QFile::symLinkTarget(base + "_2.txt"), QDir(carpeta.Log()).filePath("no existe"));
  // No file was created at the dangling link's target.
  EXPECT_FALSE(QFileInfo::exists(carpeta.Log() + "/no existe"));
  ASSERT_TRUE(aparte.open(QIODevice::ReadOnly));
  EXPECT_EQ(aparte.readAll(), "un archivo de otro\n");
}

// A backup that fails leaves no partial backup file (it holds company rows), and an earlier run's backup under
// its name stays as it was: the backup takes that name only once it is complete.
TEST_F(RespaldoRestauracion, AFailedBackupLeavesNothingItWrote) {
  const QString bd = carpeta.Datos() + QStringLiteral("EMPRESA.fdb");
  const QString respaldo = carpeta.Datos() + QStringLiteral("EMPRESA.fbk");
  CrearBaseDatos(bd);
  // Each case must make the backup throw. Two of them use the "gbak-cortado" test tool, and one
  // uses the installed gbak with a password that is not the server's.
  const struct {
    QString gbak, clave;
    QByteArray anterior;  // null: no file there
  } casos[] = {
      {HerramientaDePrueba("gbak-cortado"), ClaveSysdbaServidor(), QByteArray()},
      {HerramientaDePrueba("gbak-cortado"), ClaveSysdbaServidor(), "respaldo de otra corrida"},
      {gbakInstalado, "no es la clave", "respaldo de otra corrida"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.gbak.toStdString() + " " + caso.anterior.constData());
    QFile::remove(respaldo);
    // A null value plants nothing; any other value is written as an earlier run's backup.
    if (!caso.anterior.isNull()) {
      QFile archivo(respaldo);
      ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
      archivo.write(caso.anterior);
    }
    EXPECT_THROW(
        proc.RespaldarEnVersionActual(caller, bd, respaldo, "EMPRESA", caso.gbak, "SYSDBA", caso.clave, false, ""),
        TqovExceptionGbak);
    QFile queda(respaldo);
    // The backup's name exists after the failure only if something was there before, and then with
    // exactly its old bytes.
    EXPECT_EQ(queda.exists(), !caso.anterior.isNull());
    if (queda.exists()) {
      ASSERT_TRUE(queda.open(QIODevice::ReadOnly));
      EXPECT_EQ(queda.readAll(), caso.anterior);
    }
    // No temporary entry named "<backup>.respaldo-sin-terminar.<suffix>" is left in the data
    // folder.
    EXPECT_EQ(QDir(carpeta.Datos()).entryList({"*.respaldo-sin-terminar.*"}, QDir::AllEntries), QStringList());
  }
}

}  // namespace

namespace {

// What is at the backup's name and is no regular file stops the backup before anything is written, with a message
// that names it: nothing is written where a link points, neither into another company's database nor outside the
// data folder, and no report is made.
TEST_F(RespaldoRestauracion, AnythingButARegularFileAtTheBackupsNameStopsItNamingIt) {
  const QString bd = carpeta.Datos() + QStringLiteral("EMPRESA1.fdb");
  const QString otra = carpeta.Datos() + QStringLiteral("EMPRESA2.fdb");
  CrearBaseDatos(bd);
  CrearBaseDatos(otra);
  const QString fuera = carpeta.Raiz() + QStringLiteral("/fuera.txt");
  const QString nada = carpeta.Raiz() + QStringLiteral("/nada.txt");
  QFile deOtro(fuera);
  ASSERT_TRUE(deOtro.open(QIODevice::WriteOnly));
  deOtro.write("de otro\n");
  deOtro.close();
  // A fingerprint of the other company's database, taken before any attempt and compared at the
  // end.
  const QByteArray huellaOtra = HuellaArchivo(otra);
  const QString respaldo = carpeta.Datos() + QStringLiteral("Respaldos/EMPRESA1_MIGRACION_2019.fbk");
  ASSERT_TRUE(QDir().mkpath(carpeta.Datos() + QStringLiteral("Respaldos")));
  // Four kinds of entry planted at the backup's name: a link to another company's database, a link
  // outside the data folder (checked with Config wording), a link to nothing, and a folder.
  const struct {
    std::function<bool()> plantar;
    bool esConfig;
  } casos[] = {
      {[&] { return QFile::link(otra, respaldo); }, false},
      {[&] { return QFile::link(fuera, respaldo); }, true},
      {[&] { return QFile::link(nada, respaldo); }, false},
      {[&] { return QDir().mkdir(respaldo); }, false},
  };
  for (const auto& caso : casos) {
    // Clears the previous case's entry: remove handles links, and rmdir handles the folder.
    QFile::remove(respaldo);
    QDir().rmdir(respaldo);
    ASSERT_TRUE(caso.plantar());
    caller.Mensajes.clear();
    const QString error = MensajeDeError<TqovExceptionGbak>([&] {
      proc.RespaldarEnVersionActual(caller, bd, respaldo, caso.esConfig ? "Config" : "EMPRESA1", gbakInstalado,
                                    "SYSDBA", ClaveSysdbaServidor(), caso.esConfig, "");
    });
    // The error names the full path that was planted and says it is neither followed nor replaced.
    EXPECT_EQ(error, QStringLiteral("No es posible respaldar ") +
                         (caso.esConfig ? "la base de datos Config" : "la empresa EMPRESA1") + ": '" + respaldo +
                         "' no es un archivo regular (es un enlace simbólico, una carpeta u otro tipo de archivo), que "
                         "no se sigue ni se reemplaza. Quítelo y vuelva a intentarlo.");
    // The start line is recorded, and then the step stops before gbak runs.
    EXPECT_EQ(caller.Mensajes.size(), 1);  // the start line
    // The planted link or folder is left where it was.
    EXPECT_TRUE(QFileInfo(respaldo).isSymLink() || QFileInfo(respaldo).isDir());
  }
  EXPECT_EQ(HuellaArchivo(otra), huellaOtra);
  ASSERT_TRUE(deOtro.open(QIODevice::ReadOnly));
  EXPECT_EQ(deOtro.readAll(), "de otro\n");
  // Nothing was created at the target of the link to nothing.
  EXPECT_FALSE(QFileInfo::exists(nada));
  // The backup stopped before any report was written.
  EXPECT_EQ(Reportes(), QStringList());
  // QDir::System makes dangling links show in the listing. The folder holds only the planted
  // entry, with no temporary entries beside it.
  EXPECT_EQ(QDir(carpeta.Datos() + "Respaldos").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
            QStringList{"EMPRESA1_MIGRACION_2019.fbk"});
}

// What a killed run left beside the backup's name goes with the next backup of that database, and nothing of
// another database's backups.
TEST_F(RespaldoRestauracion, TheNextBackupRemovesWhatAKilledRunLeft) {
  const QString bd = carpeta.Datos() + QStringLiteral("EMPRESA1.fdb");
  CrearBaseDatos(bd);
  const QDir respaldos(carpeta.Datos() + QStringLiteral("Respaldos"));
  ASSERT_TRUE(respaldos.mkpath(QStringLiteral(".")));
  // A file outside the data folder. The leftovers below link to it, and it must survive their
  // removal.
  const QString victima = carpeta.Raiz() + QStringLiteral("/victima.fdb");
  ASSERT_TRUE(QFile(victima).open(QIODevice::WriteOnly));
  // A leftover temporary folder for this backup's name, and one for another database's backup,
  // which must stay.
  const QString sobrante = QStringLiteral("EMPRESA1_MIGRACION_2019.fbk.respaldo-sin-terminar.a1B2c3");
  const QString deOtra = QStringLiteral("EMPRESA2_MIGRACION_2019.fbk.respaldo-sin-terminar.x9Y8z7");
  for (const QString& carpetaSobrante : {sobrante, deOtra}) {
    ASSERT_TRUE(respaldos.mkdir(carpetaSobrante));
    QFile huerfano(respaldos.filePath(carpetaSobrante + "/EMPRESA1_MIGRACION_2019.fbk"));
    ASSERT_TRUE(huerfano.open(QIODevice::WriteOnly));
    huerfano.write("respaldo que el servidor terminó para una corrida que ya no estaba");
    // Each leftover holds a report link to the victim file, so removing the leftover must remove
    // the link without deleting what it points to.
    ASSERT_TRUE(QFile::link(victima, respaldos.filePath(carpetaSobrante + "/reporte.txt")));
  }
  proc.RespaldarEnVersionActual(caller, bd, respaldos.filePath("EMPRESA1_MIGRACION_2019.fbk"), "EMPRESA1",
                                gbakInstalado, "SYSDBA", ClaveSysdbaServidor(), false, "");
  // After the backup, only the new backup and the other database's leftover remain.
  EXPECT_EQ(respaldos.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name),
            (QStringList{"EMPRESA1_MIGRACION_2019.fbk", deOtra}));
  EXPECT_TRUE(QFile::exists(victima));
}

// Nobody else reads a backup at any moment it exists, even in a backups' folder open to everyone: another user
// who tries to open everything there whenever anything changes gets nothing, over many backups, failed ones too.
TEST_F(RespaldoRestauracion, TheBackupIsNeverReadableByOthersEvenInAnOpenFolder) {
  const QString bd = carpeta.Datos() + QStringLiteral("EMPRESA1.fdb");
  CrearBaseDatos(bd);
  // Gives the database its own owner, group and mode. At the end the backup must carry the same
  // three: "12346:23457 0640".
  DarAcceso(bd, 12346, 23457, 0640);
  // The root and the backups folder are opened to everyone (0755), so only the backup file's own
  // mode can keep other users out.
  DarAcceso(carpeta.Raiz(), 0, 0, 0755);
  const QString respaldos = carpeta.Datos() + QStringLiteral("Respaldos");
  ASSERT_TRUE(QDir().mkpath(respaldos));
  DarAcceso(respaldos, 0, 0, 0755);
  const QString respaldo = respaldos + QStringLiteral("/EMPRESA1_MIGRACION_2019.fbk");
  // A watcher running as another user (12345) tries to read whatever appears in the backups folder
  // until Terminar is called.
  Vigia vigia(12345, 12345, Vigia::Modo::Lectura, respaldos);
  for (int i = 0; i < 12; ++i) {
    // i % 4 == 3 picks runs 3, 7 and 11, so 3 of the 12 backups fail on a wrong password.
    const bool falla = i % 4 == 3;
    try {
      proc.RespaldarEnVersionActual(caller, bd, respaldo, "EMPRESA1", gbakInstalado, "SYSDBA",
                                    falla ? QStringLiteral("no es la clave") : ClaveSysdbaServidor(), false, "");
      EXPECT_FALSE(falla);
    } catch (const TqovExceptionGbak&) {
      EXPECT_TRUE(falla);
    }
  }
  const QStringList visto = vigia.Terminar();
  // No line marks a file the watcher could read.
  EXPECT_EQ(visto.filter(QStringLiteral("legible ")), QStringList()) << visto.join('\n').toStdString();
  // The watcher saw both the final backup and at least one temporary name, so it was watching
  // while the files existed.
  EXPECT_TRUE(visto.contains(QStringLiteral("visto EMPRESA1_MIGRACION_2019.fbk"))) << visto.join('\n').toStdString();
  EXPECT_FALSE(visto.filter(QStringLiteral("visto EMPRESA1_MIGRACION_2019.fbk.respaldo-sin-terminar.")).isEmpty());
  EXPECT_EQ(AccesoDe(respaldo), QStringLiteral("12346:23457 0640"));
}

}  // namespace
