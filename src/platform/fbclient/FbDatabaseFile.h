#pragma once

// A database file held by this process against every Firebird engine, and the counters of its header.

#include <QString>
#include <QtGlobal>

#include "platform/os/FolderHandle.h"
#include "platform/os/Paths.h"

// Two counters that the header page of a database file keeps: the numbers of the last transaction started and
// of the last attachment made. The engine writes them there at the latest when it closes the database.
struct FbHeaderCounters {
  quint32 Transaction = 0;
  quint32 Attachment = 0;
  bool operator==(const FbHeaderCounters&) const = default;
};

// A database file opened (a link is not followed) and locked the way a Firebird 3 engine locks a database it
// opens: while this object holds it, no engine has it open, and none can open it.
class FbDatabaseFile {
 public:
  FbDatabaseFile() = default;
  ~FbDatabaseFile();
  FbDatabaseFile(const FbDatabaseFile&) = delete;
  FbDatabaseFile& operator=(const FbDatabaseFile&) = delete;

  // Opens and locks the regular file AName of the folder. False, holding nothing, when there is no regular file or
  // an engine has it open.
  bool Lock(const FolderHandle& AFolder, const QString& AName);
  // Lets the file go.
  void Release();
  bool Locked() const { return FDescriptor >= 0; }

  const FileId& Id() const { return FId; }
  // The header's counters, read from the file now. Raises EFileError when the file holds no header of an
  // on-disk structure that this reading knows (10 to 12).
  FbHeaderCounters Counters() const;

 private:
  int FDescriptor = -1;
  FileId FId;
  QString FPath;
};
