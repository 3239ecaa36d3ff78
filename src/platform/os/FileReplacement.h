#pragma once

// A file written whole in place of another, or not at all.

#include <sys/types.h>

#include <QByteArray>
#include <QString>

#include "platform/rtl/Exception.h"

// A file that cannot be written, with the system's reason apart for callers that word their own message.
class EFileWriteError : public EFileError {
 public:
  EFileWriteError(const QString& APath, const QString& AReason);
  const QString& Reason() const { return FReason; }

 private:
  QString FReason;
};

struct TReplacementOptions {
  TReplacementOptions(mode_t ANewFileMode = 0666, const QString& ATemporaryName = {}, bool AReplaceNonRegular = false)
      : NewFileMode(ANewFileMode), TemporaryName(ATemporaryName), ReplaceNonRegular(AReplaceNonRegular) {}

  // The mode of a file that replaces none, narrowed by the process's umask.
  mode_t NewFileMode;
  // The new content's name until it takes the file's place, which must be free; empty: a new name beside the
  // file (the file's name, ".sin-terminar." and six random characters).
  QString TemporaryName;
  // Whether what is at the file's name may be replaced when it is no regular file: a link (itself, never what
  // it leads to) or a FIFO. Refused unless set; a folder is never replaced.
  bool ReplaceNonRegular;
};

// The new content of a file, written into a file of its own beside it, made anew where no link leads and open
// to nobody but the access of the file it replaces (its owner, group and mode, as far as this process may give
// them). Commit puts it in the file's place in one rename once every write, the flush to disk and the close
// succeeded. Until then, and whenever a step fails, the file stays as it was, byte for byte; a replacement that
// fails, or goes uncommitted, leaves nothing behind. Every failure raises EFileWriteError with the file's name
// and the system's reason.
class TFileReplacement {
 public:
  // Starts the new content. Raises when the folder takes no new file, when this process may not write the file
  // that is there, or when that is no regular file (see ReplaceNonRegular).
  explicit TFileReplacement(const QString& APath, const TReplacementOptions& AOptions = {});
  ~TFileReplacement();
  TFileReplacement(const TFileReplacement&) = delete;
  TFileReplacement& operator=(const TFileReplacement&) = delete;

  // Writes the bytes after those written before.
  void Write(const QByteArray& AContents);
  // Flushes the new content to disk, closes it and renames it over the file; the folder is flushed too.
  void Commit();

 private:
  [[noreturn]] void Fallar(const QString& ARazon);

  QString FPath;
  QString FTemporal;
  bool FReemplazaCualquiera = false;
  int FDescriptor = -1;
};

// Writes AContents whole in place of the file at APath: a TFileReplacement written and committed at once.
void ReplaceFile(const QString& APath, const QByteArray& AContents, const TReplacementOptions& AOptions = {});
