#include "platform/fbclient/FbDatabaseFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cstring>

#include "platform/rtl/Exception.h"

namespace {

// The header page's fields that are read, at the same places in the on-disk structures 10 to 12: the ODS
// version (with its flag bit for the structures of Firebird), the last transaction and the last attachment.
constexpr int OffsetOds = 18;
constexpr int OffsetTransaction = 36;
constexpr int OffsetAttachment = 52;
constexpr quint16 OdsFirebirdFlag = 0x8000;

quint32 Little32(const unsigned char* AData) {
  return quint32(AData[0]) | quint32(AData[1]) << 8 | quint32(AData[2]) << 16 | quint32(AData[3]) << 24;
}

}  // namespace

FbDatabaseFile::~FbDatabaseFile() { Release(); }

bool FbDatabaseFile::Lock(const FolderHandle& AFolder, const QString& AName) {
  Release();
  const int descriptor = openat(AFolder.Descriptor(), QFile::encodeName(AName).constData(),
                                O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (descriptor < 0) return false;
  struct stat data {};
  // A Firebird 3 engine keeps an exclusive lock on a database it opens (a shared one in the classic modes):
  // this lock is granted only while no engine has the file open, and keeps every engine from opening it.
  if (fstat(descriptor, &data) != 0 || !S_ISREG(data.st_mode) || flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    close(descriptor);
    return false;
  }
  FDescriptor = descriptor;
  FId = {data.st_dev, data.st_ino};
  FPath = AFolder.FilePath(AName);
  return true;
}

void FbDatabaseFile::Release() {
  if (FDescriptor < 0) return;
  close(FDescriptor);  // the lock goes with the descriptor
  FDescriptor = -1;
}

FbHeaderCounters FbDatabaseFile::Counters() const {
  unsigned char header[OffsetAttachment + 4];
  const ssize_t read = FDescriptor < 0 ? -1 : pread(FDescriptor, header, sizeof header, 0);
  quint16 ods = 0;
  if (read == static_cast<ssize_t>(sizeof header)) ods = quint16(header[OffsetOds] | header[OffsetOds + 1] << 8);
  const quint16 major = ods & ~OdsFirebirdFlag;
  if ((ods & OdsFirebirdFlag) == 0 || major < 10 || major > 12)
    throw EFileError(QStringLiteral("El archivo \"%1\" no tiene el encabezado de una base de datos.").arg(FPath));
  return {Little32(header + OffsetTransaction), Little32(header + OffsetAttachment)};
}
