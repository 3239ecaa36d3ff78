/*
 * Maps registry-style key and value access onto an XML settings file, and repairs a settings file
 * that fails to load from its history copies. TxmlRegistry turns each key into a stored path by
 * prefixing the root-key branch (machine-wide, or the current user's login name) and normalising
 * it, then forwards typed reads and writes to its TqovAppXMLFileStorage. Writes reach the file
 * late: OpenKey with ACanCreate marks the store for flushing, and CloseKey or the destructor
 * flushes it, while deletes flush at once. SetRootKey should come before OpenKey, because it picks
 * both the file and the branch prefix. The storage's LoadFile uses the load outcome and the file's
 * state to decide whether Reparar rebuilds the file and reports once through MostrarAvisoAjustes.
 */
#include "core/settings/XmlRegistryQov.h"

#include <QFile>

#include "core/util/Utilerias.h"
#include "platform/os/AppDataFolders.h"
#include "platform/os/Paths.h"
#include "platform/os/UserName.h"

std::function<void(const QString& AMensaje)> MostrarAvisoAjustes;

namespace {

// The history copies that a repair may take the file from, the newest first.
constexpr int CopiasHistoria = 2;
const QString ArchivoPredeterminado = QStringLiteral("ProgramData.xml");
const QString NodoRaiz = QStringLiteral("ProgramData");
const QString CarpetaSuite = QStringLiteral("Tarvolin");

// The folder text is trimmed before the suite folder and the file name are joined to it.
QString RutaEnCarpeta(int ACsidl, const QString& AFileName) {
  return JoinPath(GetSpecialFolder(ACsidl).trimmed(), CarpetaSuite, AFileName);
}

void CambiarGuionesPorBlancos(QStringList& ANombres) {
  for (QString& nombre : ANombres) nombre.replace(QLatin1Char('_'), QLatin1Char(' '));
}

}  // namespace

QString GetSpecialFolder(int ACsidl) {
  switch (ACsidl) {
    case CSIDL_COMMON_APPDATA:
      return CommonAppDataFolder();
    case CSIDL_LOCAL_APPDATA:
      return LocalAppDataFolder();
    default:
      return {};
  }
}

QString GetWindowsUserName() { return LoginUserName(); }

QString NormalizeKeyPath(const QString& APath) {
  const QString separador = QStringLiteral("\\");
  QStringList segmentos;
  // Doubled separators are collapsed first, so an escaped path gives the same segments as a plain
  // one; the empty segments left by leading, trailing or repeated separators are skipped below.
  SepararTexto(QString(APath).replace(QStringLiteral("\\\\"), separador), separador, segmentos);
  QString resultado;
  for (const QString& segmento : segmentos) {
    if (segmento.isEmpty()) continue;
    // "\A\3D" gives "\A\_3D_"; "_" is not a digit, so a wrapped segment is never wrapped again.
    resultado +=
        segmento.front().isDigit() ? separador + QLatin1Char('_') + segmento + QLatin1Char('_') : separador + segmento;
  }
  return resultado;
}

void TqovAppXMLFileStorage::LoadFile() {
  try {
    TXmlFileStorage::LoadFile();
  } catch (const EXmlError& e) {
    Reparar(QStringLiteral("estaba dañado (%1)").arg(e.Message()));
    return;
  } catch (const Exception&) {
    // A file that cannot be read leaves the store empty; Update refuses to write over it.
    return;
  }
  // A file that is not regular is always repaired; a missing or empty one only when a history copy
  // exists, so a first run without any file stays quiet.
  switch (FileState()) {
    case TFileState::NotRegular:
      Reparar(QStringLiteral("no era un archivo regular"));
      break;
    case TFileState::Missing:
      if (TieneCopias()) Reparar(QStringLiteral("no existía"));
      break;
    case TFileState::Empty:
      if (TieneCopias()) Reparar(QStringLiteral("estaba vacío"));
      break;
    case TFileState::Document:
      break;
  }
}

// Stops at the first copy found, checking numbers 1 to CopiasHistoria.
bool TqovAppXMLFileStorage::TieneCopias() const {
  for (int numero = 1; numero <= CopiasHistoria; ++numero)
    if (PathTaken(HistoryFileName(numero))) return true;
  return false;
}

// What was in the file's place is kept beside it by ReplaceFile before its place is taken. A history copy newer
// than what the file gets that does not load whole may hold what the file now lacks: it is kept beside it too,
// before anything is replaced, so that the saves that follow, which rotate the copies, never take it away.
void TqovAppXMLFileStorage::Reparar(const QString& AFalla) {
  // Every notice begins with the file name and AFalla, whichever way the repair ends.
  const QString inicio = QStringLiteral("El archivo de configuración \"%1\" %2").arg(FileName(), AFalla);
  QString aviso;
  try {
    std::optional<QByteArray> texto;
    QString reparo;
    QString copiasConservadas;
    // Newest copy first; the loop ends as soon as one copy loads whole.
    for (int numero = 1; numero <= CopiasHistoria && !texto; ++numero) {
      const QString copia = HistoryFileName(numero);
      std::optional<QByteArray> datos;
      try {
        datos = ReadIfRegularFile(copia);
      } catch (const EFileError&) {
        continue;  // a copy that cannot be read is passed over for the older one
      }
      // An empty optional means the copy was not a regular file, so the next one is tried.
      if (!datos) continue;
      // An empty result means the copy did not load whole. Example: copy 1 is damaged but not
      // empty, and copy 2 is whole; copy 1 is kept beside the file and noted, and copy 2 becomes
      // the file.
      texto = AdoptIfWhole(*datos);
      if (texto) {
        reparo = QStringLiteral(" y se reparó con su copia \"%1\".").arg(copia);
      } else if (!datos->isEmpty()) {
        copiasConservadas += QStringLiteral(
                                 " Su copia \"%1\", que tampoco está íntegra, se conservó a su lado como "
                                 "\"%2\".")
                                 .arg(copia, KeepBeside(copia));
      }
    }
    // The wording depends on whether the partial load left anything in the store's root.
    if (!texto)
      reparo = FolderNames({}).isEmpty() && ValueNames({}).isEmpty()
                   ? QStringLiteral(" y no tiene una copia íntegra: quedó vacío.")
                   : QStringLiteral(" y no tiene una copia íntegra: se conservó lo que pudo leerse de él.");
    // The store's own document is written back when no copy loaded whole; the returned name is
    // empty when nothing was set aside.
    const QString conservado = ReplaceFile(texto ? *texto : DocumentText());
    aviso = inicio + reparo;
    if (!conservado.isEmpty())
      aviso += QStringLiteral(" Lo que había en su lugar se conservó a su lado como \"%1\".").arg(conservado);
    aviso += copiasConservadas;
  } catch (const EFileError& e) {
    aviso = inicio + QStringLiteral(" y no fue posible repararlo. ") + e.Message();
  }
  if (MostrarAvisoAjustes) MostrarAvisoAjustes(aviso);
}

TxmlRegistry::TxmlRegistry() : TxmlRegistry(ArchivoPredeterminado) {}

// Both application-data paths are kept so that SetRootKey can switch files later.
TxmlRegistry::TxmlRegistry(const QString& AFileName)
    : TxmlRegistry(RutaEnCarpeta(CSIDL_COMMON_APPDATA, AFileName), NodoRaiz) {
  FCommonAppData = RutaEnCarpeta(CSIDL_COMMON_APPDATA, AFileName);
  FLocalAppData = RutaEnCarpeta(CSIDL_LOCAL_APPDATA, AFileName);
}

// Starts on the machine branch with nothing to flush, so an object that is only read never writes.
TxmlRegistry::TxmlRegistry(const QString& AFileName, const QString& ARootNodeName)
    : FsCurrentKey(QStringLiteral("\\LocalMachine\\")),
      FXmlStorage(ARootNodeName),
      FCurrentKey(HKEY_LOCAL_MACHINE),
      FRootKey(HKEY_LOCAL_MACHINE),
      FAccess(KEY_ALL_ACCESS),
      FFlush(false) {
  FXmlStorage.SetFileName(AFileName);
}

TxmlRegistry::~TxmlRegistry() {
  // Reached only when a key opened with ACanCreate was never closed.
  if (FFlush) FXmlStorage.Flush();
}

void TxmlRegistry::SetRootKey(HKEY AValue) {
  FRootKey = AValue;
  FCurrentKey = AValue;
  if (AValue == HKEY_CURRENT_USER) {
    FXmlStorage.SetFileName(FLocalAppData);
    // The user's branch is named after the trimmed login name, so each user's values stay apart
    // within the user's file.
    FsCurrentKey = QStringLiteral("\\CurrentUser\\") + GetWindowsUserName().trimmed() + QStringLiteral("\\");
  } else {
    FXmlStorage.SetFileName(FCommonAppData);
    // Any root key other than the two known ones still uses the machine-wide file, under its own
    // "\Unknown\" branch.
    FsCurrentKey = AValue == HKEY_LOCAL_MACHINE ? QStringLiteral("\\LocalMachine\\") : QStringLiteral("\\Unknown\\");
  }
}

void TxmlRegistry::SetAccess(quint32 AValue) {
  FAccess = AValue;
  FXmlStorage.SetReadOnly(AValue != KEY_ALL_ACCESS);
}

bool TxmlRegistry::Exists() const { return FileExists(FXmlStorage.FileName()); }

bool TxmlRegistry::OpenKey(const QString& AKey, bool ACanCreate) {
  // With root LocalMachine, "Software\App" gives "\LocalMachine\Software\App". The path is set
  // even when the key is missing, so reads on it then return their defaults.
  FCurrentPath = NormalizeKeyPath(FsCurrentKey + AKey);
  if (!ACanCreate) return KeyExists(FCurrentPath);
  FFlush = true;
  return true;
}

void TxmlRegistry::CloseKey() {
  if (!FFlush) return;
  FXmlStorage.Flush();
  // Cleared so that the destructor does not write the same changes again.
  FFlush = false;
}

// The current path is normalised already, and normalising works segment by segment.
QString TxmlRegistry::GetValuePath(const QString& AName) const {
  // Current path "\LocalMachine\App" and name "2x" give "\LocalMachine\App\_2x_".
  return FCurrentPath + NormalizeKeyPath(QStringLiteral("\\") + AName);
}

void TxmlRegistry::WriteString(const QString& AName, const QString& AValue) {
  FXmlStorage.WriteString(GetValuePath(AName), AValue);
}

QString TxmlRegistry::ReadString(const QString& AName) { return FXmlStorage.ReadString(GetValuePath(AName), {}); }

void TxmlRegistry::WriteInteger(const QString& AName, int AValue) {
  FXmlStorage.WriteInteger(GetValuePath(AName), AValue);
}

int TxmlRegistry::ReadInteger(const QString& AName) { return FXmlStorage.ReadInteger(GetValuePath(AName), 0); }

void TxmlRegistry::WriteBool(const QString& AName, bool AValue) {
  FXmlStorage.WriteBoolean(GetValuePath(AName), AValue);
}

bool TxmlRegistry::ReadBool(const QString& AName) { return FXmlStorage.ReadBoolean(GetValuePath(AName), true); }

bool TxmlRegistry::KeyExists(const QString& AKey) { return FXmlStorage.PathExists(NormalizeKeyPath(AKey)); }

bool TxmlRegistry::ValueExists(const QString& AName) { return FXmlStorage.PathExists(GetValuePath(AName)); }

void TxmlRegistry::GetKeyNames(QStringList& AStrings) {
  AStrings = FXmlStorage.FolderNames(FCurrentPath);
  CambiarGuionesPorBlancos(AStrings);
  // Trimming undoes the digit wrapping: "_3D_" becomes " 3D " and then "3D". Value names are not
  // trimmed and come back as " 3D ".
  for (QString& nombre : AStrings) nombre = nombre.trimmed();
}

void TxmlRegistry::GetValueNames(QStringList& AStrings) {
  AStrings = FXmlStorage.ValueNames(FCurrentPath);
  CambiarGuionesPorBlancos(AStrings);
}

bool TxmlRegistry::DeleteKey(const QString& AKey) {
  // The key is taken below the root-key branch, unlike KeyExists, which expects the full path.
  FXmlStorage.DeletePath(NormalizeKeyPath(FsCurrentKey + AKey));
  // Written at once, whether or not a key is open for writing.
  FXmlStorage.Flush();
  return true;
}

bool TxmlRegistry::DeleteValue(const QString& AName) {
  FXmlStorage.DeletePath(GetValuePath(AName));
  FXmlStorage.Flush();
  return true;
}

bool TxmlRegistry::HasSubKeys() {
  // A key that holds only values counts as well.
  return !FXmlStorage.FolderNames(FCurrentPath).isEmpty() || !FXmlStorage.ValueNames(FCurrentPath).isEmpty();
}

// The storage discards the document of a change that fails, so that nothing of it is ever written.
void TxmlRegistry::Update(const std::function<void()>& AChange) {
  // Cleared before the change runs, so that if AChange raises, CloseKey and the destructor find
  // nothing to flush.
  FFlush = false;
  FXmlStorage.Update(AChange);
  // Cleared again, because AChange may open keys with ACanCreate, which sets the flag.
  FFlush = false;
}
