#include "platform/os/FileReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/os/FileAccess.h"
#include "platform/os/Paths.h"

namespace {

QString Razon(int AError) { return QString::fromLocal8Bit(std::strerror(AError)); }

// The access of what is at the file's name when it is a regular file this process may write; nothing when
// nothing is there, or what is there is no regular file that may be replaced all the same. Raises otherwise.
std::optional<FileAccess> AccesoReemplazado(const QString& APath, bool AReemplazaCualquiera) {
  const QByteArray ruta = QFile::encodeName(APath);
  struct stat datos {};
  if (lstat(ruta.constData(), &datos) != 0) {
    if (errno == ENOENT) return std::nullopt;
    throw EFileWriteError(APath, Razon(errno));
  }
  if (S_ISDIR(datos.st_mode)) throw EFileWriteError(APath, Razon(EISDIR));
  if (!S_ISREG(datos.st_mode)) {
    if (AReemplazaCualquiera) return std::nullopt;
    throw EFileWriteError(APath, S_ISLNK(datos.st_mode)
                                     ? QStringLiteral("Es un enlace simbólico, que no se sigue ni se reemplaza.")
                                     : QStringLiteral("No es un archivo regular, y no se reemplaza."));
  }
  if (faccessat(AT_FDCWD, ruta.constData(), W_OK, AT_EACCESS) != 0) throw EFileWriteError(APath, Razon(errno));
  const mode_t modo = datos.st_mode & 07777;
  return FileAccess{datos.st_uid, datos.st_gid, modo, modo};
}

}  // namespace

EFileWriteError::EFileWriteError(const QString& APath, const QString& AReason)
    : EFileError(QStringLiteral("No se puede escribir el archivo \"%1\". %2").arg(APath, AReason)), FReason(AReason) {}

// The new content is closed to everybody but its owner until it has the replaced file's access.
TFileReplacement::TFileReplacement(const QString& APath, const TReplacementOptions& AOptions)
    : FPath(APath), FReemplazaCualquiera(AOptions.ReplaceNonRegular) {
  const std::optional<FileAccess> acceso = AccesoReemplazado(FPath, FReemplazaCualquiera);
  const bool nombreDado = !AOptions.TemporaryName.isEmpty();
  for (int intento = 1; FDescriptor < 0; ++intento) {
    const QString temporal = nombreDado ? AOptions.TemporaryName : FPath + UnfinishedWriteMark + RandomSuffix();
    FDescriptor = open(QFile::encodeName(temporal).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                       acceso ? 0600 : AOptions.NewFileMode);
    if (FDescriptor >= 0)
      FTemporal = temporal;
    else if (errno != EEXIST || nombreDado || intento == 100)
      throw EFileWriteError(FPath, Razon(errno));
  }
  if (acceso && !ApplyAccess(FDescriptor, *acceso)) Fallar(Razon(errno));
}

TFileReplacement::~TFileReplacement() {
  if (FDescriptor >= 0) close(FDescriptor);
  if (!FTemporal.isEmpty()) unlink(QFile::encodeName(FTemporal).constData());
}

void TFileReplacement::Write(const QByteArray& AContents) {
  for (qsizetype hecho = 0; hecho < AContents.size();) {
    const ssize_t paso =
        write(FDescriptor, AContents.constData() + hecho, static_cast<size_t>(AContents.size() - hecho));
    if (paso < 0 && errno != EINTR) Fallar(Razon(errno));
    if (paso > 0) hecho += paso;
  }
}

void TFileReplacement::Commit() {
  if (fsync(FDescriptor) != 0) Fallar(Razon(errno));
  if (close(std::exchange(FDescriptor, -1)) != 0) Fallar(Razon(errno));
  try {
    AccesoReemplazado(FPath, FReemplazaCualquiera);  // what was put there meanwhile
  } catch (const EFileWriteError& e) {
    Fallar(e.Reason());
  }
  if (rename(QFile::encodeName(FTemporal).constData(), QFile::encodeName(FPath).constData()) != 0) Fallar(Razon(errno));
  FTemporal.clear();
  // The file is in its place: a folder that cannot be flushed now changes nothing of that.
  SyncToDisk(ExtractFileDir(FPath));
}

void TFileReplacement::Fallar(const QString& ARazon) {
  if (FDescriptor >= 0) close(std::exchange(FDescriptor, -1));
  if (!FTemporal.isEmpty()) unlink(QFile::encodeName(std::exchange(FTemporal, QString())).constData());
  throw EFileWriteError(FPath, ARazon);
}

void ReplaceFile(const QString& APath, const QByteArray& AContents, const TReplacementOptions& AOptions) {
  TFileReplacement reemplazo(APath, AOptions);
  reemplazo.Write(AContents);
  reemplazo.Commit();
}
