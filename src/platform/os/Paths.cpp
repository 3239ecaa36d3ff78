/*
 * Wraps Qt's path and file queries and the POSIX calls needed where a symbolic link must not be
 * looked through (lstat, O_NOFOLLOW), or where the type must be checked on what was actually
 * opened. ReadIfRegularFile opens the path and hands the descriptor to ReadAndClose, which owns it
 * from then on. The other functions stand alone and share no state.
 */
#include "platform/os/Paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>

#include "platform/rtl/Exception.h"

namespace {
constexpr QChar Separador = QLatin1Char('/');
}

// Example: "/tmp" with "a" and "/tmp/" with "a" both give "/tmp/a".
QString JoinPath(const QString& APath, const QString& AName) {
  return APath.endsWith(Separador) ? APath + AName : APath + Separador + AName;
}

QString CurrentFolder() { return QDir::currentPath(); }

QString TempFolder() { return QDir::tempPath(); }

QString RandomSuffix() {
  static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  QString suffix;
  // sizeof letters counts the closing NUL, so subtracting 1 leaves 62 choices: bounded(62) yields
  // 0 to 61 and never picks the NUL.
  for (int i = 0; i < 6; ++i)
    suffix += QLatin1Char(letters[QRandomGenerator::system()->bounded(static_cast<int>(sizeof letters) - 1)]);
  return suffix;
}

QString ExtractFileName(const QString& APath) { return QFileInfo(APath).fileName(); }

QString ExtractFileDir(const QString& APath) { return QFileInfo(APath).absolutePath(); }

qint64 FileSize(const QString& APath) {
  const QFileInfo info(APath);
  return info.isFile() ? info.size() : -1;
}

bool FileExists(const QString& APath) { return QFileInfo(APath).isFile(); }

// lstat succeeds on a link whatever its target, so a dangling link counts as taken.
bool PathTaken(const QString& APath) {
  struct stat datos {};
  return lstat(QFile::encodeName(APath).constData(), &datos) == 0;
}

bool DirectoryExists(const QString& APath) { return QFileInfo(APath).isDir(); }

bool IsSymLink(const QString& APath) {
  struct stat datos {};
  return lstat(QFile::encodeName(APath).constData(), &datos) == 0 && S_ISLNK(datos.st_mode);
}

bool SyncToDisk(const QString& APath) {
  // O_RDONLY opens a folder as well as a file; O_NOFOLLOW makes a link at the path fail the open,
  // giving false.
  const int descriptor = open(QFile::encodeName(APath).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (descriptor < 0) return false;
  const bool hecho = fsync(descriptor) == 0;
  return close(descriptor) == 0 && hecho;
}

std::optional<FileId> RegularFileId(const QString& APath) {
  struct stat datos {};
  if (lstat(QFile::encodeName(APath).constData(), &datos) != 0 || !S_ISREG(datos.st_mode)) return std::nullopt;
  return FileId{datos.st_dev, datos.st_ino};
}

bool SameFile(const QString& AOne, const QString& AOther) {
  struct stat uno {};
  struct stat otro {};
  return lstat(QFile::encodeName(AOne).constData(), &uno) == 0 &&
         lstat(QFile::encodeName(AOther).constData(), &otro) == 0 && uno.st_dev == otro.st_dev &&
         uno.st_ino == otro.st_ino;
}

QByteArray ReadAndClose(int ADescriptor, const QString& APath) {
  QFile archivo;
  // If QFile cannot take the descriptor, it is still ours and is closed here. Once QFile has taken
  // it, AutoCloseHandle closes it when archivo goes, on the throw below as well.
  if (!archivo.open(ADescriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    close(ADescriptor);
    throw EFileError(QStringLiteral("No se puede leer el archivo \"%1\". %2").arg(APath, archivo.errorString()));
  }
  QByteArray contenido = archivo.readAll();
  if (archivo.error() != QFileDevice::NoError)
    throw EFileError(QStringLiteral("No se puede leer el archivo \"%1\". %2").arg(APath, archivo.errorString()));
  return contenido;
}

std::optional<QByteArray> ReadIfRegularFile(const QString& APath, bool AFollowLink) {
  const auto razon = [] { return QString::fromLocal8Bit(std::strerror(errno)); };
  // Not blocking either: a FIFO at the path would wait for a writer.
  const int opciones = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (AFollowLink ? 0 : O_NOFOLLOW);
  const int descriptor = open(QFile::encodeName(APath).constData(), opciones);
  // O_NOFOLLOW gives ELOOP for a link, so a link counts as nothing there, just as ENOENT does.
  // Other failures, such as EACCES, raise.
  if (descriptor < 0 && (errno == ENOENT || errno == ELOOP)) return std::nullopt;
  if (descriptor < 0) throw EFileError(QStringLiteral("No se puede abrir el archivo \"%1\". %2").arg(APath, razon()));
  struct stat datos {};
  // The type is read from the opened descriptor, so what is checked is what gets read. A folder
  // opens read-only and is turned away here.
  if (fstat(descriptor, &datos) != 0 || !S_ISREG(datos.st_mode)) {
    close(descriptor);
    return std::nullopt;
  }
  return ReadAndClose(descriptor, APath);
}
