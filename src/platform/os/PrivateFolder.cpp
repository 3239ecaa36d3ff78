/*
 * Makes a randomly named folder inside a held parent folder and applies the access; reads and the
 * move go through OpenFile, and the destructor empties and removes the folder. File operations
 * work relative to the held descriptors (openat, unlinkat, renameat) rather than path strings, so
 * a renamed or replaced path does not redirect them. FilePath only builds paths for other programs
 * and for error messages. OpenFile is the single gate: it returns a descriptor only for a regular
 * file with one link.
 */
#include "platform/os/PrivateFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>

#include "platform/os/Paths.h"
#include "platform/rtl/Exception.h"

namespace {

QString SystemError(int AError) { return QString::fromLocal8Bit(std::strerror(AError)); }

// Removes the regular files and links inside the folder; anything else stays.
void EmptyFolder(const FolderHandle& AFolder) {
  // The always-true filter lists every entry. unlinkat with flag 0 removes names but not folders,
  // so subfolders stay.
  for (const QString& name : AFolder.Names([](const QString&) { return true; })) {
    const std::optional<struct stat> data = AFolder.Stat(name);
    if (data && (S_ISREG(data->st_mode) || S_ISLNK(data->st_mode)))
      unlinkat(AFolder.Descriptor(), QFile::encodeName(name).constData(), 0);
  }
}

}  // namespace

PrivateFolder::PrivateFolder(const QString& AParent, const QString& APrefix, const FileAccess& AAccess)
    : PrivateFolder(FolderHandle::Open(AParent), APrefix, AAccess) {}

PrivateFolder::PrivateFolder(const FolderHandle& AParent, const QString& APrefix, const FileAccess& AAccess)
    : FParent(AParent), FFolder(AParent.MakePrivateFolder(APrefix)) {
  if (ApplyAccess(FFolder.Descriptor(), AAccess)) return;
  // errno is taken before RemoveFolder, whose own calls could overwrite it, so the message gives
  // the reason the access failed.
  const int error = errno;
  FParent.RemoveFolder(FFolder.Name());
  throw EFileError(
      QStringLiteral("No se puede crear una carpeta en \"%1\". %2").arg(AParent.Path(), SystemError(error)));
}

PrivateFolder::~PrivateFolder() {
  // The files and links go first, so the folder is as empty as this code can make it before
  // RemoveFolder is asked to remove it.
  EmptyFolder(FFolder);
  FParent.RemoveFolder(FFolder.Name());
}

QString PrivateFolder::FilePath(const QString& AName) const { return FFolder.FilePath(AName); }

int PrivateFolder::OpenFile(const QString& AName) const {
  const int descriptor = openat(FFolder.Descriptor(), QFile::encodeName(AName).constData(),
                                O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  // errno is kept at once, before close or building the message can change it. O_NONBLOCK lets a
  // FIFO open without waiting; the type check below then turns it away.
  const int error = errno;
  if (descriptor < 0 && error == ENOENT) return -1;
  // ELOOP, which O_NOFOLLOW gives for a link, falls through to the error naming a non-regular
  // file; other failures report the system's reason.
  if (descriptor < 0 && error != ELOOP)
    throw EFileError(
        QStringLiteral("No se puede abrir el archivo \"%1\". %2").arg(FilePath(AName), SystemError(error)));
  struct stat data {};
  // A file with st_nlink of 2 is another name of a file kept elsewhere, and is refused like a
  // link.
  if (descriptor >= 0 && fstat(descriptor, &data) == 0 && S_ISREG(data.st_mode) && data.st_nlink == 1)
    return descriptor;
  if (descriptor >= 0) close(descriptor);
  throw EFileError(QStringLiteral("El archivo \"%1\" no es un archivo regular con un solo nombre (es un enlace "
                                  "simbólico, un enlace físico u otro tipo de archivo): no se sigue ni se toca.")
                       .arg(FilePath(AName)));
}

QByteArray PrivateFolder::Read(const QString& AName) const {
  const int descriptor = OpenFile(AName);
  // A missing file and an empty file both give an empty array.
  if (descriptor < 0) return {};
  return ReadAndClose(descriptor, FilePath(AName));
}

qint64 PrivateFolder::Size(const QString& AName) const {
  const int descriptor = OpenFile(AName);
  if (descriptor < 0) return -1;
  struct stat data {};
  const bool known = fstat(descriptor, &data) == 0;
  close(descriptor);
  return known ? data.st_size : -1;
}

void PrivateFolder::MoveOut(const QString& AName, const FolderHandle& AToFolder, const QString& ATo,
                            const FileAccess& AAccess) const {
  const QString to = AToFolder.FilePath(ATo);
  const int descriptor = OpenFile(AName);
  if (descriptor < 0)
    throw EFileError(QStringLiteral("No se puede mover el archivo \"%1\" a \"%2\". %3")
                         .arg(FilePath(AName), to, SystemError(ENOENT)));
  // Access and fsync come before renameat, so the file appears under its final name already with
  // its owner, mode and content on disk. When ApplyAccess fails, fsync is skipped.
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
  // renameat works between the two held descriptors and replaces ATo in one step, so a reader of
  // ATo sees either the old file or the whole new one.
  if (renameat(FFolder.Descriptor(), QFile::encodeName(AName).constData(), AToFolder.Descriptor(),
               QFile::encodeName(ATo).constData()) != 0)
    throw EFileError(QStringLiteral("No se puede mover el archivo \"%1\" a \"%2\". %3")
                         .arg(FilePath(AName), to, SystemError(errno)));
  // The move is made: a folder that cannot be flushed now changes nothing of that.
  AToFolder.Sync();
}

void PrivateFolder::RemoveLeftovers(const FolderHandle& AParent, const QString& APrefix) {
  // The prefix is escaped. With prefix "tmp.", the name "tmp.aB3xY9" matches, while "tmpXaB3xY9",
  // "tmp.aB3xY" and "tmp.aB3xY9z" do not.
  const QRegularExpression leftover(QLatin1Char('^') + QRegularExpression::escape(APrefix) +
                                    QStringLiteral("[A-Za-z0-9]{6}$"));
  for (const QString& name :
       AParent.Names([&leftover](const QString& AName) { return leftover.match(AName).hasMatch(); })) {
    const std::optional<struct stat> data = AParent.Stat(name);
    // A link of such a name is removed as a link and never entered. Otherwise, only a name for
    // which RealFolder gives a handle is emptied and removed.
    if (data && S_ISLNK(data->st_mode)) {
      AParent.RemoveFile(name);
      continue;
    }
    if (const std::optional<FolderHandle> folder = AParent.RealFolder(name)) {
      EmptyFolder(*folder);
      AParent.RemoveFolder(name);
    }
  }
}
