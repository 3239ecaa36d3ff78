#include <sys/mount.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>

#include "core/engine/CambioBD.h"
#include "core/engine/RegistroCambio.h"
#include "fixtures/ConversionDePrueba.h"
#include "fixtures/MensajeDeError.h"
#include "platform/data/MemTable.h"
#include "platform/fbdac/FbConnection.h"
#include "platform/os/FolderHandle.h"
#include "platform/os/ProcessRunner.h"
#include "platform/rtl/TextFile.h"

namespace {

// The conversion's last step, the change of files, with other users at its edges and runs stopped in its middle.
class CambioBD : public ConversionDePrueba {
 protected:
  ~CambioBD() override { AntesDelPaso = nullptr; }

  void Convertir(const QString& AEmpresa) {
    proc.MigrarBD(caller, datos.Ruta(), AEmpresa, "SYSDBA", ClaveSysdbaServidor(), gbak, "", false);
  }

  // A company of the data folder with a few rows, and ASql run in it.
  QString NuevaEmpresa(const QString& ANombre, const QString& ASql = {}) {
    CarpetaDatos::CrearEmpresa(datos.Empresa(ANombre), 2);
    if (!ASql.isEmpty()) ConsultarIsql(datos.Empresa(ANombre), ASql);
    return datos.Empresa(ANombre);
  }

  QString Archivada(const QString& ANombre) const {
    return datos.Ruta() + "ArchivarBDAnterior2019/" + ANombre + ".fdb";
  }

  // How many clients AId the database at ARuta holds: through the server, which may keep the file open.
  static int Clientes(const QString& ARuta, int AId) {
    return LeerPorServidor(ARuta, QStringLiteral("SELECT COUNT(*) FROM CLIENTES WHERE ID = %1").arg(AId)).toInt();
  }

  // The folders of converted files and the records of changes half done that are in the data folder.
  QStringList Pasajeros() const {
    QStringList pasajeros;
    QDirIterator it(datos.Ruta(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
      if (const QString ruta = it.next(); ruta.contains(".conversion")) pasajeros << ruta.mid(datos.Ruta().size());
    return pasajeros;
  }

  // Runs a conversion of AEmpresa (or, with "--completar", what stopped ones left) in a process of its own that
  // dies right before the step APaso. Returns how it ended: "muerta" when it died there.
  QString ConvertirHastaElPaso(const QString& AEmpresa, const QString& APaso) {
    QProcess hija;
    hija.start(QOV_CONVERSION_DETENIDA, {carpeta.Trabajo(), datos.Ruta(), AEmpresa, gbak, APaso});
    if (!hija.waitForFinished(300000)) return "sin terminar";
    if (hija.exitStatus() == QProcess::CrashExit) return "muerta";
    return QString::number(hija.exitCode()) + " " + QString::fromLocal8Bit(hija.readAllStandardOutput());
  }

  // The file of the record of a change half done that names the old file pending, and the old file itself.
  QString Pendiente(const QString& AEmpresa) const {
    for (const QString& carpetaNueva : QDir(datos.Ruta()).entryList({AEmpresa + ".conversion.*"}, QDir::Dirs))
      return datos.Ruta() + carpetaNueva + "/" + AEmpresa + ".fdb";
    return {};
  }

  void Completar() { proc.CompletarConversionesPendientes(caller, datos.Ruta()); }
};

// Another user who attaches the moment the converted file takes the database's name, writes and leaves always
// writes into the converted database, even when the database lingers in the server after its last attachment:
// never into the old file on its way to the archive.
TEST_F(CambioBD, AClientWhoWritesTheMomentTheNameChangesWritesIntoTheConvertedDatabase) {
  for (int ronda = 1; ronda <= 20; ++ronda) {
    SCOPED_TRACE(ronda);
    const QString nombre = QStringLiteral("RONDA%1").arg(ronda);
    const QString empresa = NuevaEmpresa(nombre, "ALTER DATABASE SET LINGER TO 60;");
    QProcess escritor;
    escritor.start(QOV_ESCRITOR_AL_CAMBIAR, {datos.Ruta(), nombre + ".fdb", QString::number(1000 + ronda)});
    ASSERT_TRUE(escritor.waitForReadyRead(30000));
    ASSERT_EQ(escritor.readLine(), "vigilando\n");
    Convertir(nombre);
    ASSERT_TRUE(escritor.waitForFinished(60000));
    EXPECT_EQ(escritor.exitCode(), 0);
    EXPECT_TRUE(proc.EsODS12(caller, empresa, nombre));
    EXPECT_EQ(Clientes(empresa, 1000 + ronda), 1);
    EXPECT_FALSE(ConsultarIsql(Archivada(nombre), "SELECT NOMBRE FROM CLIENTES;").contains("Escrito al cambiar"));
  }
  EXPECT_EQ(Pasajeros(), QStringList());
}

// The watch's own connections run no connection trigger: a database with one, even one that writes, converts.
TEST_F(CambioBD, ACompanyWithAConnectionTriggerConverts) {
  const QString empresa = NuevaEmpresa("CON DISPARADOR",
                                       "CREATE TABLE CONEXIONES (ID BIGINT);\n"
                                       "SET TERM ^;\n"
                                       "CREATE TRIGGER AL_CONECTAR ON CONNECT AS BEGIN\n"
                                       "  INSERT INTO CONEXIONES VALUES (CURRENT_CONNECTION);\n"
                                       "END^\n"
                                       "SET TERM ;^\n");
  Convertir("CON DISPARADOR");
  EXPECT_TRUE(proc.EsODS12(caller, empresa, "CON DISPARADOR"));
  EXPECT_TRUE(QFile::exists(Archivada("CON DISPARADOR")));
}

// A sweep that the checks' own first transaction starts is the server's work, not another user's: it neither
// shows as an attached user nor stops the conversion.
TEST_F(CambioBD, ASweepThatTheChecksStartDoesNotStopTheConversion) {
  // Rows that a dead transaction changed, an interval of three and a gap wider than it: the next transaction
  // that starts begins a sweep, which has every row to clean.
  const QString empresa = NuevaEmpresa("BARRIDO",
                                       "CREATE TABLE BASURA (ID INTEGER, TEXTO VARCHAR(200));\n"
                                       "COMMIT;\n"
                                       "SET TERM ^;\n"
                                       "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN\n"
                                       "  WHILE (I < 200000) DO BEGIN INSERT INTO BASURA VALUES (:I, 'uno'); "
                                       "I = I + 1; END\n"
                                       "END^\n"
                                       "SET TERM ;^\n"
                                       "COMMIT;\n"
                                       "SET TRANSACTION NO AUTO UNDO;\n"
                                       "UPDATE BASURA SET TEXTO = 'dos';\n"
                                       "ROLLBACK;\n"
                                       "COMMIT; COMMIT; COMMIT; COMMIT; COMMIT; COMMIT; COMMIT; COMMIT;\n");
  ProcessHandle proceso = 0;
  ASSERT_EQ(EjecutarProceso({"gfix", {"-user", "SYSDBA", "-h", "3", empresa}}, proceso), 0);
  const auto transaccionMasVieja = [](const QString& ARuta) {
    return EncabezadoGstat(ARuta).section("Oldest transaction", 1).section('\n', 0, 0).trimmed().toInt();
  };
  const int antes = transaccionMasVieja(empresa);
  proc.ChecarUsuariosConectados(empresa, "", "SYSDBA", ClaveSysdbaServidor());
  Convertir("BARRIDO");
  EXPECT_TRUE(proc.EsODS12(caller, empresa, "BARRIDO"));
  // The sweep ran in the old database meanwhile: its oldest transaction moved on.
  EXPECT_GT(transaccionMasVieja(Archivada("BARRIDO")), antes);
}

// A run that dies at any step of the change, with another user writing right after it died: the database is
// never counted as converted while the user's row is only in the archive, and the next run finishes or undoes
// what was left, then converts.
TEST_F(CambioBD, ARunStoppedAtAnyStepOfTheChangeIsFinishedOrUndoneByTheNext) {
  for (const QString paso : {"registro", "intercambio", "archivo", "limpieza"}) {
    SCOPED_TRACE(paso.toStdString());
    const QString nombre = "DETENIDA " + paso;
    const QString empresa = NuevaEmpresa(nombre);
    ASSERT_EQ(ConvertirHastaElPaso(nombre, paso), "muerta");
    EscribirComoOtroUsuario(empresa, 2000);
    Completar();
    if (proc.EsODS12(caller, empresa, nombre)) {
      EXPECT_EQ(Clientes(empresa, 2000), 1);
    } else {
      Convertir(nombre);
    }
    EXPECT_TRUE(proc.EsODS12(caller, empresa, nombre));
    EXPECT_EQ(Clientes(empresa, 2000), 1);
    EXPECT_TRUE(QFile::exists(Archivada(nombre)));
  }
  EXPECT_EQ(Pasajeros(), QStringList());
}

// The old file, pending in the data folder after a stopped run, used by somebody: the next run puts it back in
// its place, with what was written into it, and that run stopped too is finished by the one after. When the
// converted database was used as well, nothing is replaced and both files are named.
TEST_F(CambioBD, AnOldFileUsedAfterAStoppedChangeGoesBackAndBothUsedAreNamed) {
  const QString empresa = NuevaEmpresa("REGRESO");
  ASSERT_EQ(ConvertirHastaElPaso("REGRESO", "archivo"), "muerta");
  const QString pendiente = Pendiente("REGRESO");
  EscribirComoOtroUsuario(pendiente, 3000);
  ASSERT_EQ(ConvertirHastaElPaso("--completar", "regreso"), "muerta");
  Completar();
  EXPECT_TRUE(caller.Mensajes.contains(
      "Otro usuario usó la base de datos anterior de la empresa REGRESO después de que se respaldó; se regresó a su "
      "lugar, '" +
      empresa + "', y la conversión se debe repetir sin usuarios conectados."))
      << caller.Mensajes.join('|').toStdString();
  EXPECT_FALSE(proc.EsODS12(caller, empresa, "REGRESO"));
  EXPECT_EQ(Clientes(empresa, 3000), 1);
  EXPECT_FALSE(QFile::exists(Archivada("REGRESO")));
  EXPECT_EQ(Pasajeros(), QStringList());

  const QString ambas = NuevaEmpresa("AMBAS");
  ASSERT_EQ(ConvertirHastaElPaso("AMBAS", "archivo"), "muerta");
  const QString anterior = Pendiente("AMBAS");
  EscribirComoOtroUsuario(anterior, 3001);
  EscribirComoOtroUsuario(ambas, 3002);
  caller.Mensajes.clear();
  Completar();
  EXPECT_EQ(caller.Mensajes,
            QStringList{"Otro usuario usó la base de datos anterior de la empresa AMBAS después de que se respaldó, y "
                        "también se usó la convertida: la anterior, con sus cambios, está en '" +
                        anterior + "'; la convertida, con los suyos, está en '" + ambas +
                        "'. Ninguna se reemplazó: revise las dos antes de volver a usar la base de datos."});
  EXPECT_EQ(Clientes(anterior, 3001), 1);
  EXPECT_EQ(Clientes(ambas, 3002), 1);
  EXPECT_TRUE(QFile::exists(datos.Ruta() + "ArchivarBDAnterior2019/AMBAS.conversion-pendiente"));
  // A conversion of it says the same and changes nothing either.
  EXPECT_TRUE(MensajeDeError<TqovExceptionOperacionesArchivo>([&] {
                Convertir("AMBAS");
              }).startsWith("Otro usuario usó la base de datos anterior de la empresa AMBAS"));
  EXPECT_EQ(Clientes(anterior, 3001), 1);
}

// An archive on another file system takes a copy of the old file, made only once the change is proven, while the
// old file keeps its name in the data folder; a run stopped after the copy is finished by the next.
TEST_F(CambioBD, AnArchiveOnAnotherFileSystemTakesACopyOnceTheChangeIsProven) {
  const QByteArray archivo = QFile::encodeName(datos.Ruta() + "ArchivarBDAnterior2019");
  QDir().mkdir(archivo);
  if (mount("tmpfs", archivo.constData(), "tmpfs", 0, "size=64m") != 0) GTEST_SKIP() << "cannot mount a tmpfs here";
  const auto desmontar = qScopeGuard([&archivo] { umount2(archivo.constData(), MNT_DETACH); });

  const QString empresa = NuevaEmpresa("COPIA");
  const auto original = HuellaDatos(empresa);
  QProcess escritor;
  escritor.start(QOV_ESCRITOR_AL_CAMBIAR, {datos.Ruta(), "COPIA.fdb", "4000"});
  ASSERT_TRUE(escritor.waitForReadyRead(30000));
  Convertir("COPIA");
  ASSERT_TRUE(escritor.waitForFinished(60000));
  EXPECT_EQ(Clientes(empresa, 4000), 1);
  EXPECT_EQ(HuellaDatos(Archivada("COPIA")), original);

  const QString detenida = NuevaEmpresa("COPIA DETENIDA");
  const auto detenidaAntes = HuellaDatos(detenida);
  ASSERT_EQ(ConvertirHastaElPaso("COPIA DETENIDA", "limpieza"), "muerta");
  Completar();
  EXPECT_TRUE(proc.EsODS12(caller, detenida, "COPIA DETENIDA"));
  EXPECT_EQ(HuellaDatos(Archivada("COPIA DETENIDA")), detenidaAntes);
  EXPECT_EQ(Pasajeros(), QStringList());
}

// A record whose pending file lies anywhere but in a folder that a conversion made is not acted on: nothing it
// names is moved nor removed.
TEST_F(CambioBD, ARecordThatNamesAFileElsewhereIsNotActedOn) {
  const QString empresa = NuevaEmpresa("AJENA");
  const QString fuera = carpeta.Raiz() + "/fuera.fdb";
  CarpetaDatos::CrearEmpresa(fuera, 1);
  const QByteArray huella = HuellaArchivo(fuera);
  const FileId id = *RegularFileId(fuera);
  QDir().mkpath(datos.Ruta() + "ArchivarBDAnterior2019");
  TRegistroCambio{RegularFileId(empresa)->Inode, id.Inode, fuera, {}, {}}.Escribir(
      FolderHandle::Open(datos.Ruta() + "ArchivarBDAnterior2019"), "AJENA.conversion-pendiente", AccessFrom(empresa));
  EXPECT_TRUE(MensajeDeError<TqovExceptionOperacionesArchivo>([&] { Convertir("AJENA"); })
                  .startsWith("El registro '" + datos.Ruta() +
                              "ArchivarBDAnterior2019/AJENA.conversion-pendiente' de una conversión anterior de la "
                              "empresa AJENA no corresponde a los archivos"));
  EXPECT_EQ(HuellaArchivo(fuera), huella);
  EXPECT_TRUE(QFile::exists(empresa));
}

}  // namespace
