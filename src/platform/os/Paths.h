#pragma once

// File paths and the file and folder operations on them.

#include <sys/types.h>

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>

// Joins a path and a name with one separator, unless the path already ends in one.
QString JoinPath(const QString& APath, const QString& AName);

template <typename... Names>
QString JoinPath(const QString& APath, const QString& AName, const Names&... ANames) {
  return JoinPath(JoinPath(APath, AName), ANames...);
}

// The process's current folder.
QString CurrentFolder();

// The user's temporary folder: TMPDIR when set, otherwise /tmp.
QString TempFolder();

// Six random characters, for a passing or private name that nobody can guess in advance.
QString RandomSuffix();

// What the passing name of a file written whole adds to its final name, before six random characters.
inline const QString UnfinishedWriteMark = QStringLiteral(".sin-terminar.");

// The name of a file without its folder.
QString ExtractFileName(const QString& APath);
// The folder of a file, without a separator at its end.
QString ExtractFileDir(const QString& APath);

// The file's size in bytes, or -1 when it cannot be read.
qint64 FileSize(const QString& APath);

bool FileExists(const QString& APath);
// True when anything has that name: a file, a folder, or a link, even one that points nowhere.
bool PathTaken(const QString& APath);
bool DirectoryExists(const QString& APath);
// True when APath itself is a symbolic link, whatever it points at.
bool IsSymLink(const QString& APath);

// Flushes the file or folder to disk; false when it cannot be opened or flushed.
bool SyncToDisk(const QString& APath);

// What tells one file from another: its device and inode.
struct FileId {
  dev_t Device = 0;
  ino_t Inode = 0;
  bool operator==(const FileId&) const = default;
};

// The file that APath names (a link is not followed; a link itself is no file here); nothing when no regular
// file is there.
std::optional<FileId> RegularFileId(const QString& APath);

// True when both paths name the same file (the same device and inode), links not followed.
bool SameFile(const QString& AOne, const QString& AOther);

// What the file open at ADescriptor holds, read to its end; the descriptor is closed. Raises EFileError, naming
// APath, with the system's reason when it cannot be read.
QByteArray ReadAndClose(int ADescriptor, const QString& APath);

// The content of the regular file at APath, opened without waiting (a FIFO there is never waited for) and, unless
// AFollowLink, not through a link. Nothing when no regular file is there (nothing, a link not followed, a FIFO,
// a folder); raises EFileError with the system's reason when what is there cannot be opened or read.
std::optional<QByteArray> ReadIfRegularFile(const QString& APath, bool AFollowLink = false);
