#include "core/engine/CambioBD.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include "core/engine/ExcepcionesConverBD.h"
#include "core/engine/FirebirdProc.h"
#include "core/engine/RegistroCambio.h"

std::function<void(const QString& APaso)> AntesDelPaso;

namespace {

// Right after the watch detaches, the server is closing the old database: the lock is tried for a while.
constexpr int IntentosBloqueo = 50;
constexpr int IntervaloBloqueoMs = 100;

const QString MarcaCarpetaNueva = QStringLiteral(".conversion.");

const QString ErrorRenombrar =
    QStringLiteral("Ocurrió un error al renombrar el la base de datos con formato ODS 12.0.");

void Paso(const QString& APaso) {
  if (AntesDelPaso) AntesDelPaso(APaso);
}

// Whether ACarpeta is a folder of CrearCarpetaNueva for ARutas: beside the database, named after it, this
// process's own and closed to everybody else, so that nothing in it was put there by anyone else.
bool EsCarpetaNueva(const TRutasConversion& ARutas, const QString& ACarpeta) {
  static const QString patron = QStringLiteral("^%1[A-Za-z0-9]{6}$");
  const QRegularExpression nombre(patron.arg(QRegularExpression::escape(ARutas.Nombre + MarcaCarpetaNueva)));
  struct stat datos {};
  return ExtractFileDir(ACarpeta) == ExtractFileDir(ARutas.Origen) &&
         nombre.match(ExtractFileName(ACarpeta)).hasMatch() &&
         lstat(QFile::encodeName(ACarpeta).constData(), &datos) == 0 && S_ISDIR(datos.st_mode) &&
         datos.st_uid == geteuid() && (datos.st_mode & 07777) == 0700;
}

// A record that does not match the files of the data folder: nothing is done by it.
TqovExceptionOperacionesArchivo RegistroAjeno(const TRutasConversion& ARutas) {
  return TqovExceptionOperacionesArchivo(
      QStringLiteral("El registro '") + ARutas.Registro + QStringLiteral("' de una conversión anterior de ") +
      ARutas.LaBase +
      QStringLiteral(" no corresponde a los archivos que hay en la carpeta de datos; revise esos archivos y quite el "
                     "registro antes de volver a convertir."));
}

// The file that the record names as pending, when it is where a conversion of ARutas puts it.
QString PendienteDe(const TRutasConversion& ARutas, const TRegistroCambio& ARegistro) {
  if (ExtractFileName(ARegistro.Pendiente) != ARutas.Nombre + QStringLiteral(".fdb") ||
      !EsCarpetaNueva(ARutas, ExtractFileDir(ARegistro.Pendiente)))
    throw RegistroAjeno(ARutas);
  return ARegistro.Pendiente;
}

// Removes the pending file (unless AConArchivo is false), its folder once empty, and the record: the change is
// over.
void Limpiar(const TRutasConversion& ARutas, const QString& APendiente, bool AConArchivo = true) {
  Paso(QStringLiteral("limpieza"));
  if (AConArchivo) DeleteFileOrRaise(APendiente);
  QDir().rmdir(ExtractFileDir(APendiente));
  DeleteFileOrRaise(ARutas.Registro);
  SyncToDisk(ExtractFileDir(ARutas.Origen));
  SyncToDisk(ARutas.CarpetaArchivo);
}

// The old file, pending in the data folder, goes into the archive: a second name there (a copy on another file
// system) before its name in the data folder goes. An archived file that a stopped run finished already is
// taken when it is the same file or holds the same.
void Archivar(const TRutasConversion& ARutas, const QString& APendiente) {
  Paso(QStringLiteral("archivo"));
  const bool archivada = PathTaken(ARutas.Archivada) &&
                         (SameFile(ARutas.Archivada, APendiente) || SameContent(ARutas.Archivada, APendiente));
  if (!archivada && !KeepCopyNoReplace(APendiente, ARutas.Archivada))
    throw TqovExceptionOperacionesArchivo(
        QStringLiteral(
            "Ocurrió un error al archivar la base de datos actual.\n\rLa base de datos anterior quedó en '") +
        APendiente + QStringLiteral("'; se terminará de archivar en la siguiente conversión."));
  Limpiar(ARutas, APendiente);
}

// Puts the old file back under the database's name in one step, when the converted file, which has that name,
// shows no use of anybody: nobody holds it and its counters are those it had before it took the name. The
// converted file, back under the pending name, goes.
void Regresar(const TRutasConversion& ARutas, const TRegistroCambio& ARegistro, const QString& APendiente) {
  FbDatabaseFile nueva;
  const bool sinUso =
      nueva.Lock(ARutas.Origen) && nueva.Id() == ARegistro.Nueva && nueva.Counters() == ARegistro.ContadoresNueva;
  if (!sinUso)
    throw TqovExceptionOperacionesArchivo(
        QStringLiteral("Otro usuario usó la base de datos anterior de ") + ARutas.LaBase +
        QStringLiteral(" después de que se respaldó, y también se usó la convertida: la anterior, con sus cambios, "
                       "está en '") +
        APendiente + QStringLiteral("'; la convertida, con los suyos, está en '") + ARutas.Origen +
        QStringLiteral("'. Ninguna se reemplazó: revise las dos antes de volver a usar la base de datos."));
  Paso(QStringLiteral("regreso"));
  if (!ExchangeFiles(APendiente, ARutas.Origen))
    throw TqovExceptionOperacionesArchivo(
        QStringLiteral("Otro usuario usó la base de datos después de que se respaldó y no fue posible regresarla a su "
                       "lugar: la base de datos anterior está en '") +
        APendiente + QStringLiteral("'. Regrese ese archivo a '") + ARutas.Origen +
        QStringLiteral("' antes de volver a usar la base de datos."));
  nueva.Release();
  Limpiar(ARutas, APendiente);
}

}  // namespace

QString CrearCarpetaNueva(const TRutasConversion& ARutas) {
  return CreatePrivateDir(ExtractFileDir(ARutas.Origen), ARutas.Nombre + MarcaCarpetaNueva);
}

void QuitarCarpetasSobrantes(const TRutasConversion& ARutas) {
  const QString carpeta = ExtractFileDir(ARutas.Origen);
  for (const QString& nombre : QDir(carpeta).entryList({ARutas.Nombre + MarcaCarpetaNueva + QLatin1Char('*')},
                                                       QDir::Dirs | QDir::Hidden | QDir::System)) {
    const QString sobrante = JoinPath(carpeta, nombre);
    if (!EsCarpetaNueva(ARutas, sobrante)) continue;
    for (const QString& archivo : QDir(sobrante).entryList(QDir::Files | QDir::Hidden | QDir::System))
      if (IsRegularFile(JoinPath(sobrante, archivo))) QFile::remove(JoinPath(sobrante, archivo));
    QDir().rmdir(sobrante);
  }
}

void CambiarBD(IqovFirebirdProcCaller& ACaller, const TRutasConversion& ARutas, const QString& ANueva,
               const FileId& AOrigen, const FbHeaderCounters& AEsperados, const FileAccess& AAcceso) {
  Paso(QStringLiteral("bloqueo"));
  const auto descartar = [&ANueva] { DeleteTree(ExtractFileDir(ANueva)); };
  FbDatabaseFile anterior;
  bool bloqueada = anterior.Lock(ARutas.Origen);
  for (int intento = 1; !bloqueada && intento < IntentosBloqueo; ++intento) {
    ACaller.ProcessMessages();
    QThread::msleep(IntervaloBloqueoMs);
    bloqueada = anterior.Lock(ARutas.Origen);
  }
  // Somebody still holds the old database, or used it after the watch's last check.
  if (!bloqueada || anterior.Id() != AOrigen || anterior.Counters() != AEsperados) {
    descartar();
    throw TqovExceptionBDUsuariosConectados(MensajeUsoTrasRespaldo);
  }
  TRegistroCambio registro;
  {
    FbDatabaseFile nueva;
    if (!SyncToDisk(ANueva) || !nueva.Lock(ANueva)) {
      descartar();
      throw TqovExceptionOperacionesArchivo(ErrorRenombrar);
    }
    registro = {anterior.Id(), nueva.Id(), ANueva, AEsperados, nueva.Counters()};
  }
  Paso(QStringLiteral("registro"));
  try {
    registro.Escribir(ARutas.Registro, AAcceso);
  } catch (const Exception&) {
    descartar();
    throw;
  }
  Paso(QStringLiteral("intercambio"));
  if (!ExchangeFiles(ANueva, ARutas.Origen)) {
    QFile::remove(ARutas.Registro);
    descartar();
    throw TqovExceptionOperacionesArchivo(ErrorRenombrar);
  }
  // An engine that honours the lock has not opened the old file since; one that does not would have moved
  // its counters.
  if (anterior.Counters() != AEsperados) {
    anterior.Release();
    Regresar(ARutas, registro, ANueva);
    throw TqovExceptionBDUsuariosConectados(MensajeUsoTrasRespaldo);
  }
  Archivar(ARutas, ANueva);
}

TCambioPendiente CompletarCambioPendiente(IqovFirebirdProcCaller& ACaller, const TRutasConversion& ARutas) {
  if (!PathTaken(ARutas.Registro)) return TCambioPendiente::Ninguno;
  TRegistroCambio registro;
  try {
    registro = TRegistroCambio::Leer(ARutas.Registro);
  } catch (const EFileError& e) {
    throw TqovExceptionOperacionesArchivo(e.Message());
  }
  const QString pendiente = PendienteDe(ARutas, registro);
  const std::optional<FileId> origen = RegularFileId(ARutas.Origen);
  const std::optional<FileId> enPendiente = RegularFileId(pendiente);
  if (origen == registro.Anterior) {
    // Stopped before the converted file took the name, or after the old one took it back: the converted file,
    // if still there, is of no use.
    Limpiar(ARutas, pendiente, enPendiente == registro.Nueva);
    ACaller.Log(QStringLiteral("Una conversión anterior de ") + ARutas.LaBase +
                QStringLiteral(" se interrumpió antes de poner la base de datos convertida en su lugar; la base de "
                               "datos original sigue en '") +
                ARutas.Origen + QStringLiteral("' y se vuelve a convertir."));
    return TCambioPendiente::SinConvertir;
  }
  if (origen == registro.Nueva && enPendiente == registro.Anterior) {
    FbDatabaseFile anterior;
    if (!anterior.Lock(pendiente))
      throw TqovExceptionOperacionesArchivo(
          QStringLiteral("La base de datos anterior de ") + ARutas.LaBase + QStringLiteral(", que está en '") +
          pendiente + QStringLiteral("', está en uso; la conversión se terminará de revisar cuando nadie la use."));
    if (anterior.Counters() != registro.ContadoresAnterior) {
      anterior.Release();
      Regresar(ARutas, registro, pendiente);
      ACaller.Log(QStringLiteral("Otro usuario usó la base de datos anterior de ") + ARutas.LaBase +
                  QStringLiteral(" después de que se respaldó; se regresó a su lugar, '") + ARutas.Origen +
                  QStringLiteral("', y la conversión se debe repetir sin usuarios conectados."));
      return TCambioPendiente::SinConvertir;
    }
    Archivar(ARutas, pendiente);
  } else if (!(origen == registro.Nueva && !enPendiente && IsRegularFile(ARutas.Archivada))) {
    throw RegistroAjeno(ARutas);
  } else {
    DeleteFileOrRaise(ARutas.Registro);  // archived already: only the record was left
  }
  ACaller.Log(QStringLiteral("Una conversión anterior de ") + ARutas.LaBase +
              QStringLiteral(" se interrumpió después de poner la base de datos convertida en su lugar; la base de "
                             "datos anterior se terminó de archivar en '") +
              ARutas.Archivada + QStringLiteral("'."));
  return TCambioPendiente::Convertida;
}
