#include "core/engine/ConversionBD.h"

#include <sys/stat.h>
#include <unistd.h>

#include "core/engine/CambioBD.h"
#include "core/engine/ExcepcionesConverBD.h"
#include "core/engine/FirebirdProc.h"
#include "core/engine/NombreEmpresa.h"
#include "core/engine/VigilanciaBD.h"

namespace {

constexpr qint64 TamanoGrande = 2000000000;

const QString ErrorCarpetaAnteriores =
    QStringLiteral("Ocurrió un error al crear la carpeta en donde se van a respaldar las bases de datos anteriores.");

// Makes sure the folder AName of AParent exists, creating one level with AAcceso, and opens it; raises
// TqovExceptionOperacionesArchivo(AError) when it cannot, or with the refusal of a link of another user that stands at
// its name. A folder already there is left as it is.
FolderHandle AsegurarCarpeta(const FolderHandle& AParent, const QString& AName, const FileAccess& AAcceso,
                             const QString& AError) {
  try {
    return AParent.MakeFolder(AName, AAcceso);
  } catch (const ELinkNotFollowed& e) {
    throw TqovExceptionOperacionesArchivo(e.Message());
  } catch (const EFileError&) {
    throw TqovExceptionOperacionesArchivo(AError);
  }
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
    throw TqovExceptionBDRechazada(QStringLiteral("No es posible convertir la empresa '") + FRutas.Nombre +
                                   QStringLiteral("': su nombre no es un nombre de archivo válido."));
  try {
    FCarpetas.emplace(FRutas);
  } catch (const ELinkNotFollowed& e) {
    throw TqovExceptionOperacionesArchivo(e.Message());
  } catch (const EFileError&) {
    // No data folder there: no folder can be made in it either.
    throw TqovExceptionOperacionesArchivo(ErrorCarpetaAnteriores);
  }
  const std::optional<struct stat> origen = FCarpetas->BD.Stat(FRutas.Archivo);
  if (origen && S_ISLNK(origen->st_mode)) throw TqovExceptionBDRechazada(MotivoEnlace(FRutas.LaBase, FRutas.Origen));
  try {
    if (!RevisarAnteriores()) return false;
  } catch (const ELinkNotFollowed& e) {
    throw TqovExceptionOperacionesArchivo(e.Message());
  }

  FArchivoRaiz = AsegurarCarpeta(FCarpetas->Datos, CarpetaArchivoRaiz, FAccesoCarpetas, ErrorCarpetaAnteriores);
  // Only this tool writes into the log folder: it is the tool's own, and Config's group may read it.
  const QString errorLog = QStringLiteral("Ocurrió un error al crear la carpeta de logs.");
  try {
    AsegurarCarpeta(FolderHandle::Open(ExtractFileDir(FProc.FLogPath)), ExtractFileName(FProc.FLogPath),
                    OwnFolderAccess(FAccesoCarpetas), errorLog);
  } catch (const EFileError&) {
    throw TqovExceptionOperacionesArchivo(errorLog);  // no working folder to make it in
  }
  FRespaldos = AsegurarCarpeta(FCarpetas->Datos, QStringLiteral("Respaldos"), FAccesoCarpetas,
                               QStringLiteral("Ocurrió un error al crear la carpeta de Respaldos."));

  FCaller.Log(TqovFirebirdProc::GetDelim());
  FCaller.Log(FRutas.EsConfig ? QStringLiteral("Convirtiendo base de datos Config")
                              : QStringLiteral("Convirtiendo empresa ") + FRutas.Nombre);
  FCaller.Log(TqovFirebirdProc::GetDelim());
  if (FRutas.EsConfig)
    FRespaldos = AsegurarCarpeta(FRespaldos, CarpetaSistema, FAccesoCarpetas,
                                 QStringLiteral("Ocurrió un error al crear la carpeta en donde se va a respaldar la "
                                                "base de datos de Config."));

  if (TqovFirebirdProc::ObtenerTamanoArchivo(FRutas.Origen) > TamanoGrande)
    FCaller.Log(
        QStringLiteral("La conversión de esta empresa puede tardar más tiempo de lo normal debido a su tamaño."));

  FProc.ChecarUsuariosConectados(FRutas.Origen, FAcceso.Servidor, FAcceso.Usuario, FAcceso.Clave);
  FOrigen = FCarpetas->BD.RegularFile(FRutas.Archivo).value_or(FileId{});
  return true;
}

bool TConversionBD::RevisarAnteriores() {
  const FolderLock bloqueo = BloquearDatos(*FCarpetas);
  switch (CompletarCambioBloqueado(FCaller, *FCarpetas, FRutas)) {
    case TCambioPendiente::Convertida:
      return false;
    case TCambioPendiente::SinConvertir:
    case TCambioPendiente::Ninguno:
      break;
  }
  const std::optional<FolderHandle> archivo = FCarpetas->Archivo();
  if (!archivo) return true;
  // An archived file that is the source itself under a second name is what an earlier version of this tool left
  // when stopped between archiving and putting the new file in place: the source still holds the database, so
  // the second name goes and the conversion starts again.
  const std::optional<FileId> archivada = archivo->RegularFile(FRutas.Archivo);
  if (archivada && archivada == FCarpetas->BD.RegularFile(FRutas.Archivo)) {
    try {
      archivo->RemoveFile(FRutas.Archivo);
    } catch (const EFileError&) {
      throw TqovExceptionOperacionesArchivo(QStringLiteral("Ocurrió un error al archivar la base de datos actual."));
    }
    FCaller.Log(QStringLiteral("Una conversión anterior de ") + FRutas.LaBase +
                QStringLiteral(" se interrumpió antes de poner la base de datos convertida en su lugar; la base de "
                               "datos original sigue en '") +
                FRutas.Origen + QStringLiteral("' y se vuelve a convertir."));
  }
  // The archived original may be the only copy of the database in its old structure: never replaced.
  if (archivo->Stat(FRutas.Archivo))
    throw TqovExceptionBDRechazada(
        QStringLiteral("No es posible convertir ") + FRutas.LaBase +
        QStringLiteral(": ya hay una base de datos archivada en '") + FRutas.Archivada +
        QStringLiteral("', que no se reemplaza. Si se desea volver a convertir, mueva ese archivo a otra carpeta."));
  return true;
}

void TConversionBD::Respaldar() {
  FCaller.MostrarAnimacionAvance(QStringLiteral("Respaldando..."));
  FProc.Respaldar(FCaller, FRutas.Origen, FRespaldos, ExtractFileName(FRutas.Respaldo), FRutas.Nombre, FRutaGbak,
                  FAcceso.Usuario, FAcceso.Clave, FRutas.EsConfig, FAcceso.Servidor);
  FCaller.OcultarAnimacionAvance();
}

TCarpetaNueva TConversionBD::Restaurar() {
  TCarpetaNueva nueva(*FCarpetas, FRutas);
  FCaller.MostrarAnimacionAvance(QStringLiteral("Restaurando..."));
  nueva.Fijar();
  try {
    FProc.RestaurarRespaldoEnFB30(FCaller, FRutas.Respaldo, nueva.Archivo(), FRutas.Nombre, FRutas.EsConfig);
  } catch (const TqovExceptionGbak& restauracion) {
    nueva.Descartar();
    // A structure that Firebird 3.0 refuses raises the check's own error; otherwise the restore's stands,
    // followed by the reason when the check could not run.
    try {
      FProc.ValidarEstructura(FCaller, FRutas.Origen, FRutas.Nombre, FRutaGbak, FAcceso.Usuario, FAcceso.Clave,
                              FAcceso.Servidor);
    } catch (const TqovExceptionGbak& validacion) {
      throw TqovExceptionGbak(restauracion.Message() + QStringLiteral("\n\r") + validacion.Message());
    }
    throw;
  } catch (...) {
    nueva.Descartar();
    throw;
  }
  nueva.Soltar();
  FCaller.OcultarAnimacionAvance();
  return nueva;
}

void TConversionBD::PrepararCambio(const TCarpetaNueva& ANueva, TVigilanciaBD& AVigilancia) {
  // The suite's server must open the new database as it opened the old one, and nobody else more.
  const std::optional<struct stat> anterior = FCarpetas->BD.Stat(FRutas.Archivo);
  const int nueva = ANueva.Carpeta().OpenRegularFile(FRutas.Archivo);
  const mode_t modo = anterior ? anterior->st_mode & 07777 : 0;
  const bool dado = anterior && nueva >= 0 && ApplyAccess(nueva, {anterior->st_uid, anterior->st_gid, modo, modo});
  if (nueva >= 0) close(nueva);
  if (!dado)
    throw TqovExceptionOperacionesArchivo(QStringLiteral(
        "Ocurrió un error al dar a la base de datos con formato ODS 12.0 el dueño y los permisos de la anterior."));
  AVigilancia.Revisar();
  FArchivo = FRutas.EsConfig ? AsegurarCarpeta(FArchivoRaiz, CarpetaSistema, FAccesoCarpetas,
                                               QStringLiteral("Ocurrió un error al crear la carpeta en donde se va a "
                                                              "archivar la base de datos anterior."))
                             : FArchivoRaiz;
  TqovFirebirdProc::EscribirLeame(FArchivoRaiz, FAccesoCarpetas);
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
  TCarpetaNueva nueva = Restaurar();
  FbHeaderCounters esperados;
  try {
    PrepararCambio(nueva, vigilancia);
    esperados = vigilancia.Soltar();
  } catch (...) {
    nueva.Descartar();  // the converted file lacks what others did: it is of no use
    throw;
  }
  CambiarBD(FCaller, *FCarpetas, FArchivo, FRutas, nueva, FOrigen, esperados, FAccesoCarpetas);
  // Said only now: the change may still stop the conversion.
  FCaller.Log(FRutas.EsConfig ? QStringLiteral("Conversión de base de datos Config exitosa.")
                              : QStringLiteral("Conversión de empresa ") + FRutas.Nombre + QStringLiteral(" exitosa."));
}
