#include "platform/os/PrivateFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>

#include "platform/os/Paths.h"
#include "platform/rtl/Exception.h"

namespace {

QString SystemError(int AError) { return QString::fromLocal8Bit(std::strerror(AError)); }

// Removes the regular files and links inside the folder open at ADescriptor; anything else stays.
void EmptyFolder(int ADescriptor) {
  const int listing = dup(ADescriptor);
  DIR* folder = listing >= 0 ? fdopendir(listing) : nullptr;
  if (folder == nullptr) {
    if (listing >= 0) close(listing);
    return;
  }
  rewinddir(folder);
  while (const dirent* entry = readdir(folder)) {
    struct stat data {};
    if (fstatat(ADescriptor, entry->d_name, &data, AT_SYMLINK_NOFOLLOW) == 0 &&
        (S_ISREG(data.st_mode) || S_ISLNK(data.st_mode)))
      unlinkat(ADescriptor, entry->d_name, 0);
  }
  closedir(folder);
}

}  // namespace

PrivateFolder::PrivateFolder(const QString& AParent, const QString& APrefix, const FileAccess& AAccess)
    : FPath(CreatePrivateDir(AParent, APrefix)) {
  int error = errno;
  if (!FPath.isEmpty()) {
    FDescriptor = open(QFile::encodeName(FPath).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat data {};
    // Still the folder this process made, and now with the access.
    if (FDescriptor >= 0 && fstat(FDescriptor, &data) == 0 && data.st_uid == geteuid() &&
        ApplyAccess(FDescriptor, AAccess))
      return;
    error = errno;
    if (FDescriptor >= 0) close(FDescriptor);
    rmdir(QFile::encodeName(FPath).constData());
  }
  throw EFileError(QStringLiteral("No se puede crear una carpeta en \"%1\". %2").arg(AParent, SystemError(error)));
}

PrivateFolder::~PrivateFolder() {
  EmptyFolder(FDescriptor);
  close(FDescriptor);
  rmdir(QFile::encodeName(FPath).constData());
}

QString PrivateFolder::FilePath(const QString& AName) const { return JoinPath(FPath, AName); }

int PrivateFolder::OpenFile(const QString& AName) const {
  const int descriptor =
      openat(FDescriptor, QFile::encodeName(AName).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  const int error = errno;
  if (descriptor < 0 && error == ENOENT) return -1;
  if (descriptor < 0 && error != ELOOP)
    throw EFileError(
        QStringLiteral("No se puede abrir el archivo \"%1\". %2").arg(FilePath(AName), SystemError(error)));
  struct stat data {};
  if (descriptor >= 0 && fstat(descriptor, &data) == 0 && S_ISREG(data.st_mode) && data.st_nlink == 1)
    return descriptor;
  if (descriptor >= 0) close(descriptor);
  throw EFileError(QStringLiteral("El archivo \"%1\" no es un archivo regular con un solo nombre (es un enlace "
                                  "simbólico, un enlace físico u otro tipo de archivo): no se sigue ni se toca.")
                       .arg(FilePath(AName)));
}

QByteArray PrivateFolder::Read(const QString& AName) const {
  const int descriptor = OpenFile(AName);
  if (descriptor < 0) return {};
  QFile file;
  file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
  const QByteArray contents = file.readAll();
  if (file.error() != QFileDevice::NoError)
    throw EFileError(QStringLiteral("No se puede leer el archivo \"%1\". %2").arg(FilePath(AName), file.errorString()));
  return contents;
}

qint64 PrivateFolder::Size(const QString& AName) const {
  const int descriptor = OpenFile(AName);
  if (descriptor < 0) return -1;
  struct stat data {};
  const bool known = fstat(descriptor, &data) == 0;
  close(descriptor);
  return known ? data.st_size : -1;
}

void PrivateFolder::MoveOut(const QString& AName, const QString& ATo, const FileAccess& AAccess) const {
  const int descriptor = OpenFile(AName);
  if (descriptor < 0)
    throw EFileError(QStringLiteral("No se puede mover el archivo \"%1\" a \"%2\". %3")
                         .arg(FilePath(AName), ATo, SystemError(ENOENT)));
  const bool given = ApplyAccess(descriptor, AAccess);
  const bool flushed = given && fsync(descriptor) == 0;
  const int error = errno;
  close(descriptor);
  if (!given)
    throw EFileError(QStringLiteral("No se pueden dar al archivo \"%1\" el dueño y los permisos de su base de datos.")
                         .arg(FilePath(AName)));
  if (!flushed)
    throw EFileError(
        QStringLiteral("No se puede guardar en disco el archivo \"%1\". %2").arg(FilePath(AName), SystemError(error)));
  if (renameat(FDescriptor, QFile::encodeName(AName).constData(), AT_FDCWD, QFile::encodeName(ATo).constData()) != 0)
    throw EFileError(QStringLiteral("No se puede mover el archivo \"%1\" a \"%2\". %3")
                         .arg(FilePath(AName), ATo, SystemError(errno)));
  // The move is made: a folder that cannot be flushed now changes nothing of that.
  SyncToDisk(ExtractFileDir(ATo));
}

void PrivateFolder::RemoveLeftovers(const QString& AParent, const QString& APrefix) {
  const QRegularExpression leftover(QLatin1Char('^') + QRegularExpression::escape(APrefix) +
                                    QStringLiteral("[A-Za-z0-9]{6}$"));
  for (const QString& name :
       QDir(AParent).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
    if (!leftover.match(name).hasMatch()) continue;
    const QString path = JoinPath(AParent, name);
    const QByteArray encoded = QFile::encodeName(path);
    const int descriptor = open(encoded.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor >= 0) {
      EmptyFolder(descriptor);
      close(descriptor);
      rmdir(encoded.constData());
    } else if (IsSymLink(path)) {
      unlink(encoded.constData());
    }
  }
}
