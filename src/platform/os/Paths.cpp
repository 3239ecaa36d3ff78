#include "platform/os/Paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/os/FileAccess.h"
#include "platform/rtl/Exception.h"

namespace {
constexpr QChar Separador = QLatin1Char('/');
}

QString JoinPath(const QString& APath, const QString& AName) {
  return APath.endsWith(Separador) ? APath + AName : APath + Separador + AName;
}

QString CurrentFolder() { return QDir::currentPath(); }

QString TempFolder() { return QDir::tempPath(); }

QString ExtractFileName(const QString& APath) { return QFileInfo(APath).fileName(); }

QString ExtractFileDir(const QString& APath) { return QFileInfo(APath).absolutePath(); }

qint64 FileSize(const QString& APath) {
  const QFileInfo info(APath);
  return info.isFile() ? info.size() : -1;
}

bool FileExists(const QString& APath) { return QFileInfo(APath).isFile(); }

bool PathTaken(const QString& APath) {
  struct stat datos {};
  return lstat(QFile::encodeName(APath).constData(), &datos) == 0;
}

bool DirectoryExists(const QString& APath) { return QFileInfo(APath).isDir(); }

bool IsSymLink(const QString& APath) {
  struct stat datos {};
  return lstat(QFile::encodeName(APath).constData(), &datos) == 0 && S_ISLNK(datos.st_mode);
}

bool IsRegularFile(const QString& APath) { return RegularFileId(APath).has_value(); }

bool CreateDir(const QString& APath) { return QDir().mkdir(APath); }

bool SyncToDisk(const QString& APath) {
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

bool SameContent(const QString& AOne, const QString& AOther) {
  const auto abrir = [](QFile& AArchivo) {
    const int descriptor = open(QFile::encodeName(AArchivo.fileName()).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    struct stat datos {};
    if (descriptor >= 0 && (fstat(descriptor, &datos) != 0 || !S_ISREG(datos.st_mode))) {
      close(descriptor);
      return false;
    }
    return descriptor >= 0 && AArchivo.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
  };
  QFile uno(AOne);
  QFile otro(AOther);
  if (!abrir(uno) || !abrir(otro) || uno.size() != otro.size()) return false;
  while (!uno.atEnd()) {
    const QByteArray bloque = uno.read(1 << 20);
    if (bloque.isEmpty() || otro.read(bloque.size()) != bloque) return false;
  }
  return true;
}

namespace {

// What names a copy in progress: the copy's final name, this mark and six random characters.
const QString MarcaCopiaSinTerminar = QStringLiteral(".copia-sin-terminar.");

// Removes from the folder what copies that a crash interrupted left there: regular files whose name ends in the
// mark and six random characters. A link of such a name is left, as is anything else.
void RemoveCopyLeftovers(const QString& AFolder) {
  static const QRegularExpression sobrante(QStringLiteral("^.+") + QRegularExpression::escape(MarcaCopiaSinTerminar) +
                                           QStringLiteral("[A-Za-z0-9]{6}$"));
  for (const QString& nombre : QDir(AFolder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
    const QByteArray ruta = QFile::encodeName(JoinPath(AFolder, nombre));
    struct stat datos {};
    if (sobrante.match(nombre).hasMatch() && lstat(ruta.constData(), &datos) == 0 && S_ISREG(datos.st_mode))
      unlink(ruta.constData());
  }
}

// Copies AFrom, with its owner and mode, under a passing name in ATo's folder, flushes the copy, then gives it
// the name ATo.
bool CopyNoReplace(const QString& AFrom, const QString& ATo) {
  QFile origen(AFrom);
  if (!origen.open(QIODevice::ReadOnly)) return false;
  RemoveCopyLeftovers(ExtractFileDir(ATo));
  QByteArray plantilla = QFile::encodeName(ATo + MarcaCopiaSinTerminar + QStringLiteral("XXXXXX"));
  const int descriptor = mkostemp(plantilla.data(), O_CLOEXEC);
  if (descriptor < 0) return false;
  QFile copia;
  bool hecho = copia.open(descriptor, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
  while (hecho && !origen.atEnd()) {
    const QByteArray bloque = origen.read(1 << 20);
    hecho = !bloque.isEmpty() && copia.write(bloque) == bloque.size();
  }
  hecho = hecho && copia.flush() && fsync(descriptor) == 0;
  copia.close();
  hecho = hecho && CopyOwnerAndMode(AFrom, QFile::decodeName(plantilla));
  hecho = hecho && renameat2(AT_FDCWD, plantilla.constData(), AT_FDCWD, QFile::encodeName(ATo).constData(),
                             RENAME_NOREPLACE) == 0;
  if (!hecho) unlink(plantilla.constData());
  return hecho;
}

}  // namespace

bool KeepCopyNoReplace(const QString& AFrom, const QString& ATo) {
  if (link(QFile::encodeName(AFrom).constData(), QFile::encodeName(ATo).constData()) != 0) {
    const bool sinEnlace = errno == EXDEV || errno == EPERM || errno == EMLINK || errno == EOPNOTSUPP;
    if (!sinEnlace || !CopyNoReplace(AFrom, ATo)) return false;
  }
  if (SyncToDisk(ATo) && SyncToDisk(ExtractFileDir(ATo))) return true;
  QFile::remove(ATo);
  return false;
}

bool ExchangeFiles(const QString& AOne, const QString& AOther) {
  if (renameat2(AT_FDCWD, QFile::encodeName(AOne).constData(), AT_FDCWD, QFile::encodeName(AOther).constData(),
                RENAME_EXCHANGE) != 0)
    return false;
  // The exchange is made: folders that cannot be flushed now change nothing of that.
  SyncToDisk(ExtractFileDir(AOne));
  SyncToDisk(ExtractFileDir(AOther));
  return true;
}

bool DeleteTree(const QString& APath) {
  // QDir follows a link at its top and would empty the folder it points at; inside, it removes links as links.
  struct stat datos {};
  const QByteArray ruta = QFile::encodeName(APath);
  if (lstat(ruta.constData(), &datos) != 0) return errno == ENOENT;
  if (!S_ISDIR(datos.st_mode)) return unlink(ruta.constData()) == 0;
  return QDir(APath).removeRecursively();
}

QString CreatePrivateDir(const QString& AParent, const QString& APrefix) {
  QByteArray plantilla = QFile::encodeName(JoinPath(AParent, APrefix + QStringLiteral("XXXXXX")));
  if (mkdtemp(plantilla.data()) == nullptr) return {};
  return QFile::decodeName(plantilla);
}

std::optional<QByteArray> ReadIfRegularFile(const QString& APath, bool AFollowLink) {
  const auto razon = [] { return QString::fromLocal8Bit(std::strerror(errno)); };
  // Not blocking either: a FIFO at the path would wait for a writer.
  const int opciones = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (AFollowLink ? 0 : O_NOFOLLOW);
  const int descriptor = open(QFile::encodeName(APath).constData(), opciones);
  if (descriptor < 0 && (errno == ENOENT || errno == ELOOP)) return std::nullopt;
  if (descriptor < 0) throw EFileError(QStringLiteral("No se puede abrir el archivo \"%1\". %2").arg(APath, razon()));
  QFile archivo;
  archivo.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
  struct stat datos {};
  if (fstat(descriptor, &datos) != 0 || !S_ISREG(datos.st_mode)) return std::nullopt;
  QByteArray contenido = archivo.readAll();
  if (archivo.error() != QFileDevice::NoError)
    throw EFileError(QStringLiteral("No se puede leer el archivo \"%1\". %2").arg(APath, archivo.errorString()));
  return contenido;
}

QByteArray ReadRegularFile(const QString& APath) {
  if (std::optional<QByteArray> contenido = ReadIfRegularFile(APath)) return *std::move(contenido);
  throw EFileError(QStringLiteral("No se puede leer el archivo \"%1\". No es un archivo.").arg(APath));
}

void DeleteFileOrRaise(const QString& APath) {
  QFile archivo(APath);
  if (archivo.exists() && !archivo.remove())
    throw EFileError(QStringLiteral("No se puede eliminar el archivo \"%1\". %2").arg(APath, archivo.errorString()));
}
