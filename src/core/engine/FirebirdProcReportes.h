#pragma once

// The files that the engine writes into the log folder (the tool reports and the structure check's script), the
// words that send the operator to them, and where a tool's output waits until then.

#include <QByteArray>
#include <QString>

#include "platform/os/FileAccess.h"

inline const QString ColaConsulteLog = QStringLiteral("' en la carpeta 'log' en la ruta en donde ") +
                                       QStringLiteral("está la herramienta de conversión para ver más detalles.");

// The name under which what a tool prints waits in a folder of its run's own.
inline const QString SalidaHerramienta = QStringLiteral("salida.txt");

// A new file of the log folder under the current folder, made at once with an access. It takes the first name
// among ABase + AExtension, ABase + "_2" + AExtension, ABase + "_3" + AExtension... that nothing has, never
// replacing a file nor going where a link points: an earlier run's file, or anything someone put in the log
// folder, stays as it was. What is written goes into the file made, whatever becomes of its name meanwhile.
class TArchivoLog {
 public:
  // Raises EFileError when it cannot be made.
  TArchivoLog(const QString& ABase, const QString& AExtension, const FileAccess& AAcceso);
  // Its name in the log folder, which the messages give.
  const QString& Nombre() const { return FNombre; }
  // Writes the text and closes the file; raises EFileError when it cannot.
  void Escribir(const QByteArray& ATexto);

 private:
  QString FNombre;
  NewFile FArchivo;
};

// The name of a tool's report without its extension (".txt"): the time the step starts, the database and the step.
QString BaseReporte(const QString& ANombreBD, const QString& APaso);
