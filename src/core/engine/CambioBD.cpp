#include "core/engine/CambioBD.h"

#include <sys/stat.h>
#include <unistd.h>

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

// What the steps of a change work on: the database's folders, its archive folder and its names.
struct TCambio {
  const TCarpetasBD& Carpetas;
  const FolderHandle& Archivo;
  const TRutasConversion& Rutas;
};

// The names of the folders of TCarpetaNueva for the database ANombre.
QRegularExpression NombresCarpetaNueva(const QString& ANombre) {
  return QRegularExpression(
      QStringLiteral("^%1[A-Za-z0-9]{6}$").arg(QRegularExpression::escape(ANombre + MarcaCarpetaNueva)));
}

// The folder AName of the database's folder when it is one of TCarpetaNueva: a folder itself, this process's own
// and closed to everybody else, so that nothing in it was put there by anyone else.
std::optional<FolderHandle> CarpetaNuevaExistente(const FolderHandle& ABD, const QString& AName) {
  std::optional<FolderHandle> carpeta = ABD.RealFolder(AName);
  struct stat datos {};
  if (!carpeta || fstat(carpeta->Descriptor(), &datos) != 0 || datos.st_uid != geteuid() ||
      (datos.st_mode & 07777) != 0700)
    return std::nullopt;
  return carpeta;
}

// Removes such a folder with the regular files in it, as far as it can: a restored file of no use, or the old file's
// second name once archived. A folder holding anything else stays.
void QuitarCarpeta(const FolderHandle& ABD, const FolderHandle& ACarpeta) {
  ACarpeta.SetAppendOnly(false);
  for (const QString& nombre : ACarpeta.Names([](const QString&) { return true; })) {
    try {
      if (ACarpeta.RegularFile(nombre)) ACarpeta.RemoveFile(nombre);
    } catch (const EFileError&) {
      // It stays, and so does the folder; the next run tries again.
    }
  }
  ABD.RemoveFolder(ACarpeta.Name());
}

// Removes what stopped conversions of the database left and nobody uses: the folders of TCarpetaNueva that no
// running conversion holds.
void QuitarSobrantes(const TCarpetasBD& ACarpetas, const TRutasConversion& ARutas) {
  const QRegularExpression nombres = NombresCarpetaNueva(ARutas.Nombre);
  for (const QString& nombre :
       ACarpetas.BD.Names([&nombres](const QString& ANombre) { return nombres.match(ANombre).hasMatch(); })) {
    const std::optional<FolderHandle> carpeta = CarpetaNuevaExistente(ACarpetas.BD, nombre);
    if (!carpeta) continue;
    const std::optional<FolderLock> libre = FolderLock::TryLock(*carpeta);
    if (libre) QuitarCarpeta(ACarpetas.BD, *carpeta);
  }
}

// A record that does not match the files of the data folder: nothing is done by it.
TqovExceptionBDRechazada RegistroAjeno(const TRutasConversion& ARutas) {
  return TqovExceptionBDRechazada(
      QStringLiteral("El registro '") + ARutas.Registro + QStringLiteral("' de una conversión anterior de ") +
      ARutas.LaBase +
      QStringLiteral(" no corresponde a los archivos que hay en la carpeta de datos; revise esos archivos y quite el "
                     "registro antes de volver a convertir."));
}

// A record that cannot be read, and what the operator can do: nothing is done by it.
TqovExceptionBDRechazada RegistroIlegible(const TRutasConversion& ARutas, const QString& ARazon) {
  return TqovExceptionBDRechazada(
      QStringLiteral("El registro '") + ARutas.Registro + QStringLiteral("' de una conversión anterior de ") +
      ARutas.LaBase + QStringLiteral(" no se puede leer: ") + ARazon +
      QStringLiteral("\n\rSin él no se sabe si la conversión se interrumpió antes o después de poner la base de datos "
                     "convertida en su lugar. Revise la base de datos '") +
      ARutas.Origen + QStringLiteral("' y la que haya en una carpeta '") + ARutas.Nombre + MarcaCarpetaNueva +
      QStringLiteral("…' junto a ella (la anterior es la que no tiene la estructura ODS 12): deje la anterior en '") +
      ARutas.Origen +
      QStringLiteral("', guarde la otra fuera de la carpeta de datos, quite el registro y vuelva a convertir."));
}

// The name of the folder of TCarpetaNueva that the record names, when it names the converted file in one.
QString CarpetaDelRegistro(const TRutasConversion& ARutas, const TRegistroCambio& ARegistro) {
  const QString carpeta = ExtractFileName(ExtractFileDir(ARegistro.Pendiente));
  if (ExtractFileName(ARegistro.Pendiente) != ARutas.Archivo ||
      !NombresCarpetaNueva(ARutas.Nombre).match(carpeta).hasMatch())
    throw RegistroAjeno(ARutas);
  return carpeta;
}

// The change is over: the old file's second name in the folder the conversion made (unless AConArchivo is false),
// that folder and the record go, in this order. A run stopped between any two of them is finished by the next.
void Limpiar(const TCambio& ACambio, const FolderHandle* ACarpeta, bool AConArchivo = true) {
  Paso(QStringLiteral("limpieza"));
  if (ACarpeta && AConArchivo) ACarpeta->RemoveFile(ACambio.Rutas.Archivo);
  Paso(QStringLiteral("limpieza-carpeta"));
  if (ACarpeta) ACambio.Carpetas.BD.RemoveFolder(ACarpeta->Name());
  Paso(QStringLiteral("limpieza-registro"));
  ACambio.Archivo.RemoveFile(ACambio.Rutas.NombreRegistro);
  ACambio.Carpetas.BD.Sync();
  ACambio.Archivo.Sync();
}

// The old file, pending in the folder ACarpeta, goes into the archive: a second name there (a copy on another file
// system) before its name in the data folder goes. An archived file that a stopped run finished already is taken
// when it is the same file or holds the same.
void Archivar(const TCambio& ACambio, const FolderHandle& ACarpeta) {
  Paso(QStringLiteral("archivo"));
  const QString& archivo = ACambio.Rutas.Archivo;
  const std::optional<FileId> archivada = ACambio.Archivo.RegularFile(archivo);
  const bool tomada = archivada && (archivada == ACarpeta.RegularFile(archivo) ||
                                    SameContent(ACambio.Archivo, archivo, ACarpeta, archivo));
  if (!tomada && !KeepCopyNoReplace(ACarpeta, archivo, ACambio.Archivo, archivo))
    throw TqovExceptionOperacionesArchivo(
        QStringLiteral(
            "Ocurrió un error al archivar la base de datos actual.\n\rLa base de datos anterior quedó en '") +
        ACarpeta.FilePath(archivo) + QStringLiteral("'; se terminará de archivar en la siguiente conversión."));
  Limpiar(ACambio, &ACarpeta);
}

// Puts the old file, pending in ACarpeta, back under the database's name in one step, when the converted file, which
// has that name, shows no use of anybody: nobody holds it and its counters are those it had before it took the name.
// The converted file, back under the pending name, goes.
void Regresar(const TCambio& ACambio, const TRegistroCambio& ARegistro, const FolderHandle& ACarpeta) {
  const TRutasConversion& rutas = ACambio.Rutas;
  const QString pendiente = ACarpeta.FilePath(rutas.Archivo);
  FbDatabaseFile nueva;
  const bool sinUso = nueva.Lock(ACambio.Carpetas.BD, rutas.Archivo) && nueva.Id().Inode == ARegistro.Nueva &&
                      nueva.Counters() == ARegistro.ContadoresNueva;
  if (!sinUso)
    throw TqovExceptionBDRechazada(
        QStringLiteral("Otro usuario usó la base de datos anterior de ") + rutas.LaBase +
        QStringLiteral(" después de que se respaldó, y también se usó la convertida: la anterior, con sus cambios, "
                       "está en '") +
        pendiente + QStringLiteral("'; la convertida, con los suyos, está en '") + rutas.Origen +
        QStringLiteral("'. Ninguna se reemplazó: revise las dos antes de volver a usar la base de datos."));
  Paso(QStringLiteral("regreso"));
  if (!ExchangeNames(ACarpeta, rutas.Archivo, ACambio.Carpetas.BD, rutas.Archivo))
    throw TqovExceptionOperacionesArchivo(
        QStringLiteral("Otro usuario usó la base de datos después de que se respaldó y no fue posible regresarla a su "
                       "lugar: la base de datos anterior está en '") +
        pendiente + QStringLiteral("'. Regrese ese archivo a '") + rutas.Origen +
        QStringLiteral("' antes de volver a usar la base de datos."));
  nueva.Release();
  Limpiar(ACambio, &ACarpeta);
}

// The file's inode, when there is one.
std::optional<ino_t> Inodo(const std::optional<FileId>& AArchivo) {
  if (!AArchivo) return std::nullopt;
  return AArchivo->Inode;
}

}  // namespace

FolderLock BloquearDatos(const TCarpetasBD& ACarpetas) {
  return FolderLock(ACarpetas.Datos, [] { Paso(QStringLiteral("espera")); });
}

TCarpetaNueva::TCarpetaNueva(const TCarpetasBD& ACarpetas, const TRutasConversion& ARutas)
    : FBD(ACarpetas.BD), FArchivo(ARutas.Archivo) {
  // Made and locked under the data folder's lock: no run that looks for what stopped ones left takes it meanwhile.
  const FolderLock datos = BloquearDatos(ACarpetas);
  try {
    FCarpeta = ACarpetas.BD.MakePrivateFolder(ARutas.Nombre + MarcaCarpetaNueva);
    FBloqueo.emplace(FCarpeta);
  } catch (const EFileError&) {
    throw TqovExceptionOperacionesArchivo(QStringLiteral(
        "Ocurrió un error al crear la carpeta en donde se restaura la base de datos con formato ODS 12.0."));
  }
}

TCarpetaNueva::~TCarpetaNueva() { Soltar(); }

void TCarpetaNueva::Fijar() { FFijada = FCarpeta.SetAppendOnly(true); }

void TCarpetaNueva::Soltar() {
  if (FFijada) FCarpeta.SetAppendOnly(false);
  FFijada = false;
}

void TCarpetaNueva::Descartar() {
  Soltar();
  QuitarCarpeta(FBD, FCarpeta);
}

void CambiarBD(IqovFirebirdProcCaller& ACaller, const TCarpetasBD& ACarpetas, const FolderHandle& AArchivo,
               const TRutasConversion& ARutas, TCarpetaNueva& ANueva, const FileId& AOrigen,
               const FbHeaderCounters& AEsperados, const FileAccess& AAcceso) {
  const FolderLock bloqueo = BloquearDatos(ACarpetas);
  const TCambio cambio{ACarpetas, AArchivo, ARutas};
  Paso(QStringLiteral("bloqueo"));
  FbDatabaseFile anterior;
  bool bloqueada = anterior.Lock(ACarpetas.BD, ARutas.Archivo);
  for (int intento = 1; !bloqueada && intento < IntentosBloqueo; ++intento) {
    ACaller.ProcessMessages();
    QThread::msleep(IntervaloBloqueoMs);
    bloqueada = anterior.Lock(ACarpetas.BD, ARutas.Archivo);
  }
  // Somebody still holds the old database, or used it after the watch's last check.
  if (!bloqueada || anterior.Id() != AOrigen || anterior.Counters() != AEsperados) {
    ANueva.Descartar();
    throw TqovExceptionBDUsuariosConectados(MensajeUsoTrasRespaldo);
  }
  TRegistroCambio registro;
  {
    FbDatabaseFile nueva;
    if (!ANueva.Carpeta().SyncFile(ARutas.Archivo) || !nueva.Lock(ANueva.Carpeta(), ARutas.Archivo)) {
      ANueva.Descartar();
      throw TqovExceptionOperacionesArchivo(ErrorRenombrar);
    }
    registro = {anterior.Id().Inode, nueva.Id().Inode, ANueva.Archivo(), AEsperados, nueva.Counters()};
  }
  Paso(QStringLiteral("registro"));
  try {
    registro.Escribir(AArchivo, ARutas.NombreRegistro, AAcceso, [] { Paso(QStringLiteral("registro-escrito")); });
  } catch (const Exception&) {
    ANueva.Descartar();
    throw;
  }
  Paso(QStringLiteral("intercambio"));
  if (!ExchangeNames(ANueva.Carpeta(), ARutas.Archivo, ACarpetas.BD, ARutas.Archivo)) {
    try {
      AArchivo.RemoveFile(ARutas.NombreRegistro);
    } catch (const EFileError&) {
      // A record left matches the files as they are: the next run removes it.
    }
    ANueva.Descartar();
    throw TqovExceptionOperacionesArchivo(ErrorRenombrar);
  }
  // An engine that honours the lock has not opened the old file since; one that does not would have moved
  // its counters.
  if (anterior.Counters() != AEsperados) {
    anterior.Release();
    Regresar(cambio, registro, ANueva.Carpeta());
    throw TqovExceptionBDUsuariosConectados(MensajeUsoTrasRespaldo);
  }
  Archivar(cambio, ANueva.Carpeta());
}

TCambioPendiente CompletarCambioBloqueado(IqovFirebirdProcCaller& ACaller, const TCarpetasBD& ACarpetas,
                                          const TRutasConversion& ARutas) {
  const std::optional<FolderHandle> archivo = ACarpetas.Archivo();
  if (archivo) RemoveUnfinishedWrites(*archivo, ARutas.NombreRegistro);
  if (!archivo || !archivo->Stat(ARutas.NombreRegistro)) {
    QuitarSobrantes(ACarpetas, ARutas);
    return TCambioPendiente::Ninguno;
  }
  const TCambio cambio{ACarpetas, *archivo, ARutas};
  TRegistroCambio registro;
  try {
    registro = TRegistroCambio::Leer(*archivo, ARutas.NombreRegistro);
  } catch (const EFileError& e) {
    throw RegistroIlegible(ARutas, e.Message());
  }
  const QString nombreCarpeta = CarpetaDelRegistro(ARutas, registro);
  const std::optional<FolderHandle> carpeta = CarpetaNuevaExistente(ACarpetas.BD, nombreCarpeta);
  // Something else at the folder's name was not made by the conversion: nothing in it is touched.
  if (!carpeta && ACarpetas.BD.Stat(nombreCarpeta)) throw RegistroAjeno(ARutas);
  const FolderHandle* enCarpeta = carpeta ? &*carpeta : nullptr;
  const std::optional<ino_t> origen = Inodo(ACarpetas.BD.RegularFile(ARutas.Archivo));
  const std::optional<ino_t> pendiente = carpeta ? Inodo(carpeta->RegularFile(ARutas.Archivo)) : std::nullopt;
  if (origen == registro.Anterior) {
    // Stopped before the converted file took the name, or after the old one took it back: the converted file,
    // if still there, is of no use.
    if (pendiente && pendiente != registro.Nueva) throw RegistroAjeno(ARutas);
    Limpiar(cambio, enCarpeta);
    ACaller.Log(QStringLiteral("Una conversión anterior de ") + ARutas.LaBase +
                QStringLiteral(" se interrumpió antes de poner la base de datos convertida en su lugar; la base de "
                               "datos original sigue en '") +
                ARutas.Origen + QStringLiteral("' y se vuelve a convertir."));
    QuitarSobrantes(ACarpetas, ARutas);
    return TCambioPendiente::SinConvertir;
  }
  if (origen == registro.Nueva && pendiente == registro.Anterior) {
    FbDatabaseFile anterior;
    if (!anterior.Lock(*carpeta, ARutas.Archivo))
      throw TqovExceptionBDRechazada(
          QStringLiteral("La base de datos anterior de ") + ARutas.LaBase + QStringLiteral(", que está en '") +
          carpeta->FilePath(ARutas.Archivo) +
          QStringLiteral("', está en uso; la conversión se terminará de revisar cuando nadie la use."));
    if (anterior.Counters() != registro.ContadoresAnterior) {
      anterior.Release();
      Regresar(cambio, registro, *carpeta);
      ACaller.Log(QStringLiteral("Otro usuario usó la base de datos anterior de ") + ARutas.LaBase +
                  QStringLiteral(" después de que se respaldó; se regresó a su lugar, '") + ARutas.Origen +
                  QStringLiteral("', y la conversión se debe repetir sin usuarios conectados."));
      QuitarSobrantes(ACarpetas, ARutas);
      return TCambioPendiente::SinConvertir;
    }
    Archivar(cambio, *carpeta);
  } else if (origen == registro.Nueva && !pendiente && archivo->RegularFile(ARutas.Archivo)) {
    // Archived already: what the clean-up had still to remove goes.
    Limpiar(cambio, enCarpeta, false);
  } else {
    throw RegistroAjeno(ARutas);
  }
  ACaller.Log(QStringLiteral("Una conversión anterior de ") + ARutas.LaBase +
              QStringLiteral(" se interrumpió después de poner la base de datos convertida en su lugar; la base de "
                             "datos anterior se terminó de archivar en '") +
              ARutas.Archivada + QStringLiteral("'."));
  QuitarSobrantes(ACarpetas, ARutas);
  return TCambioPendiente::Convertida;
}

TCambioPendiente CompletarCambioPendiente(IqovFirebirdProcCaller& ACaller, const TRutasConversion& ARutas) {
  const TCarpetasBD carpetas(ARutas);
  const FolderLock bloqueo = BloquearDatos(carpetas);
  return CompletarCambioBloqueado(ACaller, carpetas, ARutas);
}

QList<TRutasConversion> ConversionesPendientes(const QString& ARutaConexion, IqovFirebirdProcCaller& ACaller) {
  // A record, one whose writing was stopped, or a folder of a restore; the database's name comes first.
  static const QRegularExpression pendiente(QStringLiteral("^(.+)(%1(%2[A-Za-z0-9]{6})?|%3[A-Za-z0-9]{6})$")
                                                .arg(QRegularExpression::escape(ExtensionRegistro),
                                                     QRegularExpression::escape(UnfinishedWriteMark),
                                                     QRegularExpression::escape(MarcaCarpetaNueva)));
  const auto nombres = [](const std::optional<FolderHandle>& ACarpeta) {
    QStringList encontrados;
    if (ACarpeta)
      for (const QString& nombre :
           ACarpeta->Names([](const QString& ANombre) { return pendiente.match(ANombre).hasMatch(); }))
        encontrados << pendiente.match(nombre).captured(1);
    return encontrados;
  };
  QStringList empresas;
  QStringList config;
  try {
    const FolderHandle datos = FolderHandle::Open(ARutaConexion);
    const std::optional<FolderHandle> archivo = datos.Folder(CarpetaArchivoRaiz);
    empresas = nombres(datos) + nombres(archivo);
    config = nombres(datos.Folder(CarpetaSistema));
    if (archivo) config += nombres(archivo->Folder(CarpetaSistema));
  } catch (const ELinkNotFollowed& e) {
    ACaller.Log(e.Message());
    return {};
  } catch (const EFileError&) {
    return {};  // no data folder there: nothing was left in it
  }
  QList<TRutasConversion> pendientes;
  if (config.contains(QStringLiteral("Config")))
    pendientes << TRutasConversion(ARutaConexion, QStringLiteral("Config"), true);
  empresas.removeDuplicates();
  for (const QString& empresa : empresas) pendientes << TRutasConversion(ARutaConexion, empresa, false);
  return pendientes;
}
