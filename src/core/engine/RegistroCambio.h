#pragma once

// The record that a conversion keeps beside the archive from the moment its converted file is about to take the
// database's name until the old file is archived: what a later run needs to finish, or undo, what a stopped
// run left.

#include <QString>

#include "platform/fbclient/FbDatabaseFile.h"
#include "platform/os/FileAccess.h"
#include "platform/os/Paths.h"

struct TRegistroCambio {
  FileId Anterior;                      // the old database's file
  FileId Nueva;                         // the converted file
  QString Pendiente;                    // the converted file's name in the data folder, which the old file takes
  FbHeaderCounters ContadoresAnterior;  // what the old file's header shows while nobody used it since the backup
  FbHeaderCounters ContadoresNueva;     // what the converted file's header showed before it took the name

  // Reads the record at ARuta (a link is not followed). Raises EFileError when it cannot be read or is no record.
  static TRegistroCambio Leer(const QString& ARuta);
  // Writes it as a new file at ARuta with AAcceso and flushes it and its folder to disk. Raises EFileError.
  void Escribir(const QString& ARuta, const FileAccess& AAcceso) const;
};
