#include "platform/xml/XmlFileStorage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/os/FileLock.h"
#include "platform/os/FileReplacement.h"
#include "platform/os/Paths.h"

namespace {

const QChar Separador = QLatin1Char('\\');
const QString Verdadero = QStringLiteral("1");
const QString Falso = QStringLiteral("0");

bool EsLetraAscii(QChar c) {
  return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

// Whether an element name may start with the character.
bool EsInicioDeNombre(QChar c) { return EsLetraAscii(c) || c == QLatin1Char('_'); }

bool EsCaracterDeNombre(QChar c) {
  return EsLetraAscii(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') ||
         c == QLatin1Char('.') || c == QLatin1Char('_');
}

QStringList Segmentos(const QString& APath) { return APath.split(Separador, Qt::SkipEmptyParts); }

// The extension of the file's name, dot included; empty when the name has none.
QString Extension(const QString& ARuta) {
  const qsizetype punto = ARuta.lastIndexOf(QLatin1Char('.'));
  return punto > ARuta.lastIndexOf(QLatin1Char('/')) ? ARuta.mid(punto) : QString();
}

QString CambiarExtension(const QString& ARuta, const QString& AExtension) {
  return ARuta.left(ARuta.size() - Extension(ARuta).size()) + AExtension;
}

// The counterpart of the read-only attribute: an existing file that nobody may write.
bool ArchivoSoloLectura(const QString& ARuta) {
  const QFileInfo archivo(ARuta);
  return archivo.exists() &&
         !(archivo.permissions() & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther));
}

// The lock's name: Base64 of the text that names the file's synchronisation.
QString NombreSincronizacion(const QString& AArchivo) {
  const QByteArray texto =
      "TJvCustomAppStorage.Synchronize:" + QFile::encodeName(QFileInfo(AArchivo).absoluteFilePath());
  return QString::fromLatin1(texto.toBase64());
}

// The system's reason for the last failed call.
QString Razon() { return QString::fromLocal8Bit(std::strerror(errno)); }

// The permissions of a file written in place of ARuta: read and write for the owner, and whatever more the
// file there allowed.
mode_t ModoDeArchivo(const QString& ARuta) {
  struct stat datos {};
  const mode_t propio = S_IRUSR | S_IWUSR;
  return stat(QFile::encodeName(ARuta).constData(), &datos) == 0 ? (datos.st_mode & 0666) | propio : propio;
}

// Makes the folder and its missing parents, none of them writable by everyone whatever the umask.
bool CrearCarpeta(const QString& ACarpeta) {
  const QString absoluta = QDir::cleanPath(QFileInfo(ACarpeta).absoluteFilePath());
  QString ruta;
  for (const QString& parte : absoluta.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    ruta += QLatin1Char('/') + parte;
    if (mkdir(QFile::encodeName(ruta).constData(), 0775) != 0 && errno != EEXIST) return false;
  }
  return QFileInfo(absoluta).isDir();
}

bool RenombrarReemplazando(const QString& ADesde, const QString& AHacia) {
  return rename(QFile::encodeName(ADesde).constData(), QFile::encodeName(AHacia).constData()) == 0;
}

// Writes the content to the file's ".tmp" and puts it in the file's place in one rename; the file is never
// missing and, on a failure, stays as it was. What is in the file's place is replaced whatever it is: the
// storage has kept it first when it did not load whole.
void ReemplazarArchivo(const QString& ARuta, const QByteArray& AContenido, mode_t AModo) {
  const QString temporal = ARuta + QStringLiteral(".tmp");
  QFile::remove(temporal);  // a leftover, or a link planted in its place
  ReplaceFile(ARuta, AContenido, {AModo, temporal, true});
}

bool EsHexadecimal(QChar c) {
  return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// Whether the text at AInicio is "x" and four upper-case hexadecimal digits.
bool EmpiezaCodigo(const QString& ATexto, qsizetype AInicio) {
  if (AInicio + 5 > ATexto.size() || ATexto.at(AInicio) != QLatin1Char('x')) return false;
  for (qsizetype i = AInicio + 1; i < AInicio + 5; ++i)
    if (!EsHexadecimal(ATexto.at(i))) return false;
  return true;
}

// The character that the earlier key-name encoding wrote as the code at AInicio ("_xHHHH_"); nothing when
// no such code starts there, or when it names a character that the encoding wrote as it is.
std::optional<QChar> CaracterCodificado(const QString& ATexto, qsizetype AInicio) {
  if (ATexto.at(AInicio) != QLatin1Char('_') || !EmpiezaCodigo(ATexto, AInicio + 1) || AInicio + 6 >= ATexto.size() ||
      ATexto.at(AInicio + 6) != QLatin1Char('_'))
    return std::nullopt;
  const QChar c(static_cast<char16_t>(ATexto.mid(AInicio + 2, 4).toUShort(nullptr, 16)));
  if (EsCaracterDeNombre(c) && c != QLatin1Char('_')) return std::nullopt;
  return c;
}

}  // namespace

// A name that is one already comes back as it is, without a copy: every path looked up goes through here.
QString XmlElementName(const QString& AName) {
  QString nombre = AName.trimmed();
  if (nombre.isEmpty()) return QStringLiteral("_");
  qsizetype dosPuntos = nombre.indexOf(QLatin1Char(':'));
  if (dosPuntos < 0 && EsInicioDeNombre(nombre.front()) &&
      std::all_of(nombre.cbegin(), nombre.cend(), [](QChar c) { return EsCaracterDeNombre(c); }))
    return nombre;
  for (QChar& c : nombre)
    if (!EsCaracterDeNombre(c) && c != QLatin1Char(':')) c = QLatin1Char('_');
  if (!EsInicioDeNombre(nombre.front())) nombre.prepend(QLatin1Char('_'));
  dosPuntos = nombre.indexOf(QLatin1Char(':'));
  if (dosPuntos >= 0 && (nombre.indexOf(QLatin1Char(':'), dosPuntos + 1) >= 0 || dosPuntos + 1 == nombre.size() ||
                         !EsInicioDeNombre(nombre.at(dosPuntos + 1))))
    nombre.replace(QLatin1Char(':'), QLatin1Char('_'));
  return nombre;
}

QString XmlDecodeKeyName(const QString& AElementName) {
  QString nombre;
  for (qsizetype i = 0; i < AElementName.size(); ++i) {
    const QChar c = AElementName.at(i);
    if (const std::optional<QChar> codificado = CaracterCodificado(AElementName, i)) {
      nombre += *codificado;
      i += 6;
    } else {
      nombre += c == QLatin1Char('_') ? QLatin1Char(' ') : c;
    }
  }
  return nombre.trimmed();
}

TXmlFileStorage::TXmlFileStorage(const QString& ARootNodeName)
    : FRootNodeName(ARootNodeName), FRoot(std::make_unique<TXmlElement>(ARootNodeName)) {}

void TXmlFileStorage::SetFileName(const QString& AValue) {
  if (AValue == FFileName) return;
  FFileName = AValue;
  Reload();
}

QString TXmlFileStorage::LockFileName(const QString& AFileName) {
  return TFileLock::LockFilePath(QFileInfo(AFileName).absolutePath(), NombreSincronizacion(AFileName));
}

// The old document goes first, so that it can never be written over another file.
void TXmlFileStorage::Reload() {
  NuevoDocumento(std::make_unique<TXmlElement>(FRootNodeName));
  FCargaIntegra = true;
  FEstado = TFileState::Missing;
  FDescartado = false;
  if (FFileName.isEmpty()) return;
  const QString carpeta = QFileInfo(FFileName).absolutePath();
  if (!DirectoryExists(carpeta)) return;  // no file either
  std::optional<TFileLock> bloqueo;
  try {
    bloqueo.emplace(carpeta, NombreSincronizacion(FFileName));
  } catch (const EFileError&) {
    if (access(QFile::encodeName(carpeta).constData(), W_OK) == 0) throw;
  }
  LoadFile();
}

// A link to a regular file is read through: only writing never follows one.
void TXmlFileStorage::LoadFile() {
  NuevoDocumento(std::make_unique<TXmlElement>(FRootNodeName));
  FDescartado = false;
  FErrorLectura.clear();
  std::optional<QByteArray> datos;
  try {
    datos = ReadIfRegularFile(FFileName, true);
  } catch (const EFileError& e) {
    FErrorLectura = e.Message();
    FCargaIntegra = false;
    throw;
  }
  if (!datos) {
    FEstado = PathTaken(FFileName) ? TFileState::NotRegular : TFileState::Missing;
    FCargaIntegra = FEstado == TFileState::Missing;
    return;
  }
  FEstado = TFileState::Document;
  FCargaIntegra = false;
  bool exacto = true;
  if (!ParseXml(*datos, *FRoot, &exacto)) FEstado = TFileState::Empty;
  FCargaIntegra = exacto;
}

QString TXmlFileStorage::ConservarArchivoIncompleto() {
  const QByteArray archivo = QFile::encodeName(FFileName);
  struct stat datos {};
  if (lstat(archivo.constData(), &datos) != 0) return {};
  if (S_ISDIR(datos.st_mode)) {
    errno = EISDIR;
    throw EFileWriteError(FFileName, Razon());
  }
  if (FCargaIntegra) return {};
  const QString copia = KeepBeside(FFileName);
  FCargaIntegra = true;
  return copia;
}

// A second name of what is there, a link itself and not what it leads to: it stays when the file is replaced.
// What has such a name already keeps it.
QString TXmlFileStorage::KeepBeside(const QString& APath) {
  const QByteArray ruta = QFile::encodeName(APath);
  for (int numero = 0; numero < 1000; ++numero) {
    const QString copia =
        APath + QStringLiteral(".danado") + (numero == 0 ? QString() : QStringLiteral(".%1").arg(numero));
    if (linkat(AT_FDCWD, ruta.constData(), AT_FDCWD, QFile::encodeName(copia).constData(), 0) == 0) return copia;
    if (errno != EEXIST) break;
    if (SameFile(APath, copia)) return copia;  // kept already
  }
  throw EFileError(QStringLiteral("No se puede conservar el archivo dañado \"%1\". %2").arg(APath, Razon()));
}

QString TXmlFileStorage::ReplaceFile(const QByteArray& AContent) {
  if (ArchivoSoloLectura(FFileName)) {
    errno = EACCES;
    throw EFileWriteError(FFileName, Razon());
  }
  const mode_t modo = ModoDeArchivo(FFileName);
  const QString conservado = ConservarArchivoIncompleto();
  ReemplazarArchivo(FFileName, AContent, modo);
  return conservado;
}

std::optional<QByteArray> TXmlFileStorage::AdoptIfWhole(const QByteArray& AData) {
  auto raiz = std::make_unique<TXmlElement>(FRootNodeName);
  bool exacto = true;
  try {
    ParseXml(AData, *raiz, &exacto);
  } catch (const EXmlError&) {
    return std::nullopt;
  }
  NuevoDocumento(std::move(raiz));
  return exacto ? AData : DocumentText();
}

QByteArray TXmlFileStorage::DocumentText() const { return SerializeXml(*FRoot); }

QString TXmlFileStorage::CarpetaCreada() const {
  const QString carpeta = QFileInfo(FFileName).absolutePath();
  if (!CrearCarpeta(carpeta))
    throw EFileError(QStringLiteral("No se puede crear la carpeta \"%1\". %2").arg(carpeta, Razon()));
  return carpeta;
}

void TXmlFileStorage::Descartar() {
  NuevoDocumento(std::make_unique<TXmlElement>(FRootNodeName));
  FDescartado = true;
}

void TXmlFileStorage::Flush() {
  if (FReadOnly || FDescartado || FEnCambio || FFileName.isEmpty() || ArchivoSoloLectura(FFileName)) return;
  try {
    const TFileLock bloqueo(CarpetaCreada(), NombreSincronizacion(FFileName));
    Write();
  } catch (const EFileError&) {
    // A flush reports nothing; the file stays as it was.
  }
}

void TXmlFileStorage::Update(const std::function<void()>& AChange) {
  try {
    if (FReadOnly || FFileName.isEmpty() || ArchivoSoloLectura(FFileName)) {
      errno = EACCES;
      throw EFileWriteError(FFileName, Razon());
    }
    const TFileLock bloqueo(CarpetaCreada(), NombreSincronizacion(FFileName));
    LoadFile();
    if (!FErrorLectura.isEmpty()) throw EFileError(FErrorLectura);
    FEnCambio = true;
    AChange();
    FEnCambio = false;
    Write();
  } catch (...) {
    FEnCambio = false;
    Descartar();
    throw;
  }
}

// The history steps' own failures are passed over: the file itself has been written.
void TXmlFileStorage::Write() {
  const bool reemplazaIncompleto = !FCargaIntegra && PathTaken(FFileName);
  const QString conservado = ConservarArchivoIncompleto();
  const QByteArray contenido = SerializeXml(*FRoot);
  const mode_t modo = ModoDeArchivo(FFileName);
  // The swap copy is a second name of the old file, kept until the new one is in place.
  const QString intercambio = CambiarExtension(FFileName, QStringLiteral(".~") + Extension(FFileName).mid(1));
  QFile::remove(intercambio);
  link(QFile::encodeName(FFileName).constData(), QFile::encodeName(intercambio).constData());
  try {
    ReemplazarArchivo(FFileName, contenido, modo);
  } catch (const EFileError&) {
    QFile::remove(intercambio);
    if (!conservado.isEmpty()) {
      QFile::remove(conservado);
      FCargaIntegra = false;
    }
    throw;
  }
  if (!reemplazaIncompleto) {
    QFile::remove(HistoryFileName(2));
    RenombrarReemplazando(HistoryFileName(1), HistoryFileName(2));
    QFile::remove(HistoryFileName(1));
    try {
      ::ReplaceFile(HistoryFileName(1), contenido, modo);
    } catch (const EFileError&) {
      // The file is written; only its newest history copy is missing.
    }
  }
  QFile::remove(intercambio);
}

QString TXmlFileStorage::HistoryFileName(int ANumber) const {
  return CambiarExtension(FFileName, QStringLiteral(".~%1~").arg(ANumber, 3, 10, QLatin1Char('0')));
}

void TXmlFileStorage::NuevoDocumento(std::unique_ptr<TXmlElement> ARaiz) {
  FRoot = std::move(ARaiz);
  FRutaHallada.clear();
}

// The element found last is looked for from where it stands: the values of one key are read one after
// another.
TXmlElement* TXmlFileStorage::Find(const QString& APath) const {
  TXmlElement* elemento = FRoot.get();
  QStringView resto(APath);
  if (!FRutaHallada.isEmpty() && APath.startsWith(FRutaHallada) &&
      (APath.size() == FRutaHallada.size() || APath.at(FRutaHallada.size()) == Separador)) {
    elemento = FElementoHallado;
    resto = resto.sliced(FRutaHallada.size());
  }
  const qsizetype corte = resto.lastIndexOf(Separador);
  for (const QStringView segmento : resto.split(Separador, Qt::SkipEmptyParts)) {
    elemento = elemento->Child(XmlElementName(segmento.toString()));
    if (elemento == nullptr) return nullptr;
    // The key of a value: the path up to its last separator.
    if (corte > 0 && segmento.data() + segmento.size() == resto.data() + corte) {
      FRutaHallada = APath.left(APath.size() - resto.size() + corte);
      FElementoHallado = elemento;
    }
  }
  return elemento;
}

TXmlElement* TXmlFileStorage::Padre(const QStringList& ASegmentos) const {
  return Find(QStringList(ASegmentos.begin(), ASegmentos.end() - 1).join(Separador));
}

TXmlElement& TXmlFileStorage::FindOrCreate(const QString& APath) {
  const QStringList segmentos = Segmentos(APath);
  // The document element is one level; the path's elements nest below it.
  if (segmentos.size() >= MaxXmlDepth)
    throw EXmlError(QStringLiteral("La ruta \"%1...\" tiene más de %2 niveles y no se puede guardar.")
                        .arg(APath.left(80))
                        .arg(MaxXmlDepth - 1));
  for (const QString& segmento : segmentos)
    if (XmlElementName(segmento).size() > MaxXmlNameLength)
      throw EXmlError(QStringLiteral("El nombre \"%1...\" tiene más de %2 caracteres y no se puede guardar.")
                          .arg(segmento.left(80))
                          .arg(MaxXmlNameLength));
  TXmlElement* elemento = FRoot.get();
  for (const QString& segmento : segmentos) {
    const QString nombre = XmlElementName(segmento);
    TXmlElement* hijo = elemento->Child(nombre);
    elemento = hijo != nullptr ? hijo : &elemento->AddChild(nombre);
  }
  return *elemento;
}

bool TXmlFileStorage::PathExists(const QString& APath) const { return Find(APath) != nullptr; }

QString TXmlFileStorage::ReadString(const QString& APath, const QString& ADefault) const {
  const TXmlElement* elemento = Find(APath);
  return elemento != nullptr ? elemento->Text : ADefault;
}

void TXmlFileStorage::WriteString(const QString& APath, const QString& AValue) {
  if (!FReadOnly) FindOrCreate(APath).Text = AValue;
}

int TXmlFileStorage::ReadInteger(const QString& APath, int ADefault) const {
  const TXmlElement* elemento = Find(APath);
  if (elemento == nullptr) return ADefault;
  bool valido = false;
  const int valor = elemento->Text.toInt(&valido);
  if (!valido) throw EConvertError(QStringLiteral("'%1' no es un valor entero válido.").arg(elemento->Text));
  return valor;
}

void TXmlFileStorage::WriteInteger(const QString& APath, int AValue) { WriteString(APath, QString::number(AValue)); }

bool TXmlFileStorage::ReadBoolean(const QString& APath, bool ADefault) const {
  const TXmlElement* elemento = Find(APath);
  if (elemento == nullptr) return ADefault;
  if (elemento->Text == Verdadero) return true;
  if (elemento->Text == Falso) return false;
  throw EConvertError(QStringLiteral("'%1' no es un valor booleano válido.").arg(elemento->Text));
}

void TXmlFileStorage::WriteBoolean(const QString& APath, bool AValue) {
  WriteString(APath, AValue ? Verdadero : Falso);
}

void TXmlFileStorage::DeletePath(const QString& APath) {
  const QStringList segmentos = Segmentos(APath);
  if (FReadOnly || segmentos.isEmpty()) return;
  TXmlElement* padre = Padre(segmentos);
  FRutaHallada.clear();
  if (padre != nullptr) padre->RemoveChild(XmlElementName(segmentos.last()));
}

QString TXmlFileStorage::ReadAttribute(const QString& APath, const QString& AName) const {
  const TXmlElement* elemento = Find(APath);
  return elemento != nullptr ? elemento->Attribute(AName) : QString();
}

void TXmlFileStorage::WriteAttribute(const QString& APath, const QString& AName, const QString& AValue) {
  if (!FReadOnly) FindOrCreate(APath).SetAttribute(AName, AValue);
}

void TXmlFileStorage::RenamePath(const QString& APath, const QString& ANewName) {
  const QStringList segmentos = Segmentos(APath);
  if (FReadOnly || segmentos.isEmpty()) return;
  TXmlElement* padre = Padre(segmentos);
  FRutaHallada.clear();
  TXmlElement* elemento = padre != nullptr ? padre->Child(XmlElementName(segmentos.last())) : nullptr;
  if (elemento != nullptr) padre->RenameChild(*elemento, XmlElementName(ANewName));
}

QStringList TXmlFileStorage::FolderNames(const QString& APath) const {
  QStringList nombres;
  if (const TXmlElement* elemento = Find(APath))
    for (const auto& hijo : elemento->Children)
      if (!hijo->Children.empty()) nombres << hijo->Name;
  return nombres;
}

QStringList TXmlFileStorage::ValueNames(const QString& APath) const {
  QStringList nombres;
  if (const TXmlElement* elemento = Find(APath))
    for (const auto& hijo : elemento->Children)
      if (hijo->Children.empty()) nombres << hijo->Name;
  return nombres;
}
