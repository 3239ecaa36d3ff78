/*
 * Implements the export file of the details windows. Reading uses a QFile. Writing goes through a
 * TFileReplacement, which takes the old file's place only on Commit. The chosen name is remembered
 * per user under a settings key. Guardar runs the whole sequence: it fills the dialog from the
 * remembered name, confirms a replacement, calls CreaArch, runs the caller's writer, then commits
 * with Close(false) and saves the name.
 */
#include "controls/dialogs/ArchivoDetallesQov.h"

#include <QFileInfo>
#include <QStringEncoder>

#include "controls/dialogs/DialogosQov.h"
#include "controls/geometry/VariablesGlobales.h"
#include "core/settings/XmlRegistryQov.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Form.h"

namespace {

QString LlaveNombre() {
  return QStringLiteral("\\Software\\Tarvolin\\") + NombreClaveConfig + QStringLiteral("\\DetalleRechazos");
}

const QString ValorNombre = QStringLiteral("FileName");

}  // namespace

void TArchivoDetallesQov::Open(const QString& FileName) {
  // Close(false) commits any file still being written, so its content is kept before another file
  // is opened.
  Close(false);
  auto archivo = std::make_unique<QFile>(FileName);
  if (!archivo->open(QIODevice::ReadOnly)) {
    if (!archivo->exists()) throw Exception(QStringLiteral("No es posible encontrar el archivo."));
    throw Exception(QStringLiteral("No es posible leer el archivo \"%1\". %2").arg(FileName, archivo->errorString()));
  }
  FLectura = std::move(archivo);
  FFileName = FileName;
}

void TArchivoDetallesQov::CreaArch(const QString& FileName) {
  // With true, a pending replacement is dropped, and a file left open for reading is deleted.
  Close(true);
  try {
    FEscritura = std::make_unique<TFileReplacement>(FileName);
  } catch (const EFileWriteError& e) {
    throw Exception(QStringLiteral("Error al tratar de crear: ") + FileName + QStringLiteral(". ") + e.Reason());
  }
  FFileName = FileName;
}

void TArchivoDetallesQov::WriteLine(const QString& s) {
  if (!FEscritura) throw EFileError(QStringLiteral("El archivo no está abierto para escribir."));
  QStringEncoder latin1(QStringEncoder::Latin1);
  QByteArray bytes = latin1.encode(s);
  bytes += "\r\n";
  FEscritura->Write(bytes);
}

// Dropping a replacement that was not committed removes what it wrote.
void TArchivoDetallesQov::Close(bool Eliminar) {
  if (FLectura) {
    FLectura->close();
    if (Eliminar) FLectura->remove();
    FLectura.reset();
  }
  // Moving the writer out first empties the member even if Commit throws; the local's destructor
  // then drops an uncommitted replacement.
  const std::unique_ptr<TFileReplacement> archivo = std::move(FEscritura);
  if (archivo && !Eliminar) archivo->Commit();
}

void TArchivoDetallesQov::ComprobarReemplazable(const QString& ANombre) {
  QFile archivo(ANombre);
  if (!archivo.open(QIODevice::ReadWrite))
    throw Exception(
        QStringLiteral("No es posible reemplazar el archivo \"%1\". %2").arg(ANombre, archivo.errorString()));
}

bool TArchivoDetallesQov::LoadFileName(QString& FileName) {
  FileName.clear();
  TxmlRegistry ajustes;
  ajustes.SetRootKey(HKEY_CURRENT_USER);
  if (!ajustes.OpenKey(LlaveNombre(), false)) return false;
  const bool hay = ajustes.ValueExists(ValorNombre);
  if (hay) FileName = ajustes.ReadString(ValorNombre);
  ajustes.CloseKey();
  return hay;
}

void TArchivoDetallesQov::SaveFileNameTipo(const QString& lFileName) {
  TxmlRegistry ajustes;
  ajustes.SetRootKey(HKEY_CURRENT_USER);
  ajustes.OpenKey(LlaveNombre(), true);
  ajustes.WriteString(ValorNombre, lFileName);
  ajustes.CloseKey();
}

// "/home/u/r.txt" gives "/home/u/"; with no '/', lastIndexOf is -1 and left(0) is empty.
QString TArchivoDetallesQov::StripOffPath(const QString& Value) { return Value.left(Value.lastIndexOf('/') + 1); }

QString TArchivoDetallesQov::ConExtension(const QString& ANombre) {
  // "r.txt.old" is kept as it is, because ".txt" appears in it.
  return ANombre.contains(QLatin1String(".txt")) ? ANombre : ANombre + QStringLiteral(".txt");
}

bool TArchivoDetallesQov::Guardar(TForm& AForma, TSaveDialog& ADialogo, const std::function<void()>& AEscribir) {
  QString nombre;
  for (;;) {
    QString recordado;
    if (LoadFileName(recordado)) {
      // completeBaseName drops only the last suffix: "r.v.txt" offers "r.v".
      ADialogo.FileName = QFileInfo(recordado).completeBaseName();
      ADialogo.InitialDir = StripOffPath(recordado);
      ADialogo.FilterIndex = 0;
    } else {
      ADialogo.FileName = QStringLiteral("Rechazos");
    }
    if (!ADialogo.Execute()) {
      AForma.SetModalResult(mrNone);
      return false;
    }
    nombre = ConExtension(ADialogo.FileName);
    if (!QFileInfo::exists(nombre)) break;
    // Answering No loops back, so the dialog is refilled from the remembered name.
    if (PreguntarSiNo(&AForma, nombre + QStringLiteral(" ya existe.\r¿Desea reemplazarlo?"), true) == mrYes) {
      // It is replaced only once the new one is whole.
      ComprobarReemplazable(nombre);
      break;
    }
  }
  CreaArch(nombre);
  try {
    AEscribir();
  } catch (...) {
    // The unfinished file is dropped before the error reaches the caller, so the old file and the
    // remembered name stay unchanged.
    Close(true);
    throw;
  }
  // Remembered once the file has taken its place.
  Close(false);
  SaveFileNameTipo(nombre);
  return true;
}
