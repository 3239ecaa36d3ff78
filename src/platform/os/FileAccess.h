#pragma once

// The owner, group and mode of what the run makes: who may reach the files and folders made from a database
// (its owner and group, with no more rights than the database gives them, and others none), and the files
// made new, closed from the start.

#include <sys/types.h>

#include <QByteArray>
#include <QString>

class FolderHandle;

struct FileAccess {
  uid_t Owner = 0;
  gid_t Group = 0;
  // The database's read and write bits for its owner and group; the owner always reads and writes.
  mode_t FileMode = 0600;
  // The same classes on a folder: read, write and search for each class that has a bit on the file.
  mode_t FolderMode = 0700;
};

// The access of what is made from the database file ADatabase (a link is not followed). What is no regular
// file gives this process's user and group, 0600 and 0700.
FileAccess AccessFrom(const QString& ADatabase);

// Gives the file or folder open at ADescriptor the access: its owner and group where this process may give them
// (as root; otherwise the group alone, where this process's user owns the file and belongs to the group), and its
// mode where this process may change it (as root or as its owner). False when it is no file nor folder, or a change
// this process may make fails.
bool ApplyAccess(int ADescriptor, const FileAccess& AAccess);

// This process's own user and group, for what only it may reach: files 0600, folders 0700.
FileAccess OwnAccess();

// The access of a folder into which only this process writes: this process's user owns it, and AFrom's group
// may enter and read it as far as AFrom lets it, without writing.
FileAccess OwnFolderAccess(const FileAccess& AFrom);

// Writes a new file with AContents, closed to others from the start, with the access. Never replaces
// anything nor writes through a link. Raises EFileError when it cannot; then nothing stays.
void WriteNewFile(const QString& APath, const QByteArray& AContents, const FileAccess& AAccess);

// A file made new, closed to others from the start with an access: it never replaces anything nor goes where a
// link points. What is written goes into that file through its descriptor, whatever becomes of its name meanwhile.
class NewFile {
 public:
  NewFile() = default;
  ~NewFile();
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  // Makes the file at APath with the access. False when something has that name already (a file, a folder, a
  // link, even one that points nowhere); raises EFileError when it cannot be made for another reason.
  bool Create(const QString& APath, const FileAccess& AAccess);
  // The same for the name AName in the folder, whatever becomes of the folder's name.
  bool Create(const FolderHandle& AFolder, const QString& AName, const FileAccess& AAccess);
  // Writes the bytes after what was written before; raises EFileError when they cannot be written.
  void Write(const QByteArray& AContents);
  // Flushes what was written to disk; raises EFileError when it cannot.
  void Flush();
  // Closes the file; raises EFileError when closing reports a failed write.
  void Close();

 private:
  // Makes the file AName in the folder open at AFolder; APath names it in messages.
  bool CreateAt(int AFolder, const QString& AName, const QString& APath, const FileAccess& AAccess);

  QString FPath;
  int FDescriptor = -1;
};
