#include "core/engine/ConversionBD.h"

#include <QFile>

#include "core/engine/CambioBD.h"
#include "core/engine/ExcepcionesConverBD.h"
#include "core/engine/FirebirdProc.h"
#include "core/engine/NombreEmpresa.h"
#include "core/engine/VigilanciaBD.h"

namespace {

constexpr qint64 TamanoGrande = 2000000000;

// Makes sure the folder exists, creating one level with AAcceso; raises TqovExceptionOperacionesArchivo(AError)
// when it cannot. A folder already there is left as it is.
void AsegurarCarpeta(const QString& ACarpeta, const FileAccess& AAcceso, const QString& AError) {
  if (!DirectoryExists(ACarpeta) && !CreateDirWithAccess(ACarpeta, AAcceso))
    throw TqovExceptionOperacionesArchivo(AError);
}

}  // namespace

TConversionBD::TConversionBD(TqovFirebirdProc& AProc, IqovFirebirdProcCaller& ACaller, const QString& ARutaConexion,
                             const QString& ANombreBD, bool AEsConfig, const TAccesoServidor& AAcceso,
                             const QString& ARutaGbak)
    : FProc(AProc),
      FCaller(ACaller),
      FRutaConexion(ARutaConexion),
      FRutas(ARutaConexion, ANombreBD, AEsConfig),
      FAcceso(AAcceso),
      FRutaGbak(ARutaGbak),
      // The folders made here, and leame.txt, are closed to others as Config, whose System subfolders they hold
      // too; a server that runs as Config's owner or group still writes the backups into them.
      FAccesoCarpetas(AccessFrom(JoinPath(ARutaConexion, QStringLiteral("System/Config.fdb")))) {}

bool TConversionBD::Preparar() {
  if (!EsNombreDeArchivo(FRutas.Nombre))
    throw TqovExceptionOperacionesArchivo(QStringLiteral("No es posible convertir la empresa '") + FRutas.Nombre +
                                          QStringLiteral("': su nombre no es un nombre de archivo válido."));
  if (IsSymLink(FRutas.Origen)) throw TqovExceptionOperacionesArchivo(MotivoEnlace(FRutas.LaBase, FRutas.Origen));
  switch (CompletarCambioPendiente(FCaller, FRutas)) {
    case TCambioPendiente::Convertida:
      return false;
    case TCambioPendiente::SinConvertir:
    case TCambioPendiente::Ninguno:
      break;
  }
  // An archived file that is the source itself under a second name is what an earlier version of this tool left
  // when stopped between archiving and putting the new file in place: the source still holds the database, so
  // the second name goes and the conversion starts again.
  if (SameFile(FRutas.Archivada, FRutas.Origen)) {
    if (!QFile::remove(FRutas.Archivada))
      throw TqovExceptionOperacionesArchivo(QStringLiteral("Ocurrió un error al archivar la base de datos actual."));
    FCaller.Log(QStringLiteral("Una conversión anterior de ") + FRutas.LaBase +
                QStringLiteral(" se interrumpió antes de poner la base de datos convertida en su lugar; la base de "
                               "datos original sigue en '") +
                FRutas.Origen + QStringLiteral("' y se vuelve a convertir."));
  }
  // The archived original may be the only copy of the database in its old structure: never replaced.
  if (PathTaken(FRutas.Archivada))
    throw TqovExceptionOperacionesArchivo(
        QStringLiteral("No es posible convertir ") + FRutas.LaBase +
        QStringLiteral(": ya hay una base de datos archivada en '") + FRutas.Archivada +
        QStringLiteral("', que no se reemplaza. Si se desea volver a convertir, mueva ese archivo a otra carpeta."));
  QuitarCarpetasSobrantes(FRutas);

  const QString archivo = JoinPath(FRutaConexion, QStringLiteral("ArchivarBDAnterior2019"));
  const QString respaldos = JoinPath(FRutaConexion, QStringLiteral("Respaldos"));
  AsegurarCarpeta(archivo, FAccesoCarpetas,
                  QStringLiteral("Ocurrió un error al crear la carpeta en donde se van a respaldar las "
                                 "bases de datos anteriores."));
  // Only this tool writes into the log folder: it is the tool's own, and Config's group may read it.
  AsegurarCarpeta(FProc.FLogPath, OwnFolderAccess(FAccesoCarpetas),
                  QStringLiteral("Ocurrió un error al crear la carpeta de logs."));
  AsegurarCarpeta(respaldos, FAccesoCarpetas, QStringLiteral("Ocurrió un error al crear la carpeta de Respaldos."));

  FCaller.Log(TqovFirebirdProc::GetDelim());
  FCaller.Log(FRutas.EsConfig ? QStringLiteral("Convirtiendo base de datos Config")
                              : QStringLiteral("Convirtiendo empresa ") + FRutas.Nombre);
  FCaller.Log(TqovFirebirdProc::GetDelim());
  if (FRutas.EsConfig)
    AsegurarCarpeta(ExtractFileDir(FRutas.Respaldo), FAccesoCarpetas,
                    QStringLiteral("Ocurrió un error al crear la carpeta en donde se va a respaldar la "
                                   "base de datos de Config."));

  if (TqovFirebirdProc::ObtenerTamanoArchivo(FRutas.Origen) > TamanoGrande)
    FCaller.Log(
        QStringLiteral("La conversión de esta empresa puede tardar más tiempo de lo normal debido a su tamaño."));

  FProc.ChecarUsuariosConectados(FRutas.Origen, FAcceso.Servidor, FAcceso.Usuario, FAcceso.Clave);
  FOrigen = RegularFileId(FRutas.Origen).value_or(FileId{});
  return true;
}

void TConversionBD::Respaldar() {
  FCaller.MostrarAnimacionAvance(QStringLiteral("Respaldando..."));
  FProc.RespaldarEnVersionActual(FCaller, FRutas.Origen, FRutas.Respaldo, FRutas.Nombre, FRutaGbak, FAcceso.Usuario,
                                 FAcceso.Clave, FRutas.EsConfig, FAcceso.Servidor);
  FCaller.OcultarAnimacionAvance();
}

QString TConversionBD::Restaurar() {
  const QString carpeta = CrearCarpetaNueva(FRutas);
  if (carpeta.isEmpty())
    throw TqovExceptionOperacionesArchivo(
        QStringLiteral("Ocurrió un error al crear la carpeta en donde se restaura la base de datos con formato ODS "
                       "12.0."));
  const QString nueva = JoinPath(carpeta, FRutas.Nombre + QStringLiteral(".fdb"));
  FCaller.MostrarAnimacionAvance(QStringLiteral("Restaurando..."));
  try {
    FProc.RestaurarRespaldoEnFB30(FCaller, FRutas.Respaldo, nueva, FRutas.Nombre, FRutas.EsConfig);
  } catch (const TqovExceptionGbak& restauracion) {
    DeleteTree(carpeta);
    // A structure that Firebird 3.0 refuses raises the check's own error; otherwise the restore's stands,
    // followed by the reason when the check could not run.
    try {
      FProc.ValidarEstructura(FCaller, FRutas.Origen, FRutas.Nombre, FRutaGbak, FAcceso.Usuario, FAcceso.Clave,
                              FAcceso.Servidor);
    } catch (const TqovExceptionGbak& validacion) {
      throw TqovExceptionGbak(restauracion.Message() + QStringLiteral("\n\r") + validacion.Message());
    }
    throw;
  }
  FCaller.OcultarAnimacionAvance();
  return nueva;
}

void TConversionBD::PrepararCambio(const QString& ANueva, TVigilanciaBD& AVigilancia) {
  // The suite's server must open the new database as it opened the old one, and nobody else more.
  if (!CopyOwnerAndMode(FRutas.Origen, ANueva))
    throw TqovExceptionOperacionesArchivo(QStringLiteral(
        "Ocurrió un error al dar a la base de datos con formato ODS 12.0 el dueño y los permisos de la anterior."));
  AVigilancia.Revisar();
  AsegurarCarpeta(
      FRutas.CarpetaArchivo, FAccesoCarpetas,
      QStringLiteral("Ocurrió un error al crear la carpeta en donde se va a archivar la base de datos anterior."));
  TqovFirebirdProc::EscribirLeame(
      JoinPath(FRutaConexion, QStringLiteral("ArchivarBDAnterior2019"), QStringLiteral("leame.txt")), FAccesoCarpetas);
}

void TConversionBD::Convertir() {
  if (!Preparar()) return;
  // Whatever another user commits from the attached-users check on and the backup misses would stay only in the
  // old file: the watch proves nobody did.
  TVigilanciaBD vigilancia(FRutas.Origen, FAcceso, FCaller,
                           [this](const QStringList& AUsuarios) { FProc.InformarUsuarios(AUsuarios); });
  Respaldar();
  if (FCaller.GetCancelar()) return;
  vigilancia.RevisarTrasRespaldo();
  const QString nueva = Restaurar();
  FbHeaderCounters esperados;
  try {
    PrepararCambio(nueva, vigilancia);
    esperados = vigilancia.Soltar();
  } catch (...) {
    DeleteTree(ExtractFileDir(nueva));  // the converted file lacks what others did: it is of no use
    throw;
  }
  CambiarBD(FCaller, FRutas, nueva, FOrigen, esperados, FAccesoCarpetas);
  // Said only now: the change may still stop the conversion.
  FCaller.Log(FRutas.EsConfig ? QStringLiteral("Conversión de base de datos Config exitosa.")
                              : QStringLiteral("Conversión de empresa ") + FRutas.Nombre + QStringLiteral(" exitosa."));
}
