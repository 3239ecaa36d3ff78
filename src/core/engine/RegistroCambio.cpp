/*
 * Writes and reads the record of a pending conversion as "key=value" lines: the old and converted
 * files' inodes, the pending path percent-encoded, and the two files' header counters as
 * "transaction attachment". Escribir builds the whole text and hands it to WriteWholeNewFile. Leer
 * opens only a regular file, gathers the lines into a map, and accepts the record only when every
 * field parses and the path is not empty.
 */
#include "core/engine/RegistroCambio.h"

#include <QMap>
#include <QUrl>

#include "platform/os/Paths.h"
#include "platform/rtl/Exception.h"

namespace {

// Transaction first, then attachment, the order Par reads back: {120, 7} gives "120 7".
QByteArray Contadores(const FbHeaderCounters& AContadores) {
  return QByteArray::number(AContadores.Transaction) + ' ' + QByteArray::number(AContadores.Attachment);
}

// One number, or two separated by a blank.
QList<quint64> Numeros(const QByteArray& ATexto) {
  // Any part that is not an unsigned number empties the whole list, so a missing or empty value,
  // or two blanks in a row, reads as nothing.
  QList<quint64> numeros;
  for (const QByteArray& parte : ATexto.split(' ')) {
    bool leido = false;
    numeros << parte.toULongLong(&leido);
    if (!leido) return {};
  }
  return numeros;
}

// A file's inode: the number alone, or after its device as earlier versions wrote it.
bool Inodo(const QByteArray& ATexto, ino_t& AInodo) {
  const QList<quint64> numeros = Numeros(ATexto);
  if (numeros.isEmpty() || numeros.size() > 2) return false;
  // The inode is always the last number: "7" and "2049 7" both give 7.
  AInodo = static_cast<ino_t>(numeros.last());
  return true;
}

bool Par(const QByteArray& ATexto, FbHeaderCounters& AContadores) {
  const QList<quint64> numeros = Numeros(ATexto);
  if (numeros.size() != 2) return false;
  // Two numbers exactly; one or three make the record incomplete.
  AContadores = {quint32(numeros[0]), quint32(numeros[1])};
  return true;
}

}  // namespace

void TRegistroCambio::Escribir(const FolderHandle& ACarpeta, const QString& AName, const FileAccess& AAcceso,
                               const std::function<void()>& AAntesDelNombre) const {
  // Percent-encoding keeps a newline in the pending path from splitting its line.
  const QByteArray texto =
      "anterior=" + QByteArray::number(quint64(Anterior)) + "\nnueva=" + QByteArray::number(quint64(Nueva)) +
      "\npendiente=" + QUrl::toPercentEncoding(Pendiente) + "\ncontadores_anterior=" + Contadores(ContadoresAnterior) +
      "\ncontadores_nueva=" + Contadores(ContadoresNueva) + "\n";
  WriteWholeNewFile(ACarpeta, AName, texto, AAcceso, AAntesDelNombre);
}

TRegistroCambio TRegistroCambio::Leer(const FolderHandle& ACarpeta, const QString& AName) {
  const QString ruta = ACarpeta.FilePath(AName);
  const int descriptor = ACarpeta.OpenRegularFile(AName);
  if (descriptor < 0)
    throw EFileError(QStringLiteral("No se puede leer el archivo \"%1\". No es un archivo.").arg(ruta));
  const QByteArray contenido = ReadAndClose(descriptor, ruta);
  QMap<QByteArray, QByteArray> valores;
  for (const QByteArray& linea : contenido.split('\n')) {
    // Split at the first "=" so a value may hold more; lines without one, or starting with one,
    // are skipped, and a repeated key keeps its last value.
    const qsizetype igual = linea.indexOf('=');
    if (igual > 0) valores.insert(linea.left(igual), linea.mid(igual + 1));
  }
  TRegistroCambio registro;
  registro.Pendiente = QUrl::fromPercentEncoding(valores.value("pendiente"));
  // A field missing or malformed, or an empty pending path, means the file is no whole record.
  const bool completo =
      Inodo(valores.value("anterior"), registro.Anterior) && Inodo(valores.value("nueva"), registro.Nueva) &&
      Par(valores.value("contadores_anterior"), registro.ContadoresAnterior) &&
      Par(valores.value("contadores_nueva"), registro.ContadoresNueva) && !registro.Pendiente.isEmpty();
  if (!completo) throw EFileError(QStringLiteral("El archivo \"%1\" no es el registro de una conversión.").arg(ruta));
  return registro;
}
