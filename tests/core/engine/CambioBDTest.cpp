#include <sys/mount.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>

#include "core/engine/CambioBD.h"
#include "core/engine/RegistroCambio.h"
#include "fixtures/AccesoArchivos.h"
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

  // A conversion of AEmpresa (or, with "--completar", of what stopped ones left) in a process of its own, which
  // stops right before the step APaso: it dies there, or with APausa waits there until Seguir.
  class Hija {
   public:
    Hija(const CambioBD& APrueba, const QString& AEmpresa, const QString& APaso, bool APausa = false) {
      QStringList argumentos{APrueba.carpeta.Trabajo(), APrueba.datos.Ruta(), AEmpresa, APrueba.gbak, APaso};
      if (APausa) argumentos << "pausa";
      FProceso.start(QOV_CONVERSION_DETENIDA, argumentos);
    }
    ~Hija() {
      FProceso.closeWriteChannel();
      FProceso.waitForFinished(300000);
    }
    // Waits until the process tells ALinea; false when it ends without telling it.
    bool Esperar(const QString& ALinea) {
      for (;;) {
        while (FProceso.canReadLine()) {
          FLineas << QString::fromLocal8Bit(FProceso.readLine()).chopped(1);
          if (FLineas.last() == ALinea) return true;
        }
        if (!FProceso.waitForReadyRead(300000) && !FProceso.canReadLine()) return false;
      }
    }
    // Lets it go on from the step where it waits.
    void Seguir() { FProceso.write("\n"); }
    // How it ended: "muerta" when it died, otherwise its exit code.
    QString Fin() {
      if (!FProceso.waitForFinished(300000)) return "sin terminar";
      while (FProceso.canReadLine()) FLineas << QString::fromLocal8Bit(FProceso.readLine()).chopped(1);
      return FProceso.exitStatus() == QProcess::CrashExit ? "muerta" : QString::number(FProceso.exitCode());
    }
    // What it told, a line each.
    const QStringList& Lineas() const { return FLineas; }

   private:
    QProcess FProceso;
    QStringList FLineas;
  };

  // Runs a conversion of AEmpresa (or, with "--completar", what stopped ones left) in a process of its own that
  // dies right before the step APaso. Returns how it ended: "muerta" when it died there.
  QString ConvertirHastaElPaso(const QString& AEmpresa, const QString& APaso) {
    return Hija(*this, AEmpresa, APaso).Fin();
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

// A run that dies at any step of the change (inside the record's write and the clean-up included), with another
// user writing right after it died: each step leaves one state, which the next run finishes or undoes. Before the
// converted file took the name, the user wrote into the old file, which stays unconverted with the row, and the next
// conversion takes the row along; from then on the user wrote into the converted file, and the old one, as it was
// backed up, is archived. Nothing of the stopped run stays in the data folder.
TEST_F(CambioBD, ARunStoppedAtAnyStepOfTheChangeIsFinishedOrUndoneByTheNext) {
  enum Resultado { SinRegistro, SinConvertir, Convertida };
  const struct {
    QString paso;
    Resultado resultado;
  } casos[] = {
      {"registro", SinRegistro},         {"registro-escrito", SinRegistro}, {"intercambio", SinConvertir},
      {"archivo", Convertida},           {"limpieza", Convertida},          {"limpieza-carpeta", Convertida},
      {"limpieza-registro", Convertida},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.paso.toStdString());
    const QString nombre = "DETENIDA " + caso.paso;
    const QString empresa = NuevaEmpresa(nombre);
    const auto original = HuellaDatos(empresa);
    ASSERT_EQ(ConvertirHastaElPaso(nombre, caso.paso), "muerta");
    EscribirComoOtroUsuario(empresa, 2000);
    caller.Mensajes.clear();
    Completar();
    EXPECT_EQ(Pasajeros(), QStringList());
    EXPECT_EQ(Clientes(empresa, 2000), 1);
    const QString anterior = "Una conversión anterior de la empresa " + nombre + " se interrumpió ";
    switch (caso.resultado) {
      case SinRegistro:
        EXPECT_EQ(caller.Mensajes, QStringList());
        break;
      case SinConvertir:
        EXPECT_EQ(caller.Mensajes, QStringList{anterior +
                                               "antes de poner la base de datos convertida en su lugar; la base de "
                                               "datos original sigue en '" +
                                               empresa + "' y se vuelve a convertir."});
        break;
      case Convertida:
        EXPECT_EQ(caller.Mensajes, QStringList{anterior +
                                               "después de poner la base de datos convertida en su lugar; la base "
                                               "de datos anterior se terminó de archivar en '" +
                                               Archivada(nombre) + "'."});
        break;
    }
    EXPECT_EQ(proc.EsODS12(caller, empresa, nombre), caso.resultado == Convertida);
    if (caso.resultado != Convertida) {
      EXPECT_FALSE(QFileInfo::exists(Archivada(nombre)));
      Convertir(nombre);
      EXPECT_TRUE(proc.EsODS12(caller, empresa, nombre));
      EXPECT_EQ(Clientes(empresa, 2000), 1);
      EXPECT_TRUE(
          ConsultarIsql(Archivada(nombre), "SELECT NOMBRE FROM CLIENTES WHERE ID = 2000;").contains("Escrito durante"));
    } else {
      EXPECT_EQ(HuellaDatos(Archivada(nombre)), original);
    }
    EXPECT_EQ(Pasajeros(), QStringList());
  }
}

// A change held at each of its steps while, in other processes, a completion (the sign-in's or the company list's)
// and a second conversion of the same company start: both wait for the change to end, then find it done. And a
// completion held at each of its steps while another completion and a conversion start: they wait for it likewise.
// Nothing of the first is undone, and no old original is lost.
TEST_F(CambioBD, ACompletionOrASecondRunWaitsWhileAChangeOrACompletionIsAtAnyStep) {
  const auto comprobar = [this](const QString& ANombre, const QMap<QString, QString>& AOriginal) {
    EXPECT_TRUE(proc.EsODS12(caller, datos.Empresa(ANombre), ANombre));
    EXPECT_EQ(HuellaDatos(Archivada(ANombre)), AOriginal);
    EXPECT_EQ(Pasajeros(), QStringList());
  };
  const auto rechazo = [this](const QString& ANombre) {
    return "No es posible convertir la empresa " + ANombre + ": ya hay una base de datos archivada en '" +
           Archivada(ANombre) +
           "', que no se reemplaza. Si se desea volver a convertir, mueva ese archivo a otra carpeta.";
  };
  for (const QString paso : {"bloqueo", "registro", "registro-escrito", "intercambio", "archivo", "limpieza",
                             "limpieza-carpeta", "limpieza-registro"}) {
    SCOPED_TRACE(paso.toStdString());
    const QString nombre = "EN CAMBIO " + paso;
    const auto original = HuellaDatos(NuevaEmpresa(nombre));
    Hija cambio(*this, nombre, paso, true);
    ASSERT_TRUE(cambio.Esperar("paso " + paso)) << cambio.Lineas().join('\n').toStdString();
    Hija completar(*this, "--completar", "ninguno");
    Hija segunda(*this, nombre, "ninguno");
    ASSERT_TRUE(completar.Esperar("espera"));
    ASSERT_TRUE(segunda.Esperar("espera"));
    cambio.Seguir();
    EXPECT_EQ(cambio.Fin(), "0");
    EXPECT_EQ(completar.Fin(), "0");
    EXPECT_EQ(completar.Lineas(), QStringList{"espera"});
    EXPECT_EQ(segunda.Fin(), "1");
    EXPECT_EQ(segunda.Lineas(), (QStringList{"espera", rechazo(nombre)}));
    comprobar(nombre, original);
  }
  for (const QString paso : {"archivo", "limpieza", "limpieza-carpeta", "limpieza-registro"}) {
    SCOPED_TRACE(paso.toStdString());
    const QString nombre = "EN COMPLETADO " + paso;
    const auto original = HuellaDatos(NuevaEmpresa(nombre));
    ASSERT_EQ(ConvertirHastaElPaso(nombre, "archivo"), "muerta");
    Hija completado(*this, "--completar", paso, true);
    ASSERT_TRUE(completado.Esperar("paso " + paso)) << completado.Lineas().join('\n').toStdString();
    Hija otro(*this, "--completar", "ninguno");
    Hija segunda(*this, nombre, "ninguno");
    ASSERT_TRUE(otro.Esperar("espera"));
    ASSERT_TRUE(segunda.Esperar("espera"));
    completado.Seguir();
    EXPECT_EQ(completado.Fin(), "0");
    EXPECT_EQ(completado.Lineas().filter("log ").size(), 1);
    EXPECT_EQ(otro.Fin(), "0");
    EXPECT_EQ(otro.Lineas(), QStringList{"espera"});
    EXPECT_EQ(segunda.Fin(), "1");
    EXPECT_EQ(segunda.Lineas(), (QStringList{"espera", rechazo(nombre)}));
    comprobar(nombre, original);
  }
}

// A completion that runs the moment a record of a change appears, as a sign-in or a company list started then would,
// over twelve conversions back to back: it never takes a change under way for a stopped one.
TEST_F(CambioBD, ACompletionThatRunsTheMomentARecordAppearsNeverDisturbsTheChange) {
  QDir().mkpath(datos.Ruta() + "ArchivarBDAnterior2019");
  QProcess completador;
  completador.start(QOV_CONVERSION_DETENIDA,
                    {carpeta.Trabajo(), datos.Ruta(), "--completar-al-registrar", gbak, "ninguno"});
  ASSERT_TRUE(completador.waitForReadyRead(30000));
  ASSERT_EQ(completador.readLine(), "vigilando\n");
  for (int ronda = 1; ronda <= 12; ++ronda) {
    SCOPED_TRACE(ronda);
    const QString nombre = QStringLiteral("CARRERA%1").arg(ronda);
    const auto original = HuellaDatos(NuevaEmpresa(nombre));
    Convertir(nombre);
    EXPECT_TRUE(proc.EsODS12(caller, datos.Empresa(nombre), nombre));
    EXPECT_EQ(HuellaDatos(Archivada(nombre)), original);
  }
  completador.closeWriteChannel();
  ASSERT_TRUE(completador.waitForFinished(300000));
  const QStringList dicho = QString::fromLocal8Bit(completador.readAll()).split('\n', Qt::SkipEmptyParts);
  EXPECT_EQ(completador.exitCode(), 0);
  EXPECT_FALSE(dicho.filter("visto").isEmpty());
  EXPECT_EQ(dicho.filter("log "), QStringList());
  EXPECT_EQ(Pasajeros(), QStringList());
}

// A reboot may number the devices anew: a record that names the files by device and inode, as earlier versions wrote
// it, with devices that are no longer the files', still finishes the change it was left by.
TEST_F(CambioBD, ARecordOfAnEarlierVersionWithOtherDeviceNumbersStillFinishesTheChange) {
  const QString empresa = NuevaEmpresa("REINICIO");
  const auto original = HuellaDatos(empresa);
  ASSERT_EQ(ConvertirHastaElPaso("REINICIO", "archivo"), "muerta");
  const QString registro = datos.Ruta() + "ArchivarBDAnterior2019/REINICIO.conversion-pendiente";
  QFile archivo(registro);
  ASSERT_TRUE(archivo.open(QIODevice::ReadWrite));
  QString texto = QString::fromUtf8(archivo.readAll());
  texto.replace(QRegularExpression("^(anterior|nueva)=(\\d+)$", QRegularExpression::MultilineOption), "\\1=64769 \\2");
  ASSERT_EQ(texto.count("=64769 "), 2) << texto.toStdString();
  archivo.resize(0);
  archivo.write(texto.toUtf8());
  archivo.close();
  Completar();
  EXPECT_TRUE(proc.EsODS12(caller, empresa, "REINICIO"));
  EXPECT_EQ(HuellaDatos(Archivada("REINICIO")), original);
  EXPECT_EQ(Pasajeros(), QStringList());
}

// A record that cannot be read (left empty, as a kill while it was written left it in earlier versions) is that
// company's failure, with what to do: the conversion and every completion say so and touch nothing.
TEST_F(CambioBD, ARecordThatCannotBeReadFailsThatCompanyWithAdviceAndTouchesNothing) {
  const QString empresa = NuevaEmpresa("ILEGIBLE");
  ASSERT_EQ(ConvertirHastaElPaso("ILEGIBLE", "intercambio"), "muerta");
  const QString registro = datos.Ruta() + "ArchivarBDAnterior2019/ILEGIBLE.conversion-pendiente";
  ASSERT_TRUE(QFile(registro).resize(0));
  const QStringList antes = Pasajeros();
  const QByteArray huella = HuellaArchivo(empresa);
  const QString mensaje = MensajeDeError<TqovExceptionBDRechazada>([&] { Convertir("ILEGIBLE"); });
  EXPECT_EQ(mensaje,
            "El registro '" + registro +
                "' de una conversión anterior de la empresa ILEGIBLE no se puede leer: El archivo \"" + registro +
                "\" no es el registro de una conversión.\n\rSin él no se sabe si la conversión se "
                "interrumpió antes o después de poner la base de datos convertida en su lugar. Revise la base "
                "de datos '" +
                empresa +
                "' y la que haya en una carpeta 'ILEGIBLE.conversion.…' junto a ella (la anterior es la que "
                "no tiene la estructura ODS 12): deje la anterior en '" +
                empresa + "', guarde la otra fuera de la carpeta de datos, quite el registro y vuelva a convertir.");
  caller.Mensajes.clear();
  Completar();
  EXPECT_EQ(caller.Mensajes, QStringList{mensaje});
  EXPECT_EQ(Pasajeros(), antes);
  EXPECT_EQ(HuellaArchivo(empresa), huella);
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

// The folder of a restore that a killed run left, append-only as the restore had it, goes at the next sign-in or
// company list with what the restore wrote; a folder of that name that this tool did not make (another owner, other
// rights) stays as it is.
TEST_F(CambioBD, TheFolderOfAKilledRestoreGoesAtTheNextCompletion) {
  NuevaEmpresa("RESTAURANDO");
  const FolderHandle carpetaDatos = FolderHandle::Open(datos.Ruta());
  const FolderHandle dejada = carpetaDatos.MakePrivateFolder("RESTAURANDO.conversion.");
  QFile restaurada(dejada.FilePath("RESTAURANDO.fdb"));
  ASSERT_TRUE(restaurada.open(QIODevice::WriteOnly));
  restaurada.write(QByteArray(8192, 'x'));
  restaurada.close();
  const bool fija = dejada.SetAppendOnly(true);
  const QString ajena = datos.Ruta() + "RESTAURANDO.conversion.ajena1";
  ASSERT_TRUE(QDir().mkdir(ajena));
  DarAcceso(ajena, 12345, 12345, 0700);
  QFile(ajena + "/suyo.txt").open(QIODevice::WriteOnly);
  Completar();
  if (QFileInfo::exists(dejada.Path())) dejada.SetAppendOnly(false);
  EXPECT_FALSE(QFileInfo::exists(dejada.Path())) << "append-only: " << fija;
  EXPECT_EQ(Pasajeros(), (QStringList{"RESTAURANDO.conversion.ajena1", "RESTAURANDO.conversion.ajena1/suyo.txt"}));
  EXPECT_TRUE(caller.Mensajes.isEmpty());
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
