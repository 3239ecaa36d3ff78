#pragma once

// A folder of a step's own, where programs write what the step then reads back or moves out without following
// links.

#include <QByteArray>
#include <QString>

#include "platform/os/FileAccess.h"
#include "platform/os/FolderHandle.h"

// A new folder in a parent folder, named APrefix followed by six random characters, with an access: nobody but its
// owner and group may enter it, as far as its folder mode lets them. What programs write there is out of others'
// reach while they write it; the step reads it back, or moves a file out under its final name, always in the folder
// it made (held open, whatever becomes of its name) and never following a link. The folder goes, with the files and
// links inside, when the object does.
class PrivateFolder {
 public:
  // Made in the folder at AParent, or in the held folder AParent. Raises EFileError when the folder cannot be made
  // with the access.
  PrivateFolder(const QString& AParent, const QString& APrefix, const FileAccess& AAccess = OwnAccess());
  PrivateFolder(const FolderHandle& AParent, const QString& APrefix, const FileAccess& AAccess);
  ~PrivateFolder();
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;

  // The path of the name in the folder, for the programs that write there.
  QString FilePath(const QString& AName) const;
  // What the file AName holds; empty when nothing has that name. Raises EFileError, naming it, when it is no
  // regular file with one name (a link, a second name of another file, a folder), which is neither followed nor
  // touched.
  QByteArray Read(const QString& AName) const;
  // The size of the file AName; -1 when nothing has that name. Raises EFileError as Read does.
  qint64 Size(const QString& AName) const;
  // Gives the file AName the access, flushes it to disk and gives it the name ATo in the held folder AToFolder in one
  // step, replacing a regular file there (a link there is replaced as a link, never followed), then flushes that
  // folder. Raises EFileError as Read does, or when the file cannot be given the access, flushed or moved.
  void MoveOut(const QString& AName, const FolderHandle& AToFolder, const QString& ATo,
               const FileAccess& AAccess) const;

  // Removes from the held folder AParent the folders that objects made with APrefix left when their process was
  // killed: the regular files and links inside go (links as links), then the folder, unless it holds anything else; a
  // link of such a name goes as a link. Nothing else is touched.
  static void RemoveLeftovers(const FolderHandle& AParent, const QString& APrefix);

 private:
  // The file AName opened for reading, never through a link; -1 when nothing has that name.
  int OpenFile(const QString& AName) const;

  FolderHandle FParent;
  FolderHandle FFolder;
};
