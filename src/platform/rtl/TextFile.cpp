/*
 * Reads text as Latin-1 bytes and splits it into lines, and writes lines back through ReplaceFile.
 * LoadAnsiLines and SaveAnsiLines are the file ends of AnsiLines and AnsiText.
 */
#include "platform/rtl/TextFile.h"

#include <QFile>

#include "platform/os/FileReplacement.h"
#include "platform/rtl/Exception.h"

QStringList LoadAnsiLines(const QString& APath) {
  QFile archivo(APath);
  if (!archivo.open(QIODevice::ReadOnly))
    throw EFileError(QStringLiteral("No se puede abrir el archivo \"%1\". %2").arg(APath, archivo.errorString()));
  const QByteArray datos = archivo.readAll();
  if (archivo.error() != QFileDevice::NoError)
    throw EFileError(QStringLiteral("No se puede leer el archivo \"%1\". %2").arg(APath, archivo.errorString()));
  return AnsiLines(datos);
}

QStringList AnsiLines(const QByteArray& AText) {
  // Without this, split would turn an empty text into one empty line. Example: "a\r\nb\n" splits
  // into "a\r", "b" and ""; the last is dropped for the final break and the CR is chopped, giving
  // "a" and "b".
  if (AText.isEmpty()) return {};
  QStringList lineas = QString::fromLatin1(AText).split(QLatin1Char('\n'));
  if (AText.endsWith('\n')) lineas.removeLast();
  for (QString& linea : lineas)
    if (linea.endsWith(QLatin1Char('\r'))) linea.chop(1);
  return lineas;
}

QByteArray AnsiText(const QStringList& ALines, const QString& ALineBreak) {
  QByteArray texto;
  for (const QString& linea : ALines) texto += (linea + ALineBreak).toLatin1();
  return texto;
}

void SaveAnsiLines(const QString& APath, const QStringList& ALines, const QString& ALineBreak) {
  ReplaceFile(APath, AnsiText(ALines, ALineBreak));
}

void InsertLine(QStringList& ALines, qsizetype AIndex, const QString& ALine) {
  if (AIndex < 0 || AIndex > ALines.size())
    throw EListError(QStringLiteral("Índice de lista fuera de límites (%1)").arg(AIndex));
  ALines.insert(AIndex, ALine);
}
