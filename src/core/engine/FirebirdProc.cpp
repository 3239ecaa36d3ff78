#include "core/engine/FirebirdProc.h"

#include <QFile>

#include "core/engine/ExcepcionesConverBD.h"
#include "core/engine/FirebirdProcReportes.h"
#include "core/util/CadenaConexion.h"
#include "platform/os/FileAccess.h"
#include "platform/os/FolderHandle.h"
#include "platform/os/Paths.h"
#include "platform/os/PrivateFolder.h"
#include "platform/rtl/TextFile.h"

namespace {

// The probe's output, in the current folder.
const QString ArchivoVersion = QStringLiteral("tempVer.txt");

// What follows "-user " in the parameters of both gbak runs: the credentials, the file read, the file
// written and gbak's report file.
CommandLine& AgregarGbak(CommandLine& AParametros, const QString& AUsuario, const QString& AClave,
                         const QString& AOrigen, const QString& ADestino, const QString& AReporte) {
  return AParametros.Valor(AUsuario)
      .Opciones(QStringLiteral(" "))
      .Opciones(QStringLiteral("-password "))
      .Valor(AClave)
      .Opciones(QStringLiteral(" "))
      .Citado(AOrigen)
      .Opciones(QStringLiteral(" "))
      .Citado(ADestino)
      .Opciones(QStringLiteral(" "))
      .Opciones(QStringLiteral("-y "))
      .Citado(AReporte);
}

// The name under which gbak writes its own report (-y) in a folder of its run's own.
const QString ReporteGbak = QStringLiteral("reporte.txt");

}  // namespace

int EjecutarProcesoYEsperar(const ProcessLaunch& ALanzamiento, ProcessHandle& AProceso) {
  return EjecutarProceso(ALanzamiento, AProceso);
}

TqovFirebirdProc::TqovFirebirdProc()
    : FUsuarioBdFb3(QStringLiteral("SYSDBA")), FPasswordBDFb3(QStringLiteral("quorbiled")) {
  const QString carpeta = CurrentFolder();
  const QString herramientas = JoinPath(carpeta, QStringLiteral("Firebird3"));
  FRutaGstatFb3 = JoinPath(herramientas, QStringLiteral("gstat"));
  FRutaGbakFb3 = JoinPath(herramientas, QStringLiteral("gbak"));
  FRutaIsqlFb3 = JoinPath(herramientas, QStringLiteral("isql"));
  FRutaServerFb3 = JoinPath(herramientas, QStringLiteral("firebird"));
  FLogPath = JoinPath(carpeta, QStringLiteral("log"));
}

QString TqovFirebirdProc::GetDelim() { return QString(64, QLatin1Char('*')); }

bool TqovFirebirdProc::EsODS12(IqovFirebirdProcCaller& ACaller, const QString& ARutaBD, const QString& ANombreBD) {
  const CommandLine parametros = CommandLine().Opciones(QStringLiteral("-h ")).Citado(ARutaBD);
  ProcessHandle proceso = 0;
  if (EjecutarProcesoYEsperar({FRutaGstatFb3, parametros.Argumentos(), {}, ArchivoVersion}, proceso) != 0) return false;
  QString salida;
  try {
    salida = LoadAnsiLines(JoinPath(CurrentFolder(), ArchivoVersion)).join(QString());
  } catch (const EFileError&) {
    ACaller.Log(QStringLiteral("No se pudo procesar la salida de la herramienta de GSTAT."));
    return false;
  }
  if (!salida.contains(QStringLiteral("ODS version\t\t12"), Qt::CaseInsensitive)) return false;
  ACaller.ReportarBDConvertida(ANombreBD);
  return true;
}

CommandLine TqovFirebirdProc::ParametrosRespaldo(const QString& ARutaBD, const QString& ARutaDestino,
                                                 const QString& ADBUser, const QString& ADBPass, const QString& AServer,
                                                 const QString& ARutaReporte) {
  // Without a server the backup still runs in this machine's server, never in gbak's own engine: the server
  // checks the password and reads the file it may hold. Its service manager reads the pages where they lie,
  // instead of sending each one to gbak over the loopback.
  CommandLine parametros;
  parametros.Opciones(QStringLiteral("-b "))
      .Opciones(QStringLiteral(" -se "))
      .Valor((AServer.isEmpty() ? ServidorLocal : AServer) + QStringLiteral(":service_mgr"))
      .Opciones(QStringLiteral(" -t -user "));
  return AgregarGbak(parametros, ADBUser, ADBPass, ARutaBD, ARutaDestino, ARutaReporte);
}

CommandLine TqovFirebirdProc::ParametrosRestauracion(const QString& ARutaRespaldo, const QString& ARutaDestino,
                                                     const QString& ARutaReporte) const {
  CommandLine parametros;
  // The restore creates a new file in a folder of its own: it never replaces a file, nor writes through a link.
  parametros.Opciones(QStringLiteral("-c -p 8192 -user "));
  return AgregarGbak(parametros, FUsuarioBdFb3, FPasswordBDFb3, ARutaRespaldo, ARutaDestino, ARutaReporte);
}

int TqovFirebirdProc::EjecutarGbak(IqovFirebirdProcCaller& ACaller, const QString& ARutaGbak,
                                   const CommandLine& AParametros, const PrivateFolder& ATrabajo,
                                   const PrivateFolder& AConReporte, const FileAccess& AAcceso, TArchivoLog& AReporte) {
  const int codigo =
      EjecutarProceso({ARutaGbak, AParametros.Argumentos(), {}, ATrabajo.FilePath(SalidaHerramienta), true, AAcceso},
                      FGbakProcess, [&ACaller] { ACaller.ProcessMessages(); });
  AReporte.Escribir(AConReporte.Read(ReporteGbak) + ATrabajo.Read(SalidaHerramienta));
  return codigo;
}

void TqovFirebirdProc::RespaldarEnVersionActual(IqovFirebirdProcCaller& ACaller, const QString& ARutaBD,
                                                const QString& ARutaDestino, const QString& ANombreBD,
                                                const QString& ARutaGbak, const QString& ADBUser,
                                                const QString& ADBPass, bool AEsConfig, const QString& AServer) {
  Respaldar(ACaller, ARutaBD, FolderHandle::Open(ExtractFileDir(ARutaDestino)), ExtractFileName(ARutaDestino),
            ANombreBD, ARutaGbak, ADBUser, ADBPass, AEsConfig, AServer);
}

void TqovFirebirdProc::Respaldar(IqovFirebirdProcCaller& ACaller, const QString& ARutaBD,
                                 const FolderHandle& ACarpetaDestino, const QString& ADestino, const QString& ANombreBD,
                                 const QString& ARutaGbak, const QString& ADBUser, const QString& ADBPass,
                                 bool AEsConfig, const QString& AServer) {
  ACaller.Log(AEsConfig ? QStringLiteral("Respaldando la base de datos Config con la versión actual de Firebird...")
                        : QStringLiteral("Respaldando la empresa ") + ANombreBD + QStringLiteral(" con la versión ") +
                              QStringLiteral("actual de Firebird..."));
  // The backup never takes the place of what is no regular file: a link there could lead anywhere, into another
  // company's database for one.
  if (ACarpetaDestino.Stat(ADestino) && !ACarpetaDestino.RegularFile(ADestino))
    throw TqovExceptionGbak(
        QStringLiteral("No es posible respaldar ") +
        (AEsConfig ? QStringLiteral("la base de datos Config") : QStringLiteral("la empresa ") + ANombreBD) +
        QStringLiteral(": '") + ACarpetaDestino.FilePath(ADestino) +
        QStringLiteral("' no es un archivo regular (es un enlace simbólico, una carpeta u otro tipo de archivo), que "
                       "no se sigue ni se reemplaza. Quítelo y vuelva a intentarlo."));
  const FileAccess acceso = AccessFrom(ARutaBD);
  TArchivoLog reporte(BaseReporte(ANombreBD, QStringLiteral("RESPALDAR")), QStringLiteral(".txt"), acceso);
  const QString error =
      (AEsConfig ? QStringLiteral("Ocurrió un error al respaldar la base de datos. Consulte el archivo '")
                 : QStringLiteral("Ocurrió un error al respaldar la empresa. Consulte el archivo '")) +
      reporte.Nombre() + ColaConsulteLog;
  // The server writes the backup and its report as its own user, into a folder of this backup's own beside the
  // backup's name that only the database's owner and group may enter: however open the backups' folder is, nobody
  // else reads the backup while it is written, and a failed backup leaves an earlier one as it was. What killed
  // runs left there goes first.
  const QString prefijo = ADestino + QStringLiteral(".respaldo-sin-terminar.");
  PrivateFolder::RemoveLeftovers(ACarpetaDestino, prefijo);
  const PrivateFolder trabajo(TempFolder(), QStringLiteral("QovRespaldo."));
  const PrivateFolder pendiente(ACarpetaDestino, prefijo, acceso);
  const int codigo = EjecutarGbak(ACaller, ARutaGbak,
                                  ParametrosRespaldo(ARutaBD, pendiente.FilePath(ADestino), ADBUser, ADBPass, AServer,
                                                     pendiente.FilePath(ReporteGbak)),
                                  trabajo, pendiente, acceso, reporte);
  // A gbak that ends well without writing (a wrong program at its path) leaves no backup.
  if (codigo != 0 || pendiente.Size(ADestino) <= 0) throw TqovExceptionGbak(error);
  // The backup takes its name only once it has the database's owner and mode and is on disk.
  pendiente.MoveOut(ADestino, ACarpetaDestino, ADestino, acceso);
  ACaller.Log(AEsConfig ? QStringLiteral("Se respaldó la base de datos Config correctamente.")
                        : QStringLiteral("Se respaldó la empresa ") + ANombreBD + QStringLiteral(" correctamente."));
}

void TqovFirebirdProc::RestaurarRespaldoEnFB30(IqovFirebirdProcCaller& ACaller, const QString& ARutaRespaldo,
                                               const QString& ARutaDestino, const QString& ANombreBD, bool AEsConfig) {
  // The backup carries its database's owner and mode, and so does what the restore writes.
  const FileAccess acceso = AccessFrom(ARutaRespaldo);
  TArchivoLog reporte(BaseReporte(ANombreBD, QStringLiteral("RESTAURAR")), QStringLiteral(".txt"), acceso);
  ACaller.Log(AEsConfig
                  ? QStringLiteral("Restaurando respaldo de base de datos Config a una base de datos con "
                                   "formato de Firebird 3.0...")
                  : QStringLiteral("Restaurando respaldo de empresa ") + ANombreBD + QStringLiteral(" a una base de ") +
                        QStringLiteral("datos con formato de Firebird 3.0..."));
  const QString error = QStringLiteral("Ocurrió un error al restaurar el respaldo. Consulte el archivo '") +
                        reporte.Nombre() + ColaConsulteLog;
  // A failed restore leaves no partial new file, which would keep a full disk full; a file that was there
  // before, which gbak never replaces, is not the restore's to remove.
  const std::optional<FileId> anterior = RegularFileId(ARutaDestino);
  try {
    const PrivateFolder trabajo(TempFolder(), QStringLiteral("QovRestauracion."));
    if (EjecutarGbak(ACaller, FRutaGbakFb3,
                     ParametrosRestauracion(ARutaRespaldo, ARutaDestino, trabajo.FilePath(ReporteGbak)), trabajo,
                     trabajo, acceso, reporte) != 0)
      throw TqovExceptionGbak(error);
  } catch (...) {
    const std::optional<FileId> escrito = RegularFileId(ARutaDestino);
    if (escrito && escrito != anterior) QFile::remove(ARutaDestino);
    throw;
  }
}

qint64 TqovFirebirdProc::ObtenerTamanoArchivo(const QString& ARuta) { return FileSize(ARuta); }
