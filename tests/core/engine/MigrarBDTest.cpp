#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "core/engine/CambioBD.h"
#include "fixtures/AccesoArchivos.h"
#include "fixtures/ConversionDePrueba.h"
#include "fixtures/MensajeDeError.h"
#include "fixtures/RelojFijo.h"
#include "fixtures/Vigia.h"
#include "platform/data/MemTable.h"
#include "platform/fbclient/FbError.h"
#include "platform/fbdac/FbConnection.h"
#include "platform/fbdac/FbQuery.h"
#include "platform/fbdac/FbTransaction.h"
#include "platform/rtl/TextFile.h"

namespace {

const QStringList Leame = {
    "Las bases de datos contenidas en esta carpeta son una copia de las bases de datos",
    "que se tenían originalmente en su directorio de datos antes de ejecutar el proceso",
    "de migración a Firebird 3.0.",
    "En caso de que se desee revertir el proceso de conversión se pueden tomar estas bases",
    "de datos y copiarlas al directorio de datos (Ejemplo: c:\\Tarvolin datos). Al hacer esto se",
    "podrá volver a usar su versión previa de Tarvolin."};

// Runs code of the test when the engine hides its progress animation (after the backup and after the
// restore) and while a tool runs.
class CallerConAvisos : public CallerDePrueba {
 public:
  std::function<void(int)> AlOcultar;  // receives how many times the animation was hidden so far
  std::function<void()> AlBombear;

  void OcultarAnimacionAvance() override {
    CallerDePrueba::OcultarAnimacionAvance();
    if (AlOcultar) AlOcultar(static_cast<int>(Avance.count("-")));
  }
  void ProcessMessages() override {
    CallerDePrueba::ProcessMessages();
    if (AlBombear) AlBombear();
  }
};

class MigrarBD : public ConversionDePrueba {
 protected:
  void Convertir(const QString& AEmpresa, bool AEsConfig = false, const QString& AServer = {},
                 const QString& AClave = ClaveSysdbaServidor()) {
    proc.MigrarBD(avisos, datos.Ruta(), AEmpresa, "SYSDBA", AClave, gbak, AServer, AEsConfig);
  }

  // The data folder's files and folders, as paths relative to it.
  QStringList Contenido() const {
    QStringList contenido;
    QDirIterator it(datos.Ruta(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) contenido << it.next().mid(datos.Ruta().size());
    contenido.sort();
    return contenido;
  }

  // What a conversion leaves only while it runs, or when it was stopped: the folders the converted files are
  // restored in, and the records of a change half done.
  QStringList Pasajeros() const { return Contenido().filter(".conversion"); }

  // The backup of ANombre is cut short once it is taken, so that the real gbak fails to restore it.
  void CortarRespaldo(const QString& ANombre) {
    avisos.AlOcultar = [this, ANombre, cortado = false](int) mutable {
      const QString respaldo = Respaldos(ANombre + "_MIGRACION_2019.fbk");
      if (!cortado && QFile::exists(respaldo)) cortado = QFile(respaldo).resize(2000);
    };
  }

  // After another user wrote a row during the conversion of EMPRESA1: the old database is still in its place,
  // unconverted and with the row, and nothing that the conversion made for it is left.
  void ComprobarOriginalConLaFila() {
    const QString empresa = datos.Empresa("EMPRESA1");
    EXPECT_FALSE(proc.EsODS12(avisos, empresa, "EMPRESA1"));
    EXPECT_TRUE(ConsultarIsql(empresa, "SELECT NOMBRE FROM CLIENTES WHERE ID = 99;").contains("Escrito durante"));
    EXPECT_FALSE(QFileInfo::exists(Archivo("EMPRESA1.fdb")));
    EXPECT_EQ(Pasajeros(), QStringList());
  }

  CallerConAvisos avisos;
};

TEST_F(MigrarBD, ACompanyBecomesAnOds12FileWithEveryRowAndItsMetadata) {
  const QString empresa = datos.Empresa("COMERCIAL SUR");
  const auto archivoAntes = HuellaDatos(empresa);
  const auto datosAntes = HuellaDatos(empresa);
  const QString metadatosAntes = Metadatos(empresa);
  ASSERT_EQ(datosAntes.size(), 2);

  Convertir("COMERCIAL SUR");

  EXPECT_TRUE(proc.EsODS12(avisos, empresa, "COMERCIAL SUR"));
  EXPECT_EQ(HuellaDatos(empresa), datosAntes);
  EXPECT_EQ(Metadatos(empresa), metadatosAntes);
  EXPECT_EQ(HuellaDatos(Archivo("COMERCIAL SUR.fdb")), archivoAntes);
  EXPECT_TRUE(QFileInfo(Respaldos("COMERCIAL SUR_MIGRACION_2019.fbk")).size() > 0);
  EXPECT_EQ(Pasajeros(), QStringList());
  EXPECT_EQ(LoadAnsiLines(Archivo("leame.txt")), Leame);
  QFile leame(Archivo("leame.txt"));
  ASSERT_TRUE(leame.open(QIODevice::ReadOnly));
  EXPECT_TRUE(leame.readAll().endsWith("Tarvolin.\r\n"));
  EXPECT_EQ(
      avisos.Mensajes,
      (QStringList{TqovFirebirdProc::GetDelim(), "Convirtiendo empresa COMERCIAL SUR", TqovFirebirdProc::GetDelim(),
                   "Respaldando la empresa COMERCIAL SUR con la versión actual de Firebird...",
                   "Se respaldó la empresa COMERCIAL SUR correctamente.",
                   "Restaurando respaldo de empresa COMERCIAL SUR a una base de datos con formato de Firebird 3.0...",
                   "Conversión de empresa COMERCIAL SUR exitosa."}));
  EXPECT_EQ(avisos.Avance, (QStringList{"Respaldando...", "-", "Restaurando...", "-"}));
}

TEST_F(MigrarBD, ReportNamesTakenAlreadyLeaveTheEarlierReportsAndStillConvert) {
  const RelojFijo reloj;
  const QString empresa = datos.Empresa("COMERCIAL SUR");
  const auto datosAntes = HuellaDatos(empresa);
  const QStringList pasos{"RESPALDAR", "RESTAURAR"};
  const auto reporte = [this](const QString& APaso, const QString& AOtra = {}) {
    return carpeta.Log() + "/" + RelojFijo::Estampa() + "_COMERCIAL SUR_" + APaso + AOtra + ".txt";
  };
  for (const QString& paso : pasos) SaveAnsiLines(reporte(paso), {"reporte anterior de " + paso});

  Convertir("COMERCIAL SUR");

  EXPECT_TRUE(proc.EsODS12(avisos, empresa, "COMERCIAL SUR"));
  EXPECT_EQ(HuellaDatos(empresa), datosAntes);
  EXPECT_EQ(avisos.Mensajes.last(), "Conversión de empresa COMERCIAL SUR exitosa.");
  for (const QString& paso : pasos) {
    EXPECT_EQ(LoadAnsiLines(reporte(paso)), QStringList{"reporte anterior de " + paso});
    EXPECT_TRUE(QFile::exists(reporte(paso, "_2")));
  }
}

TEST_F(MigrarBD, ConfigLivesInTheSystemFoldersButTheNoteInTheArchiveRoot) {
  const auto datosAntes = HuellaDatos(datos.Config());
  Convertir("Config", true);
  EXPECT_EQ(HuellaDatos(datos.Config()), datosAntes);
  EXPECT_TRUE(QFile::exists(Archivo("System/Config.fdb")));
  EXPECT_TRUE(QFile::exists(Respaldos("System/Config_MIGRACION_2019.fbk")));
  EXPECT_TRUE(QFile::exists(Archivo("leame.txt")));
  EXPECT_FALSE(QFile::exists(Archivo("System/leame.txt")));
  EXPECT_EQ(avisos.Mensajes[1], "Convirtiendo base de datos Config");
  EXPECT_EQ(avisos.Mensajes.last(), "Conversión de base de datos Config exitosa.");
}

// The archived original may be the only copy in the old structure: a second conversion, of the converted
// file or of the old one copied back by hand, stops before anything changes.
TEST_F(MigrarBD, ASecondConversionNeverReplacesTheArchivedOriginal) {
  Convertir("EMPRESA1");
  const auto archivada = HuellaDatos(Archivo("EMPRESA1.fdb"));
  for (const bool copiadaAMano : {false, true}) {
    SCOPED_TRACE(copiadaAMano);
    if (copiadaAMano) {
      QFile::remove(datos.Empresa("EMPRESA1"));
      QFile::copy(Archivo("EMPRESA1.fdb"), datos.Empresa("EMPRESA1"));
    }
    const QStringList antes = Contenido();
    avisos.Mensajes.clear();
    const QString mensaje = MensajeDeError<TqovExceptionOperacionesArchivo>([&] { Convertir("EMPRESA1"); });
    EXPECT_EQ(mensaje, "No es posible convertir la empresa EMPRESA1: ya hay una base de datos archivada en '" +
                           Archivo("EMPRESA1.fdb") +
                           "', que no se reemplaza. Si se desea volver a convertir, mueva ese archivo a otra carpeta.");
    EXPECT_EQ(Contenido(), antes);
    EXPECT_EQ(HuellaDatos(Archivo("EMPRESA1.fdb")), archivada);
    EXPECT_TRUE(avisos.Mensajes.isEmpty());
  }
  // Another company goes beside it, and the administrator's note stays as it was.
  QFile::remove(Archivo("leame.txt"));
  SaveAnsiLines(Archivo("leame.txt"), {"nota del administrador"});
  Convertir("ZAPATERIA");
  EXPECT_EQ(LoadAnsiLines(Archivo("leame.txt")), QStringList{"nota del administrador"});
  // Config's archived original likewise.
  Convertir("Config", true);
  EXPECT_TRUE(MensajeDeError<TqovExceptionOperacionesArchivo>([&] {
                Convertir("Config", true);
              }).startsWith("No es posible convertir la base de datos Config: ya hay una base de datos archivada"));
}

TEST_F(MigrarBD, CancelledDuringTheBackupTheEngineStopsAfterIt) {
  const QStringList antes = Contenido();
  const auto original = HuellaDatos(datos.Empresa("EMPRESA1"));
  avisos.AlOcultar = [this](int) { avisos.Cancelar = true; };  // the operator pressed Cancel meanwhile
  Convertir("EMPRESA1");
  EXPECT_EQ(avisos.Avance, (QStringList{"Respaldando...", "-"}));
  EXPECT_EQ(HuellaDatos(datos.Empresa("EMPRESA1")), original);
  EXPECT_TRUE(QFile::exists(Respaldos("EMPRESA1_MIGRACION_2019.fbk")));
  EXPECT_EQ(Pasajeros(), QStringList());
  EXPECT_FALSE(QFile::exists(Archivo("EMPRESA1.fdb")));
  QStringList despues =
      antes + QStringList{"ArchivarBDAnterior2019", "Respaldos", "Respaldos/EMPRESA1_MIGRACION_2019.fbk"};
  despues.sort();
  EXPECT_EQ(Contenido(), despues);
}

TEST_F(MigrarBD, FoldersThatCannotBeMadeStopItBeforeAnythingChanges) {
  const struct {
    QString estorbo;  // a file where the engine needs a folder
    bool esConfig;
    QString mensaje;
  } casos[] = {
      {"ArchivarBDAnterior2019", false,
       "Ocurrió un error al crear la carpeta en donde se van a respaldar las bases de datos anteriores."},
      {"Respaldos", false, "Ocurrió un error al crear la carpeta de Respaldos."},
      {"Respaldos/System", true,
       "Ocurrió un error al crear la carpeta en donde se va a respaldar la base de datos de Config."},
  };
  for (const auto& caso : casos) {
    QDir(datos.Ruta() + "Respaldos").removeRecursively();
    QDir(Archivo()).removeRecursively();
    QDir().mkpath(QFileInfo(datos.Ruta() + caso.estorbo).path());
    QFile(datos.Ruta() + caso.estorbo).open(QIODevice::WriteOnly);
    const auto original = HuellaDatos(caso.esConfig ? datos.Config() : datos.Empresa("EMPRESA1"));
    const QString mensaje = MensajeDeError<TqovExceptionOperacionesArchivo>(
        [&] { Convertir(caso.esConfig ? "Config" : "EMPRESA1", caso.esConfig); });
    EXPECT_EQ(mensaje, caso.mensaje);
    EXPECT_EQ(HuellaDatos(caso.esConfig ? datos.Config() : datos.Empresa("EMPRESA1")), original);
    EXPECT_TRUE(avisos.Avance.isEmpty());
    QFile::remove(datos.Ruta() + caso.estorbo);
  }
}

TEST_F(MigrarBD, OtherUsersAttachedStopItBeforeTheBackup) {
  const QString clave = ClaveSysdbaServidor();
  TFbConnection otra;
  otra.Database = "localhost:" + datos.Empresa("EMPRESA1");
  otra.Username = "SYSDBA";
  otra.Password = clave;
  otra.Open();
  const QString mensaje =
      MensajeDeError<TqovExceptionBDUsuariosConectados>([&] { Convertir("EMPRESA1", false, "localhost", clave); });
  EXPECT_TRUE(mensaje.startsWith("Usuario: SYSDBA - Proceso: ")) << mensaje.toStdString();
  EXPECT_TRUE(avisos.Avance.isEmpty());
  EXPECT_FALSE(QFile::exists(Respaldos("EMPRESA1_MIGRACION_2019.fbk")));
}

TEST_F(MigrarBD, AFailedBackupLeavesTheDatabaseWhereItWas) {
  const auto original = HuellaDatos(datos.Empresa("EMPRESA1"));
  const QString mensaje = MensajeDeError<TqovExceptionGbak>([&] {
    proc.MigrarBD(avisos, datos.Ruta(), "EMPRESA1", "SYSDBA", ClaveSysdbaServidor(),
                  HerramientaDePrueba("gbak-cortado"), "", false);
  });
  EXPECT_TRUE(mensaje.startsWith("Ocurrió un error al respaldar la empresa. Consulte el archivo '"))
      << mensaje.toStdString();
  EXPECT_EQ(HuellaDatos(datos.Empresa("EMPRESA1")), original);
  EXPECT_EQ(Pasajeros(), QStringList());
  EXPECT_FALSE(QFile::exists(Archivo("EMPRESA1.fdb")));
  EXPECT_EQ(QDir(Respaldos()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
  EXPECT_EQ(avisos.Avance, QStringList{"Respaldando..."});  // the caller hides it when its run ends
}

TEST_F(MigrarBD, AFailedRestoreIsCheckedAndLeavesTheDatabaseWhereItWas) {
  CortarRespaldo("EMPRESA1");
  const auto original = HuellaDatos(datos.Empresa("EMPRESA1"));
  const QString mensaje = MensajeDeError<TqovExceptionGbak>([&] { Convertir("EMPRESA1"); });
  EXPECT_TRUE(mensaje.startsWith("Ocurrió un error al restaurar el respaldo. Consulte el archivo '"))
      << mensaje.toStdString();
  EXPECT_TRUE(mensaje.contains("_EMPRESA1_RESTAURAR.txt'"));
  EXPECT_TRUE(avisos.Mensajes.contains(
      "Ocurrió un error al restaurar el respaldo.\r\nValidando estructura de la empresa EMPRESA1..."));
  EXPECT_EQ(HuellaDatos(datos.Empresa("EMPRESA1")), original);
  EXPECT_FALSE(QFile::exists(Archivo("EMPRESA1.fdb")));
  EXPECT_TRUE(QFile::exists(Respaldos("EMPRESA1_MIGRACION_2019.fbk")));
  EXPECT_EQ(Pasajeros(), QStringList());  // nothing of the failed restore stays
}

TEST_F(MigrarBD, AFailedRestoreWhoseCheckCannotRunFailsTheDatabaseWithBothReasons) {
  CortarRespaldo("EMPRESA1");
  // No isql beside this gbak: the check cannot extract the metadata.
  QDir().mkpath(carpeta.Raiz() + "/sin isql");
  const QString sinIsql = carpeta.Raiz() + "/sin isql/gbak";
  ASSERT_TRUE(QFile::link(HerramientaFirebird3("gbak"), sinIsql));
  const auto original = HuellaDatos(datos.Empresa("EMPRESA1"));
  const QStringList lineas =
      MensajeDeError<TqovExceptionGbak>([&] {
        proc.MigrarBD(avisos, datos.Ruta(), "EMPRESA1", "SYSDBA", ClaveSysdbaServidor(), sinIsql, "", false);
      }).split("\n\r");
  ASSERT_EQ(lineas.size(), 2) << lineas.join('|').toStdString();
  EXPECT_TRUE(lineas[0].startsWith("Ocurrió un error al restaurar el respaldo. Consulte el archivo '"));
  EXPECT_TRUE(lineas[0].contains("_EMPRESA1_RESTAURAR.txt'"));
  EXPECT_TRUE(
      lineas[1].startsWith("No fue posible validar la estructura de la base de datos: ocurrió un error al "
                           "extraer sus metadatos con el isql del servidor instalado. Consulte el archivo '"));
  EXPECT_TRUE(lineas[1].contains("_EMPRESA1_VALIDAR_ESTRUCTURA.txt'"));
  EXPECT_EQ(HuellaDatos(datos.Empresa("EMPRESA1")), original);
  EXPECT_FALSE(QFile::exists(Archivo("EMPRESA1.fdb")));
}

TEST_F(MigrarBD, AStructureThatFirebird3RefusesEndsTheRunWithTheChecksError) {
  CortarRespaldo("EMPRESA1");
  const QString anterior =
      InstalarServidorAnterior(carpeta.Raiz() + "/firebird 2.5", HerramientaDePrueba("isql-anterior"));
  const auto original = HuellaDatos(datos.Empresa("EMPRESA1"));
  try {
    proc.MigrarBD(avisos, datos.Ruta(), "EMPRESA1", "SYSDBA", ClaveSysdbaServidor(), anterior, "", false);
    FAIL() << "converted";
  } catch (const TqovExceptionGbak&) {
    FAIL() << "the restore's error instead of the check's";
  } catch (const Exception& e) {
    EXPECT_TRUE(e.Message().startsWith("Se han detectado problemas al validar la estructura de la base de datos."));
  }
  EXPECT_EQ(HuellaDatos(datos.Empresa("EMPRESA1")), original);
  EXPECT_FALSE(QFile::exists(Archivo("EMPRESA1.fdb")));
}

TEST_F(MigrarBD, AnArchiveThatCannotTakeTheOldFileLeavesItInPlace) {
  // Config's archive folder cannot be made; the note cannot be written; the archive folder is read-only, so that
  // not even the record of the change can be written there.
  QDir().mkpath(Archivo());
  QFile(Archivo("System")).open(QIODevice::WriteOnly);
  const QString mensajeConfig = MensajeDeError<TqovExceptionOperacionesArchivo>([&] { Convertir("Config", true); });
  EXPECT_EQ(mensajeConfig, "Ocurrió un error al crear la carpeta en donde se va a archivar la base de datos anterior.");
  EXPECT_TRUE(QFile::exists(datos.Config()));

  QDir().mkdir(Archivo("leame.txt"));
  EXPECT_THROW(Convertir("EMPRESA1"), EFileError);
  EXPECT_TRUE(QFile::exists(datos.Empresa("EMPRESA1")));
  QDir(Archivo("leame.txt")).removeRecursively();

  SaveAnsiLines(Archivo("leame.txt"), Leame, "\r\n");
  const auto original = HuellaDatos(datos.Empresa("ZAPATERIA"));
  {
    Inmutable soloLectura(Archivo());
    EXPECT_THROW(Convertir("ZAPATERIA"), EFileError);
  }
  EXPECT_EQ(HuellaDatos(datos.Empresa("ZAPATERIA")), original);
  EXPECT_FALSE(proc.EsODS12(avisos, datos.Empresa("ZAPATERIA"), "ZAPATERIA"));
  EXPECT_FALSE(QFile::exists(Archivo("ZAPATERIA.fdb")));
  EXPECT_EQ(Pasajeros(), QStringList());  // the converted files, of no use, are gone
}

// The converted file takes the old one's name in one step: when that step fails, the old database is still where
// it was and the archive as it was.
TEST_F(MigrarBD, ANewFileThatCannotTakeTheOldNameLeavesTheOldOneInPlace) {
  const auto original = HuellaDatos(datos.Empresa("EMPRESA1"));
  std::unique_ptr<Inmutable> fija;
  AntesDelPaso = [&](const QString& APaso) {
    if (APaso == "intercambio") fija = std::make_unique<Inmutable>(datos.Empresa("EMPRESA1"));
  };
  const QString mensaje = MensajeDeError<TqovExceptionOperacionesArchivo>([&] { Convertir("EMPRESA1"); });
  AntesDelPaso = nullptr;
  fija.reset();
  EXPECT_EQ(mensaje, "Ocurrió un error al renombrar el la base de datos con formato ODS 12.0.");
  EXPECT_EQ(HuellaDatos(datos.Empresa("EMPRESA1")), original);
  EXPECT_FALSE(QFileInfo::exists(Archivo("EMPRESA1.fdb")));
  EXPECT_EQ(Pasajeros(), QStringList());
}

// After the change, an archive that cannot take the old file leaves it in a folder of the data folder, named in
// the message; the next run's list finishes the archive and counts the database as converted.
TEST_F(MigrarBD, AnArchiveThatFailsAfterTheChangeIsFinishedByTheNextList) {
  const auto original = HuellaDatos(datos.Empresa("EMPRESA1"));
  AntesDelPaso = [&](const QString& APaso) {
    if (APaso == "archivo") SaveAnsiLines(Archivo("EMPRESA1.fdb"), {"otro archivo"});
  };
  const QString mensaje = MensajeDeError<TqovExceptionOperacionesArchivo>([&] { Convertir("EMPRESA1"); });
  AntesDelPaso = nullptr;
  EXPECT_TRUE(
      mensaje.startsWith("Ocurrió un error al archivar la base de datos actual.\n\rLa base de datos anterior "
                         "quedó en '" +
                         datos.Ruta() + "EMPRESA1.conversion."))
      << mensaje.toStdString();
  EXPECT_TRUE(proc.EsODS12(avisos, datos.Empresa("EMPRESA1"), "EMPRESA1"));
  QFile::remove(Archivo("EMPRESA1.fdb"));

  TMemTable tabla;
  tabla.FieldDefs() = {{"SELECCIONADO", ftString, 20}, {"NOMBRE_CORTO", ftString, 50}};
  avisos.Mensajes.clear();
  proc.ObtenerEmpresasConfig(avisos, tabla, datos.Ruta(), "SYSDBA", ClaveSysdbaServidor(), "");
  EXPECT_TRUE(avisos.Mensajes.contains(
      "Una conversión anterior de la empresa EMPRESA1 se interrumpió después de poner la base de datos convertida en "
      "su lugar; la base de datos anterior se terminó de archivar en '" +
      Archivo("EMPRESA1.fdb") + "'."))
      << avisos.Mensajes.join('|').toStdString();
  EXPECT_EQ(HuellaDatos(Archivo("EMPRESA1.fdb")), original);
  EXPECT_EQ(Pasajeros(), QStringList());
  for (tabla.First(); !tabla.Eof(); tabla.Next()) EXPECT_NE(tabla.FieldByName("NOMBRE_CORTO").AsString(), "EMPRESA1");
}

// A run stopped between the two steps (the old file under its archived name too, the new file beside it)
// leaves no trace that stops the next run: it says what happened and converts again.
TEST_F(MigrarBD, AnInterruptedSwapIsFinishedByTheNextRun) {
  const auto original = HuellaDatos(datos.Empresa("EMPRESA1"));
  QDir().mkpath(Archivo());
  ASSERT_EQ(::link(QFile::encodeName(datos.Empresa("EMPRESA1")).constData(),
                   QFile::encodeName(Archivo("EMPRESA1.fdb")).constData()),
            0);
  // That version restored into this name: its file is not this run's to remove.
  CarpetaDatos::CrearEmpresa(datos.Ruta() + "EMPRESA1_ODS12.fdb", 2, 8192);
  const QByteArray restaurada = HuellaArchivo(datos.Ruta() + "EMPRESA1_ODS12.fdb");
  Convertir("EMPRESA1");
  EXPECT_TRUE(avisos.Mensajes.contains(
      "Una conversión anterior de la empresa EMPRESA1 se interrumpió antes de poner la base de datos convertida en su "
      "lugar; la base de datos original sigue en '" +
      datos.Empresa("EMPRESA1") + "' y se vuelve a convertir."));
  EXPECT_EQ(HuellaDatos(Archivo("EMPRESA1.fdb")), original);
  EXPECT_EQ(HuellaDatos(datos.Empresa("EMPRESA1")), original);
  EXPECT_TRUE(proc.EsODS12(avisos, datos.Empresa("EMPRESA1"), "EMPRESA1"));
  EXPECT_EQ(HuellaArchivo(datos.Ruta() + "EMPRESA1_ODS12.fdb"), restaurada);
}

TEST_F(MigrarBD, OnlyASourceOfMoreThanTwoBillionBytesIsWarnedAbout) {
  const QString aviso = "La conversión de esta empresa puede tardar más tiempo de lo normal debido a su tamaño.";
  for (const qint64 tamano : {2000000000LL, 2000000001LL}) {
    // A sparse file of that size: the attachment check then refuses it as no database.
    QFile grande(datos.Empresa("GRANDE"));
    ASSERT_TRUE(grande.open(QIODevice::WriteOnly));
    ASSERT_TRUE(grande.resize(tamano));
    grande.close();
    avisos.Mensajes.clear();
    EXPECT_THROW(Convertir("GRANDE"), EFbError);
    EXPECT_EQ(avisos.Mensajes.contains(aviso), tamano > 2000000000LL) << tamano;
    QFile::remove(datos.Empresa("GRANDE"));
  }
}

TEST_F(MigrarBD, BadInputChangesNoDatabase) {
  // A data folder that does not exist: not even its folders are made.
  const QString noHay = carpeta.Raiz() + "/no hay/";
  EXPECT_THROW(proc.MigrarBD(avisos, noHay, "EMPRESA1", "SYSDBA", ClaveSysdbaServidor(), gbak, "", false),
               TqovExceptionOperacionesArchivo);
  EXPECT_FALSE(QFileInfo::exists(noHay));
  // A company whose file is missing fails at the attachment check.
  EXPECT_THROW(Convertir("NO EXISTE"), EFbError);
  EXPECT_FALSE(QFile::exists(Respaldos("NO EXISTE_MIGRACION_2019.fbk")));
}

TEST_F(MigrarBD, AUserWhoStaysAttachedAfterTheCheckStopsItBeforeTheArchive) {
  const QString empresa = datos.Empresa("EMPRESA1");
  // Attached while the backup ran, or while the restore ran.
  for (const int veces : {1, 2}) {
    SCOPED_TRACE(veces);
    QDir(carpeta.Log()).removeRecursively();
    QDir().mkdir(carpeta.Log());
    std::unique_ptr<TFbConnection> otra;
    avisos.AlOcultar = [&](int AVeces) {
      if (AVeces == veces) otra = ConectarPorServidor(empresa);
    };
    avisos.Avance.clear();
    const QString mensaje = MensajeDeError<TqovExceptionBDUsuariosConectados>([&] { Convertir("EMPRESA1"); });
    EXPECT_TRUE(mensaje.startsWith("Usuario: SYSDBA - Proceso: ")) << mensaje.toStdString();
    otra.reset();
    EXPECT_FALSE(QFile::exists(Archivo("EMPRESA1.fdb")));
    EXPECT_TRUE(QFile::exists(empresa));
    EXPECT_EQ(Pasajeros(), QStringList());  // the restore's file, of no use, is gone
  }
}

TEST_F(MigrarBD, AWriteCommittedAfterTheBackupIsNeverLost) {
  const QString empresa = datos.Empresa("EMPRESA1");
  avisos.AlOcultar = [&](int AVeces) {
    if (AVeces == 2) EscribirComoOtroUsuario(empresa);  // after the backup, gone before the archive
  };
  EXPECT_THROW(Convertir("EMPRESA1"), TqovExceptionBDUsuariosConectados);
  ComprobarOriginalConLaFila();
}

// The backup's snapshot misses what another user commits while it runs: whoever attached meanwhile stops the
// conversion, even when gone before the backup ends.
TEST_F(MigrarBD, AWriteCommittedDuringTheBackupIsNeverLost) {
  const QString empresa = datos.Empresa("EMPRESA1");
  bool escrito = false;
  avisos.AlBombear = [&] {
    if (escrito || avisos.Avance.last() != "Respaldando...") return;
    EscribirComoOtroUsuario(empresa);
    escrito = true;
  };
  EXPECT_EQ(MensajeDeError<TqovExceptionBDUsuariosConectados>([&] { Convertir("EMPRESA1"); }),
            "Otro usuario se conectó a la base de datos durante el respaldo; la conversión se debe repetir sin "
            "usuarios conectados.\n\r");
  EXPECT_TRUE(escrito);
  ComprobarOriginalConLaFila();
}

// Whoever comes in once the watch has let the database go, gone again or still attached, stops the conversion
// before the converted file takes the name: the old database, with the row, stays in its place.
TEST_F(MigrarBD, AWriteCommittedJustBeforeTheChangeStopsIt) {
  const struct Quitar {
    ~Quitar() { AntesDelPaso = nullptr; }
  } quitar;
  for (const bool sigueConectado : {false, true}) {
    SCOPED_TRACE(sigueConectado);
    QFile::remove(datos.Empresa("EMPRESA1"));
    CarpetaDatos::CrearEmpresa(datos.Empresa("EMPRESA1"), 2);
    std::unique_ptr<TFbConnection> otra;
    AntesDelPaso = [&](const QString& APaso) {
      if (APaso != "bloqueo") return;
      otra = EscribirComoOtroUsuario(datos.Empresa("EMPRESA1"));
      if (!sigueConectado) otra.reset();
    };
    const QString mensaje = MensajeDeError<TqovExceptionBDUsuariosConectados>([&] { Convertir("EMPRESA1"); });
    otra.reset();
    EXPECT_EQ(mensaje,
              "Otro usuario usó la base de datos después de que se respaldó; la conversión se debe repetir sin "
              "usuarios conectados.\n\r");
    ComprobarOriginalConLaFila();
    EXPECT_EQ(avisos.Mensajes.filter("exitosa"), QStringList());  // a stopped conversion is never called a success
  }
}

TEST_F(MigrarBD, ANonAsciiCompanyGetsTheSameVerdictAfterAFailedRestore) {
  CarpetaDatos::CrearEmpresa(datos.Empresa("Ñandú"), 5);
  CortarRespaldo("Ñandú");
  const QString mensaje = MensajeDeError<TqovExceptionGbak>([&] { Convertir("Ñandú"); });
  EXPECT_TRUE(mensaje.startsWith("Ocurrió un error al restaurar el respaldo. Consulte el archivo '"))
      << mensaje.toStdString();
  EXPECT_TRUE(QFile::exists(datos.Empresa("Ñandú")));
}

// The restore writes into a folder of its own: a company whose name is another's with "_ODS12" is left as it is.
TEST_F(MigrarBD, TheRestoreNeverReplacesAnotherCompanysDatabase) {
  QFile::remove(datos.Config());
  CarpetaDatos::CrearConfig(datos.Config(), {"EMPRESA1", "EMPRESA1_ODS12"});
  const QString otra = datos.Ruta() + "EMPRESA1_ODS12.fdb";
  CarpetaDatos::CrearEmpresa(otra, 3);
  const QByteArray huella = HuellaArchivo(otra);
  Convertir("EMPRESA1");
  EXPECT_TRUE(proc.EsODS12(avisos, datos.Empresa("EMPRESA1"), "EMPRESA1"));
  EXPECT_EQ(HuellaArchivo(otra), huella);
}

TEST_F(MigrarBD, ACompanyNameThatIsNoPlainFileNameIsRefused) {
  const QString fuera = carpeta.Raiz() + "/fuera";
  CarpetaDatos::CrearEmpresa(fuera + ".fdb", 3);
  const QStringList antes = Contenido();
  for (const QString& nombre : {QString("../fuera"), QString("a/b"), QString("."), QString(".."), QString(""),
                                QString("  "), QString("a\\b")}) {
    const QString mensaje = MensajeDeError<TqovExceptionOperacionesArchivo>([&] { Convertir(nombre); });
    EXPECT_EQ(mensaje,
              "No es posible convertir la empresa '" + nombre + "': su nombre no es un nombre de archivo válido.");
  }
  EXPECT_EQ(Contenido(), antes);
  EXPECT_EQ(QDir(carpeta.Raiz()).entryList({"fuera*"}, QDir::Files), QStringList{"fuera.fdb"});
  EXPECT_TRUE(avisos.Mensajes.isEmpty());
}

// A database file that is a link is not converted: nothing is backed up, archived or moved.
TEST_F(MigrarBD, ADatabaseFileThatIsALinkIsNotConverted) {
  const QString fuera = carpeta.Raiz() + "/fuera.fdb";
  ASSERT_TRUE(QFile::rename(datos.Empresa("EMPRESA1"), fuera));
  ASSERT_TRUE(QFile::link(fuera, datos.Empresa("EMPRESA1")));
  ASSERT_TRUE(QFile::rename(datos.Config(), datos.Ruta() + "System/Config real.fdb"));
  ASSERT_TRUE(QFile::link("Config real.fdb", datos.Config()));
  const QStringList antes = Contenido();
  EXPECT_EQ(MensajeDeError<TqovExceptionOperacionesArchivo>([&] { Convertir("EMPRESA1"); }),
            "No es posible convertir la empresa EMPRESA1: su archivo '" + datos.Empresa("EMPRESA1") +
                "' es un enlace simbólico. Ponga en su lugar el archivo de la base de datos y vuelva a intentarlo.");
  EXPECT_TRUE(MensajeDeError<TqovExceptionOperacionesArchivo>([&] {
                Convertir("Config", true);
              }).startsWith("No es posible convertir la base de datos Config: su archivo '"));
  EXPECT_EQ(Contenido(), antes);
  EXPECT_TRUE(avisos.Avance.isEmpty());
}

// The converted database has the old one's owner, group and permissions, whatever the restore gave it.
TEST_F(MigrarBD, TheNewDatabaseGetsTheOldOnesOwnerAndMode) {
  const QByteArray empresa = QFile::encodeName(datos.Empresa("EMPRESA1"));
  if (geteuid() == 0) {
    ASSERT_EQ(chown(empresa.constData(), 1, 1), 0);
  }
  ASSERT_EQ(chmod(empresa.constData(), 0640), 0);
  struct stat antes {};
  ASSERT_EQ(stat(empresa.constData(), &antes), 0);
  Convertir("EMPRESA1");
  struct stat despues {};
  ASSERT_EQ(stat(empresa.constData(), &despues), 0);
  EXPECT_NE(despues.st_ino, antes.st_ino);
  EXPECT_EQ(despues.st_mode & 07777, 0640u);
  EXPECT_EQ(despues.st_uid, antes.st_uid);
  EXPECT_EQ(despues.st_gid, antes.st_gid);
}

// What a conversion makes from a database is no more open than the database and has its owner and group: the
// backup, which the server writes as its own user, and the reports; the folders it creates, and leame.txt,
// follow Config. A folder gives each class that may read or write the database all rights, so that a server
// running as its owner or group writes there; others get none, even where the database gives them some. Only the
// tool writes into the log folder: it is the tool's own, and Config's group may only read it.
TEST_F(MigrarBD, WhatItMakesIsNoMoreOpenThanTheDatabaseAndHasItsOwner) {
  const QString herramienta = QString::number(geteuid()) + ":23456 ";
  const struct {
    mode_t config, empresa;
    QString deConfig, carpetas, log, deEmpresa;
  } casos[] = {
      {0600, 0640, "12345:23456 0600", "12345:23456 0700", herramienta + "0700", "12346:23457 0640"},
      {0640, 0660, "12345:23456 0640", "12345:23456 0770", herramienta + "0750", "12346:23457 0660"},
      {0664, 0600, "12345:23456 0660", "12345:23456 0770", herramienta + "0750", "12346:23457 0600"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(QString::number(caso.config, 8).toStdString());
    const QString ruta = carpeta.Raiz() + "/datos " + QString::number(caso.config, 8) + "/";
    const CarpetaDatos otros(ruta, {"EMPRESA1"}, 5);
    DarAcceso(otros.Config(), 12345, 23456, caso.config);
    DarAcceso(otros.Empresa("EMPRESA1"), 12346, 23457, caso.empresa);
    QDir(carpeta.Log()).removeRecursively();
    for (const bool esConfig : {true, false})
      proc.MigrarBD(avisos, ruta, esConfig ? "Config" : "EMPRESA1", "SYSDBA", ClaveSysdbaServidor(), gbak, "",
                    esConfig);

    for (const QString& creada : {ruta + "Respaldos", ruta + "Respaldos/System", ruta + "ArchivarBDAnterior2019",
                                  ruta + "ArchivarBDAnterior2019/System"})
      EXPECT_EQ(AccesoDe(creada), caso.carpetas) << creada.toStdString();
    EXPECT_EQ(AccesoDe(carpeta.Log()), caso.log);
    QStringList deConfig{ruta + "Respaldos/System/Config_MIGRACION_2019.fbk",
                         ruta + "ArchivarBDAnterior2019/leame.txt"};
    QStringList deEmpresa{ruta + "Respaldos/EMPRESA1_MIGRACION_2019.fbk"};
    const QStringList reportes = QDir(carpeta.Log()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    EXPECT_EQ(reportes.size(), 4);  // the backup's and the restore's of each database
    for (const QString& reporte : reportes)
      (reporte.contains("_Config_") ? deConfig : deEmpresa) << carpeta.Log() + "/" + reporte;
    for (const QString& archivo : deConfig) EXPECT_EQ(AccesoDe(archivo), caso.deConfig) << archivo.toStdString();
    for (const QString& archivo : deEmpresa) EXPECT_EQ(AccesoDe(archivo), caso.deEmpresa) << archivo.toStdString();
  }
}

}  // namespace

namespace {

// A link planted at a backup's name, to another company's database or to a file outside the data folder, stops
// that database before anything is written, with a message that names the link; the others convert.
TEST_F(MigrarBD, ALinkAtTheBackupsNameStopsThatDatabaseAndTheOthersConvert) {
  const QString fuera = carpeta.Raiz() + "/fuera.fdb";
  SaveAnsiLines(fuera, {"de otro"});
  ASSERT_TRUE(QDir().mkpath(Respaldos("System")));
  ASSERT_TRUE(QFile::link(fuera, Respaldos("System/Config_MIGRACION_2019.fbk")));
  ASSERT_TRUE(QFile::link(datos.Empresa("ZAPATERIA"), Respaldos("EMPRESA1_MIGRACION_2019.fbk")));
  const QByteArray zapateria = HuellaArchivo(datos.Empresa("ZAPATERIA"));
  const QString cola =
      "' no es un archivo regular (es un enlace simbólico, una carpeta u otro tipo de archivo), que no se sigue ni se "
      "reemplaza. Quítelo y vuelva a intentarlo.";
  EXPECT_EQ(
      MensajeDeError<TqovExceptionGbak>([&] { Convertir("Config", true); }),
      "No es posible respaldar la base de datos Config: '" + Respaldos("System/Config_MIGRACION_2019.fbk") + cola);
  EXPECT_EQ(MensajeDeError<TqovExceptionGbak>([&] { Convertir("EMPRESA1"); }),
            "No es posible respaldar la empresa EMPRESA1: '" + Respaldos("EMPRESA1_MIGRACION_2019.fbk") + cola);
  EXPECT_EQ(HuellaArchivo(datos.Empresa("ZAPATERIA")), zapateria);
  EXPECT_EQ(LoadAnsiLines(fuera), QStringList{"de otro"});
  for (const QString& enlace :
       {Respaldos("System/Config_MIGRACION_2019.fbk"), Respaldos("EMPRESA1_MIGRACION_2019.fbk")})
    EXPECT_TRUE(QFileInfo(enlace).isSymLink());
  Convertir("COMERCIAL SUR");
  Convertir("ZAPATERIA");
  for (const QString convertida : {"COMERCIAL SUR", "ZAPATERIA"})
    EXPECT_TRUE(proc.EsODS12(avisos, datos.Empresa(convertida), convertida));
  EXPECT_FALSE(proc.EsODS12(avisos, datos.Empresa("EMPRESA1"), "EMPRESA1"));
  EXPECT_FALSE(proc.EsODS12(avisos, datos.Config(), "Config"));
}

// A user who owns the log folder (the server's user, to whom an earlier version gave it) plants links there for
// the whole run: at once at the names the reports and the script take, and then at every name that appears, in
// its place and at the names that follow. Nothing is ever written where the links point, and every database
// converts, or fails, as it would without them.
TEST_F(MigrarBD, LinksPlantedInTheLogFolderAreNeverFollowed) {
  const RelojFijo reloj;
  DarAcceso(carpeta.Raiz(), 0, 0, 0755);
  DarAcceso(carpeta.Log(), 12345, 12345, 0755);
  DarAcceso(datos.Config(), 12345, 12345, 0660);
  for (const QString empresa : {"COMERCIAL SUR", "EMPRESA1", "ZAPATERIA"})
    DarAcceso(datos.Empresa(empresa), 12346, 23457, 0640);
  const QString fuera = carpeta.Raiz() + "/fuera";
  ASSERT_TRUE(QDir().mkpath(fuera));
  DarAcceso(fuera, 0, 0, 0755);
  SaveAnsiLines(fuera + "/existente.txt", {"de root"});
  const QString nuevo = fuera + "/nuevo.txt";
  // The structure check runs too: EMPRESA1's backup, cut short, makes its restore fail.
  CortarRespaldo("EMPRESA1");
  QStringList nombres{"EMPRESA1_metadata.sql", RelojFijo::Estampa() + "_EMPRESA1_VALIDAR_ESTRUCTURA.txt"};
  for (const QString bd : {"Config", "COMERCIAL SUR", "EMPRESA1", "ZAPATERIA"})
    for (const QString paso : {"RESPALDAR", "RESTAURAR"})
      nombres << RelojFijo::Estampa() + "_" + bd + "_" + paso + ".txt";
  ASSERT_TRUE(QFile::link(fuera + "/existente.txt", carpeta.Log() + "/" + nombres.takeLast()));

  QStringList errores;
  {
    Vigia vigia(12345, 12345, Vigia::Modo::Enlaces, carpeta.Log(), nuevo, nombres);
    for (const QString bd : {"Config", "COMERCIAL SUR", "EMPRESA1", "ZAPATERIA"}) {
      try {
        Convertir(bd, bd == "Config");
      } catch (const Exception& e) {
        errores << bd + ": " + e.Message();
      }
    }
    const QStringList hecho = vigia.Terminar();
    EXPECT_GT(hecho.filter("enlace ").size(), nombres.size()) << hecho.join('\n').toStdString();
  }
  EXPECT_FALSE(QFileInfo::exists(nuevo));
  EXPECT_EQ(LoadAnsiLines(fuera + "/existente.txt"), QStringList{"de root"});
  EXPECT_EQ(errores, QStringList{"EMPRESA1: Ocurrió un error al restaurar el respaldo. Consulte el archivo '" +
                                 RelojFijo::Estampa() +
                                 "_EMPRESA1_RESTAURAR_2.txt' en la carpeta 'log' en la ruta en donde está la "
                                 "herramienta de conversión para ver más detalles."});
  for (const QString convertida : {"COMERCIAL SUR", "ZAPATERIA"})
    EXPECT_TRUE(proc.EsODS12(avisos, datos.Empresa(convertida), convertida));
  EXPECT_TRUE(proc.EsODS12(avisos, datos.Config(), "Config"));
  EXPECT_FALSE(proc.EsODS12(avisos, datos.Empresa("EMPRESA1"), "EMPRESA1"));
}

}  // namespace
