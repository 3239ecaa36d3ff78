/*
 * Makes new files with a chosen owner, group and mode, and derives that access from a database
 * file. AccessFrom turns the database's owner, group and bits into a FileAccess. Apply gives that
 * access to an open descriptor, changing only what this process may change, and is reached through
 * ApplyAccess or NewFile's creation. NewFile creates the file exclusively without following links
 * and applies the access, removing the file again if that fails. Afterwards, Write, Flush and
 * Close act on its descriptor, and the destructor closes it only when Close was not called.
 */
#include "platform/os/FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>

#include "platform/os/FolderHandle.h"
#include "platform/rtl/Exception.h"

namespace {

// The caller passes an errno value saved before any later call could overwrite it.
QString FileErrorText(const QString& APath, int AError) {
  return QStringLiteral("No se puede escribir el archivo \"%1\". %2")
      .arg(APath, QString::fromLocal8Bit(std::strerror(AError)));
}

// Changes the owner, group and mode of the file or folder open at ADescriptor as far as this process may.
bool Apply(int ADescriptor, const struct stat& AData, const FileAccess& AAccess) {
  // Only root may change the owner, and fchown runs only when the owner or group differs.
  const bool root = geteuid() == 0;
  if (root && (AData.st_uid != AAccess.Owner || AData.st_gid != AAccess.Group) &&
      fchown(ADescriptor, AAccess.Owner, AAccess.Group) != 0)
    return false;
  // A user who is not a member of the group may not give it: the file keeps the user's own group.
  if (!root && AData.st_uid == geteuid() && AData.st_gid != AAccess.Group &&
      fchown(ADescriptor, static_cast<uid_t>(-1), AAccess.Group) != 0 && errno != EPERM)
    return false;
  // Only root and the owner may change the mode; a file of another user, such as the server, keeps it.
  if (!root && AData.st_uid != geteuid()) return true;
  // Only the permission bits are compared, so a file that already has the mode is not touched.
  const mode_t mode = S_ISDIR(AData.st_mode) ? AAccess.FolderMode : AAccess.FileMode;
  return (AData.st_mode & 07777) == mode || fchmod(ADescriptor, mode) == 0;
}

}  // namespace

FileAccess AccessFrom(const QString& ADatabase) {
  FileAccess access;
  access.Owner = geteuid();
  access.Group = getegid();
  struct stat data {};
  if (lstat(QFile::encodeName(ADatabase).constData(), &data) != 0 || !S_ISREG(data.st_mode)) return access;
  access.Owner = data.st_uid;
  access.Group = data.st_gid;
  // For example, a database with mode 0644 gives files 0640 and folders 0770, since the group's
  // read bit is set. A database with mode 0600 gives 0600 and 0700.
  access.FileMode = (data.st_mode & 0660) | 0600;
  access.FolderMode = 0700 | ((data.st_mode & 0060) != 0 ? 0070 : 0);
  return access;
}

bool ApplyAccess(int ADescriptor, const FileAccess& AAccess) {
  struct stat data {};
  return fstat(ADescriptor, &data) == 0 && (S_ISREG(data.st_mode) || S_ISDIR(data.st_mode)) &&
         Apply(ADescriptor, data, AAccess);
}

FileAccess OwnAccess() { return {geteuid(), getegid(), 0600, 0700}; }

FileAccess OwnFolderAccess(const FileAccess& AFrom) {
  FileAccess access = AFrom;
  access.Owner = geteuid();
  // Drops group write, so a folder mode of 0770 becomes 0750.
  access.FolderMode &= ~S_IWGRP;
  return access;
}

void WriteNewFile(const QString& APath, const QByteArray& AContents, const FileAccess& AAccess) {
  WriteNewFile(FolderHandle::Open(ExtractFileDir(APath)), ExtractFileName(APath), AContents, AAccess);
}

NewFile::~NewFile() {
  if (FDescriptor >= 0) close(FDescriptor);
}

bool NewFile::Create(const QString& APath, const FileAccess& AAccess) {
  return CreateAt(AT_FDCWD, APath, APath, AAccess);
}

bool NewFile::Create(const FolderHandle& AFolder, const QString& AName, const FileAccess& AAccess) {
  return CreateAt(AFolder.Descriptor(), AName, AFolder.FilePath(AName), AAccess);
}

bool NewFile::CreateAt(int AFolder, const QString& AName, const QString& APath, const FileAccess& AAccess) {
  const QByteArray name = QFile::encodeName(AName);
  const int descriptor =
      openat(AFolder, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, AAccess.FileMode);
  // O_EXCL with O_CREAT also fails with EEXIST on any link, even a dangling one, so nothing
  // existing is opened.
  if (descriptor < 0 && errno == EEXIST) return false;
  if (descriptor < 0) throw EFileError(FileErrorText(APath, errno));
  struct stat data {};
  if (fstat(descriptor, &data) != 0 || !Apply(descriptor, data, AAccess)) {
    // errno is saved first because close and unlinkat can change it.
    const int error = errno;
    close(descriptor);
    unlinkat(AFolder, name.constData(), 0);
    throw EFileError(FileErrorText(APath, error));
  }
  FPath = APath;
  FDescriptor = descriptor;
  return true;
}

void NewFile::Write(const QByteArray& AContents) {
  // write may take fewer bytes than asked, so the loop advances by each step and retries after
  // EINTR.
  for (qsizetype done = 0; done < AContents.size();) {
    const ssize_t step = write(FDescriptor, AContents.constData() + done, static_cast<size_t>(AContents.size() - done));
    if (step < 0 && errno != EINTR) throw EFileError(FileErrorText(FPath, errno));
    if (step > 0) done += step;
  }
}

void NewFile::Flush() {
  if (fsync(FDescriptor) != 0) throw EFileError(FileErrorText(FPath, errno));
}

void NewFile::Close() {
  const int descriptor = FDescriptor;
  // Cleared before closing, so the destructor never closes this descriptor a second time, even
  // when close fails.
  FDescriptor = -1;
  if (close(descriptor) != 0) throw EFileError(FileErrorText(FPath, errno));
}
