/*
 * Wraps one folder descriptor so that every lookup, creation, removal and rename is made relative
 * to it with the *at calls, and the folder's path is never resolved again. Folder follows a link
 * only when root or this process's user owns it, and only if the link read is still the one looked
 * at. RealFolder, Stat, RegularFile and OpenRegularFile never follow links. The free functions
 * build on these: new content goes under a passing name from CreateAside, is flushed and closed,
 * then NameAside gives it the final name with RENAME_NOREPLACE and flushes the folder.
 * KeepCopyNoReplace tries a hard link before such a copy, and RemoveUnfinished clears passing
 * names that a crash left behind.
 */
#include "platform/os/FolderHandle.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QFile>
#include <QRegularExpression>
#include <cerrno>
#include <climits>
#include <cstring>
#include <utility>

namespace {

QString SystemError(int AError) { return QString::fromLocal8Bit(std::strerror(AError)); }

QByteArray Encoded(const QString& AName) { return QFile::encodeName(AName); }

// The name of a user, or its number when the system knows no name for it.
QString UserName(uid_t AUser) {
  passwd entry{};
  passwd* found = nullptr;
  char buffer[1024];
  // A nonzero return (ERANGE when the entry does not fit the 1024 bytes among them) or no entry at
  // all falls back to the number.
  if (getpwuid_r(AUser, &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr)
    return QString::fromLocal8Bit(found->pw_name);
  return QString::number(AUser);
}

// Whether a link that AUser made may be followed: root's are the administrator's, and this process's own user's lead
// nowhere it could not reach anyway.
bool TrustedLinkOwner(uid_t AUser) { return AUser == 0 || AUser == geteuid(); }

// What a copy's passing name adds to the final name.
const QString UnfinishedCopyMark = QStringLiteral(".copia-sin-terminar.");

// Removes from the folder the regular files named AName + AMark + six characters.
void RemoveUnfinished(const FolderHandle& AFolder, const QString& AName, const QString& AMark) {
  // Escaping makes the dots in the name and mark literal, and the anchors require exactly six
  // characters at the end. For "a.txt" and ".sin-terminar.", "a.txt.sin-terminar.Ab12Cd" matches,
  // while "a.txt.sin-terminar.Ab12Cd.bak" and "axtxt.sin-terminar.Ab12Cd" do not.
  const QRegularExpression leftover(QLatin1Char('^') + QRegularExpression::escape(AName + AMark) +
                                    QStringLiteral("[A-Za-z0-9]{6}$"));
  // Only names that are regular files when looked at are unlinked: a link or folder of such a name
  // stays. A failed unlink is ignored.
  for (const QString& name :
       AFolder.Names([&leftover](const QString& AEntry) { return leftover.match(AEntry).hasMatch(); }))
    if (AFolder.RegularFile(name)) unlinkat(AFolder.Descriptor(), Encoded(name).constData(), 0);
}

// A new file under a passing name beside its final one: AName + AMark + six random characters.
QString CreateAside(NewFile& AFile, const FolderHandle& AFolder, const QString& AName, const QString& AMark,
                    const FileAccess& AAccess) {
  // Each pass draws a fresh suffix, and the function returns only once Create succeeds with one.
  for (;;) {
    const QString aside = AName + AMark + RandomSuffix();
    if (AFile.Create(AFolder, aside, AAccess)) return aside;
  }
}

// Gives the file under the passing name AAside its final name AName, never replacing anything, and flushes the
// folder. False, the passing name gone, when it cannot.
bool NameAside(const FolderHandle& AFolder, const QString& AAside, const QString& AName) {
  const QByteArray aside = Encoded(AAside);
  const QByteArray name = Encoded(AName);
  // With RENAME_NOREPLACE the rename fails, EEXIST among its errors, when anything already has the
  // final name. The passing file is then removed and errno put back, so that the caller's message
  // gives the rename's reason and not the unlink's.
  if (renameat2(AFolder.Descriptor(), aside.constData(), AFolder.Descriptor(), name.constData(), RENAME_NOREPLACE) !=
      0) {
    const int error = errno;
    unlinkat(AFolder.Descriptor(), aside.constData(), 0);
    errno = error;
    return false;
  }
  // When the folder cannot be flushed, the name just given is removed, so a false result leaves
  // nothing new. errno is kept as above.
  if (AFolder.Sync()) return true;
  const int error = errno;
  unlinkat(AFolder.Descriptor(), name.constData(), 0);
  errno = error;
  return false;
}

// Copies the regular file open at ASource, with its owner and mode, to the name ATo in AToFolder through a passing
// name, flushed before it takes the name.
bool CopyNoReplace(int ASource, const FolderHandle& AToFolder, const QString& ATo) {
  struct stat data {};
  // The source's owner and mode are what the copy is given.
  if (fstat(ASource, &data) != 0) return false;
  // Leftovers of earlier interrupted copies to ATo go first, so they do not pile up beside the new
  // passing name.
  RemoveUnfinished(AToFolder, ATo, UnfinishedCopyMark);
  // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the file
  // type. The same value fills both mode fields of the access.
  const mode_t mode = data.st_mode & 07777;
  NewFile copy;
  QString aside;
  try {
    aside = CreateAside(copy, AToFolder, ATo, UnfinishedCopyMark, {data.st_uid, data.st_gid, mode, mode});
    QFile source;
    // DontCloseHandle leaves ASource open; KeepCopyNoReplace closes it. The empty-message
    // EFileError only routes control to the cleanup below.
    if (!source.open(ASource, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) throw EFileError(QString());
    while (!source.atEnd()) {
      // Blocks are read 1 MiB at a time. An empty block before atEnd means the read failed, and
      // that takes the same cleanup.
      const QByteArray block = source.read(1 << 20);
      if (block.isEmpty()) throw EFileError(QString());
      copy.Write(block);
    }
    // Flushing before the close and the rename means the final name never points at content that
    // is not yet on disk.
    copy.Flush();
    copy.Close();
  } catch (const EFileError&) {
    // aside is still empty when the failure came before CreateAside returned, and then there is no
    // passing file to remove.
    if (!aside.isEmpty()) unlinkat(AToFolder.Descriptor(), Encoded(aside).constData(), 0);
    return false;
  }
  // On failure NameAside itself removes the passing file.
  return NameAside(AToFolder, aside, ATo);
}

}  // namespace

FolderHandle::~FolderHandle() {
  if (FDescriptor >= 0) close(FDescriptor);
}

// A closed handle copies to a closed one. Otherwise the descriptor is duplicated with
// close-on-exec, and a failed duplication raises instead of yielding a closed copy.
FolderHandle::FolderHandle(const FolderHandle& AOther)
    : FDescriptor(AOther.FDescriptor < 0 ? -1 : fcntl(AOther.FDescriptor, F_DUPFD_CLOEXEC, 0)), FPath(AOther.FPath) {
  if (AOther.FDescriptor >= 0 && FDescriptor < 0)
    throw EFileError(QStringLiteral("No se puede abrir la carpeta \"%1\". %2").arg(FPath, SystemError(errno)));
}

FolderHandle& FolderHandle::operator=(const FolderHandle& AOther) {
  // The temporary copy is built before anything is released, so a duplication that fails raises
  // with this handle untouched. The move assignment then closes the old descriptor.
  if (this != &AOther) *this = FolderHandle(AOther);
  return *this;
}

FolderHandle::FolderHandle(FolderHandle&& AOther) noexcept
    : FDescriptor(std::exchange(AOther.FDescriptor, -1)), FPath(std::move(AOther.FPath)) {}

FolderHandle& FolderHandle::operator=(FolderHandle&& AOther) noexcept {
  if (this == &AOther) return *this;
  // The descriptor held until now is closed here, or it would leak when the other's is taken.
  if (FDescriptor >= 0) close(FDescriptor);
  FDescriptor = std::exchange(AOther.FDescriptor, -1);
  FPath = std::move(AOther.FPath);
  return *this;
}

FolderHandle FolderHandle::Open(const QString& APath) {
  // Without O_NOFOLLOW, links anywhere in APath are followed.
  const int descriptor = open(Encoded(APath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0)
    throw EFileError(QStringLiteral("No se puede abrir la carpeta \"%1\". %2").arg(APath, SystemError(errno)));
  return FolderHandle(descriptor, APath);
}

QString FolderHandle::FilePath(const QString& AName) const { return JoinPath(FPath, AName); }

QString FolderHandle::Name() const { return ExtractFileName(FPath); }

std::optional<FolderHandle> FolderHandle::Folder(const QString& AName) const {
  const QByteArray name = Encoded(AName);
  const QString path = FilePath(AName);
  // A name that changes between the looks below is looked at again; one that keeps changing is given up.
  for (int attempt = 0; attempt < 8; ++attempt) {
    // O_NOFOLLOW makes a link fail with ELOOP, and a non-folder with ENOTDIR. The lstat below
    // tells which one it is.
    const int descriptor = openat(FDescriptor, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor >= 0) return FolderHandle(descriptor, path);
    if (errno == ENOENT) return std::nullopt;
    if (errno != ELOOP && errno != ENOTDIR)
      throw EFileError(QStringLiteral("No se puede abrir la carpeta \"%1\". %2").arg(path, SystemError(errno)));
    const std::optional<struct stat> link = Stat(AName);
    // The name vanished between the two looks, so it counts as absent.
    if (!link) return std::nullopt;
    // A folder is there now, put in place after the openat, so the open is tried again.
    if (S_ISDIR(link->st_mode)) continue;
    if (!S_ISLNK(link->st_mode)) throw EFileError(QStringLiteral("\"%1\" no es una carpeta.").arg(path));
    if (!TrustedLinkOwner(link->st_uid))
      throw ELinkNotFollowed(QStringLiteral("No se usa la carpeta \"%1\": es un enlace simbólico que creó el usuario "
                                            "%2, no root, y no se sigue ni se escribe a través de él. Quítelo y vuelva "
                                            "a intentarlo.")
                                 .arg(path, UserName(link->st_uid)));
    // The link is read, then shown to be still the one looked at: what is followed is what its owner wrote.
    QByteArray target(PATH_MAX, '\0');
    // readlinkat writes no terminator; the zero-filled buffer and the truncate below bound the
    // text.
    const ssize_t length = readlinkat(FDescriptor, name.constData(), target.data(), target.size());
    const std::optional<struct stat> again = Stat(AName);
    // The same device and inode before and after the read show the link was not swapped while it
    // was read. Any difference, or an empty read, starts over.
    if (length <= 0 || !again || again->st_ino != link->st_ino || again->st_dev != link->st_dev ||
        !S_ISLNK(again->st_mode))
      continue;
    target.truncate(length);
    // The target is resolved relative to this folder, as the kernel resolves a relative link. For
    // a root-owned link "datos" to "../x", the folder x beside this one is opened. Links inside
    // the target are followed.
    const int followed = openat(FDescriptor, target.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (followed < 0)
      throw EFileError(QStringLiteral("No se puede abrir la carpeta \"%1\". %2").arg(path, SystemError(errno)));
    return FolderHandle(followed, path);
  }
  throw EFileError(QStringLiteral("No se puede abrir la carpeta \"%1\": cambia mientras se abre.").arg(path));
}

std::optional<FolderHandle> FolderHandle::RealFolder(const QString& AName) const {
  // Any failure, not only ENOENT, gives nothing.
  const int descriptor =
      openat(FDescriptor, Encoded(AName).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (descriptor < 0) return std::nullopt;
  return FolderHandle(descriptor, FilePath(AName));
}

FolderHandle FolderHandle::MakeFolder(const QString& AName, const FileAccess& AAccess) const {
  // Going through Folder reuses an existing folder or a trusted link, and raises on an untrusted
  // link rather than making anything beside it.
  if (std::optional<FolderHandle> existing = Folder(AName)) return *std::move(existing);
  const QByteArray name = Encoded(AName);
  const QString path = FilePath(AName);
  // The umask may only narrow the mode further; the access then sets it exactly.
  if (mkdirat(FDescriptor, name.constData(), AAccess.FolderMode) != 0)
    throw EFileError(QStringLiteral("No se puede crear la carpeta \"%1\". %2").arg(path, SystemError(errno)));
  // The folder is opened again by name without following links. The owner check then shows it is
  // still the one this process made, not something put there after mkdirat.
  const int descriptor = openat(FDescriptor, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  struct stat data {};
  // Still the folder this process made, and now with the access.
  if (descriptor >= 0 && fstat(descriptor, &data) == 0 && data.st_uid == geteuid() && ApplyAccess(descriptor, AAccess))
    return FolderHandle(descriptor, path);
  // errno is saved before close and unlinkat can overwrite it.
  const int error = errno;
  if (descriptor >= 0) close(descriptor);
  // AT_REMOVEDIR removes only an empty folder, so a folder with content that took the name
  // meanwhile stays.
  unlinkat(FDescriptor, name.constData(), AT_REMOVEDIR);
  throw EFileError(QStringLiteral("No se puede crear la carpeta \"%1\". %2").arg(path, SystemError(error)));
}

FolderHandle FolderHandle::MakePrivateFolder(const QString& APrefix) const {
  for (;;) {
    const QString name = APrefix + RandomSuffix();
    const QByteArray encoded = Encoded(name);
    // EEXIST only means the random name is taken, so another is drawn.
    if (mkdirat(FDescriptor, encoded.constData(), 0700) != 0) {
      if (errno == EEXIST) continue;
      throw EFileError(QStringLiteral("No se puede crear una carpeta en \"%1\". %2").arg(FPath, SystemError(errno)));
    }
    const int descriptor = openat(FDescriptor, encoded.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat data {};
    // The mode must be exactly 0700. A umask of 0277 narrows it to 0500, and the folder is then
    // removed and the call raises.
    if (descriptor >= 0 && fstat(descriptor, &data) == 0 && data.st_uid == geteuid() && (data.st_mode & 07777) == 0700)
      return FolderHandle(descriptor, FilePath(name));
    const int error = errno;
    if (descriptor >= 0) close(descriptor);
    unlinkat(FDescriptor, encoded.constData(), AT_REMOVEDIR);
    throw EFileError(QStringLiteral("No se puede crear una carpeta en \"%1\". %2").arg(FPath, SystemError(error)));
  }
}

std::optional<struct stat> FolderHandle::Stat(const QString& AName) const {
  struct stat data {};
  if (fstatat(FDescriptor, Encoded(AName).constData(), &data, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  return data;
}

std::optional<FileId> FolderHandle::RegularFile(const QString& AName) const {
  const std::optional<struct stat> data = Stat(AName);
  if (!data || !S_ISREG(data->st_mode)) return std::nullopt;
  return FileId{data->st_dev, data->st_ino};
}

QStringList FolderHandle::Names(const std::function<bool(const QString&)>& AMatch) const {
  QStringList names;
  // fdopendir takes ownership of the descriptor, and closedir closes it. A separate descriptor on
  // "." keeps FDescriptor open and its read position untouched. When it cannot be opened, the list
  // is simply empty.
  const int listing = openat(FDescriptor, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* folder = listing >= 0 ? fdopendir(listing) : nullptr;
  if (folder == nullptr) {
    if (listing >= 0) close(listing);
    return names;
  }
  while (const dirent* entry = readdir(folder)) {
    const QString name = QFile::decodeName(entry->d_name);
    if (name != QLatin1String(".") && name != QLatin1String("..") && AMatch(name)) names << name;
  }
  closedir(folder);
  return names;
}

void FolderHandle::RemoveFile(const QString& AName) const {
  // A name already gone counts as removed. Without AT_REMOVEDIR a folder cannot be unlinked, so a
  // folder of that name raises.
  if (unlinkat(FDescriptor, Encoded(AName).constData(), 0) != 0 && errno != ENOENT)
    throw EFileError(
        QStringLiteral("No se puede eliminar el archivo \"%1\". %2").arg(FilePath(AName), SystemError(errno)));
}

bool FolderHandle::RemoveFolder(const QString& AName) const {
  // A non-empty folder (ENOTEMPTY) or a link (ENOTDIR) gives false. A name already gone gives
  // true.
  return unlinkat(FDescriptor, Encoded(AName).constData(), AT_REMOVEDIR) == 0 || errno == ENOENT;
}

int FolderHandle::OpenRegularFile(const QString& AName) const {
  // O_NONBLOCK keeps a FIFO from blocking the open until a writer comes; fstat then rejects it,
  // and the descriptor is closed.
  const int descriptor =
      openat(FDescriptor, Encoded(AName).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  struct stat data {};
  if (descriptor >= 0 && fstat(descriptor, &data) == 0 && S_ISREG(data.st_mode)) return descriptor;
  if (descriptor >= 0) close(descriptor);
  return -1;
}

bool FolderHandle::SyncFile(const QString& AName) const {
  const int descriptor = OpenRegularFile(AName);
  if (descriptor < 0) return false;
  // The descriptor is closed even when fsync failed, and true needs both calls to succeed.
  const bool done = fsync(descriptor) == 0;
  return close(descriptor) == 0 && done;
}

bool FolderHandle::Sync() const { return fsync(FDescriptor) == 0; }

bool FolderHandle::SetAppendOnly(bool AOn) const {
  int flags = 0;
  if (ioctl(FDescriptor, FS_IOC_GETFLAGS, &flags) != 0) return false;
  // No set call is made when the flag is already as asked, so that case gives true even without
  // root.
  const int changed = AOn ? (flags | FS_APPEND_FL) : (flags & ~FS_APPEND_FL);
  return changed == flags || ioctl(FDescriptor, FS_IOC_SETFLAGS, &changed) == 0;
}

bool ExchangeNames(const FolderHandle& AOneFolder, const QString& AOne, const FolderHandle& AOtherFolder,
                   const QString& AOther) {
  // RENAME_EXCHANGE fails unless both names exist, and across file systems it fails with EXDEV.
  if (renameat2(AOneFolder.Descriptor(), Encoded(AOne).constData(), AOtherFolder.Descriptor(),
                Encoded(AOther).constData(), RENAME_EXCHANGE) != 0)
    return false;
  // The exchange is made: folders that cannot be flushed now change nothing of that.
  AOneFolder.Sync();
  AOtherFolder.Sync();
  return true;
}

bool KeepCopyNoReplace(const FolderHandle& AFromFolder, const QString& AFrom, const FolderHandle& AToFolder,
                       const QString& ATo) {
  const QByteArray to = Encoded(ATo);
  // A hard link fails with EEXIST when ATo exists. That is not among the errors below, so nothing
  // is replaced and false is returned.
  if (linkat(AFromFolder.Descriptor(), Encoded(AFrom).constData(), AToFolder.Descriptor(), to.constData(), 0) == 0) {
    // If the folder cannot be flushed, the new link is removed so nothing new stays.
    if (AToFolder.Sync()) return true;
    unlinkat(AToFolder.Descriptor(), to.constData(), 0);
    return false;
  }
  // Only errors saying the two names cannot share one file lead to a copy. Any other error gives
  // false.
  if (errno != EXDEV && errno != EPERM && errno != EMLINK && errno != EOPNOTSUPP) return false;
  const int source = AFromFolder.OpenRegularFile(AFrom);
  if (source < 0) return false;
  const bool copied = CopyNoReplace(source, AToFolder, ATo);
  close(source);
  return copied;
}

bool SameContent(const FolderHandle& AOneFolder, const QString& AOne, const FolderHandle& AOtherFolder,
                 const QString& AOther) {
  // Each file, once open, closes with its QFile.
  const auto open = [](QFile& AFile, int ADescriptor) {
    // AutoCloseHandle hands the descriptor to the QFile, which closes it when it is destroyed.
    return ADescriptor >= 0 && AFile.open(ADescriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
  };
  QFile one;
  QFile other;
  const bool oneOpen = open(one, AOneFolder.OpenRegularFile(AOne));
  const bool otherOpen = open(other, AOtherFolder.OpenRegularFile(AOther));
  // Files of different sizes differ without a byte being read.
  if (!oneOpen || !otherOpen || one.size() != other.size()) return false;
  while (!one.atEnd()) {
    const QByteArray block = one.read(1 << 20);
    // An empty block while bytes remain counts as a failed read and gives false.
    if (block.isEmpty() || other.read(block.size()) != block) return false;
  }
  return true;
}

void WriteNewFile(const FolderHandle& AFolder, const QString& AName, const QByteArray& AContents,
                  const FileAccess& AAccess) {
  NewFile file;
  // The files' own message holds Create's false to mean that the name is taken.
  if (!file.Create(AFolder, AName, AAccess))
    throw EFileError(
        QStringLiteral("No se puede escribir el archivo \"%1\": ya hay un archivo, una carpeta o un enlace "
                       "simbólico con ese nombre, que no se reemplaza ni se sigue.")
            .arg(AFolder.FilePath(AName)));
  try {
    // No flush is made here, unlike WriteWholeNewFile.
    file.Write(AContents);
    file.Close();
  } catch (const EFileError&) {
    // Only the name this call created is removed, and then the same error is raised again.
    unlinkat(AFolder.Descriptor(), Encoded(AName).constData(), 0);
    throw;
  }
}

void WriteWholeNewFile(const FolderHandle& AFolder, const QString& AName, const QByteArray& AContents,
                       const FileAccess& AAccess, const std::function<void()>& ABeforeName) {
  NewFile file;
  const QString aside = CreateAside(file, AFolder, AName, UnfinishedWriteMark, AAccess);
  try {
    file.Write(AContents);
    file.Flush();
    file.Close();
  } catch (const EFileError&) {
    unlinkat(AFolder.Descriptor(), Encoded(aside).constData(), 0);
    throw;
  }
  // The contents are on disk and the passing file is closed, but the final name does not exist
  // yet.
  if (ABeforeName) ABeforeName();
  // NameAside keeps the rename's or flush's errno, which the message reports.
  if (!NameAside(AFolder, aside, AName))
    throw EFileError(
        QStringLiteral("No se puede escribir el archivo \"%1\". %2").arg(AFolder.FilePath(AName), SystemError(errno)));
}

void RemoveUnfinishedWrites(const FolderHandle& AFolder, const QString& AName) {
  // The mark is the one TFileReplacement and WriteWholeNewFile give their passing names.
  RemoveUnfinished(AFolder, AName, UnfinishedWriteMark);
}
