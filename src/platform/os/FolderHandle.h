#pragma once

// A folder opened once and reached from then on through its descriptor, and the file operations made in it.

#include <sys/stat.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/os/FileAccess.h"
#include "platform/os/Paths.h"
#include "platform/rtl/Exception.h"

// A folder opened once and reached from then on only through its descriptor: whatever becomes of its name, or of
// the names above it, what is made, moved or removed in it stays in it, and no name in it is followed when it is a
// link. A folder opened by its name in another follows a symbolic link only when root or this process's user made
// it: a link that anybody else planted is refused, so that nothing this process writes goes where such a user
// pointed it.
class FolderHandle {
 public:
  FolderHandle() = default;
  ~FolderHandle();
  // A copy holds a descriptor of its own on the same folder.
  FolderHandle(const FolderHandle& AOther);
  FolderHandle& operator=(const FolderHandle& AOther);
  FolderHandle(FolderHandle&& AOther) noexcept;
  FolderHandle& operator=(FolderHandle&& AOther) noexcept;

  // The folder at APath, which is taken as given, its links followed: whoever gave it chose where it leads. Raises
  // EFileError when no folder can be opened there.
  static FolderHandle Open(const QString& APath);

  bool IsOpen() const { return FDescriptor >= 0; }
  int Descriptor() const { return FDescriptor; }
  // The path the folder was opened by, for messages and for programs that take a path.
  const QString& Path() const { return FPath; }
  QString FilePath(const QString& AName) const;

  // The folder AName in this one; nothing when nothing has that name. Raises ELinkNotFollowed when a link that
  // neither root nor this process's user made has the name, EFileError when what is there is no folder or cannot
  // be opened.
  std::optional<FolderHandle> Folder(const QString& AName) const;
  // The folder AName in this one when a folder itself has that name; nothing when nothing or anything else has it, a
  // link included, whoever made it.
  std::optional<FolderHandle> RealFolder(const QString& AName) const;
  // The same, made first (one level) with the access when nothing has that name. Raises EFileError, or
  // ELinkNotFollowed, when it cannot be made or opened.
  FolderHandle MakeFolder(const QString& AName, const FileAccess& AAccess) const;
  // A new folder of its own in this one, named APrefix followed by six random characters, that only this process's
  // user may enter (0700). Raises EFileError when it cannot be made.
  FolderHandle MakePrivateFolder(const QString& APrefix) const;
  // The name of this folder in the one it was opened from.
  QString Name() const;

  // What has the name, a link not followed; nothing when nothing has it.
  std::optional<struct stat> Stat(const QString& AName) const;
  // The regular file that has the name (a link is none).
  std::optional<FileId> RegularFile(const QString& AName) const;
  // The names in the folder that match AMatch.
  QStringList Names(const std::function<bool(const QString&)>& AMatch) const;
  // Removes the file or link AName (a link as a link); nothing there is no error. Raises EFileError when it stays.
  void RemoveFile(const QString& AName) const;
  // Removes the empty folder AName (never a link). False when something stays there.
  bool RemoveFolder(const QString& AName) const;
  // The file AName opened for reading, never through a link; -1 when nothing has that name, or what has it is no
  // regular file.
  int OpenRegularFile(const QString& AName) const;
  // Flushes the regular file AName to disk.
  bool SyncFile(const QString& AName) const;
  // Flushes the folder to disk.
  bool Sync() const;
  // While set, no name in the folder, nor the folder's own, can be removed or given to something else: names can only
  // be added. Only root may set or clear it, where the file system knows it (ext4, XFS, Btrfs, tmpfs). False when it
  // cannot be changed.
  bool SetAppendOnly(bool AOn) const;

 private:
  FolderHandle(int ADescriptor, QString APath) : FDescriptor(ADescriptor), FPath(std::move(APath)) {}

  int FDescriptor = -1;
  QString FPath;
};

// A link that the folder operations do not follow: another user than root or this process's user made it.
class ELinkNotFollowed : public EFileError {
 public:
  using EFileError::EFileError;
};

// Exchanges the names AOne in AOneFolder and AOther in AOtherFolder, both in one file system, in one step: at no
// instant is either name missing. Both folders are flushed to disk. False when the exchange cannot be made (then
// nothing changed).
bool ExchangeNames(const FolderHandle& AOneFolder, const QString& AOne, const FolderHandle& AOtherFolder,
                   const QString& AOther);

// Gives AFrom in AFromFolder, a regular file, the name ATo in AToFolder, never replacing anything there: a second
// name (a hard link), or where the file system cannot link the two (another file system, none that links) a copy
// with AFrom's owner and mode, made under a passing name (ATo + ".copia-sin-terminar." + six random characters) and
// flushed before it takes the name. A copy first removes what copies that a crash interrupted left in that folder
// under such names (regular files only). ATo and its folder are flushed to disk before it returns. False when ATo
// cannot be made; then nothing new stays.
bool KeepCopyNoReplace(const FolderHandle& AFromFolder, const QString& AFrom, const FolderHandle& AToFolder,
                       const QString& ATo);

// Writes a new file AName in the folder with AContents, closed to others from the start with the access. Never
// replaces anything nor writes through a link. Raises EFileError when it cannot; then nothing stays.
void WriteNewFile(const FolderHandle& AFolder, const QString& AName, const QByteArray& AContents,
                  const FileAccess& AAccess);

// Writes a new file AName in the folder whole or not at all: under a passing name (AName + ".sin-terminar." and six
// random characters) closed to others from the start with the access, flushed to disk, then given the name, never
// replacing anything there, and the folder flushed. ABeforeName runs once the contents are on disk, before they take
// the name. Raises EFileError when a step fails, or when something has the name already; then nothing new stays.
void WriteWholeNewFile(const FolderHandle& AFolder, const QString& AName, const QByteArray& AContents,
                       const FileAccess& AAccess, const std::function<void()>& ABeforeName = {});
// Removes what such writes of AName that a crash interrupted left in the folder: regular files named AName +
// ".sin-terminar." and six characters. A link of such a name is left, as is anything else.
void RemoveUnfinishedWrites(const FolderHandle& AFolder, const QString& AName);

// True when both names are regular files that hold the same bytes; links are not followed.
bool SameContent(const FolderHandle& AOneFolder, const QString& AOne, const FolderHandle& AOtherFolder,
                 const QString& AOther);
