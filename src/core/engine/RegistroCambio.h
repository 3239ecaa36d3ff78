#pragma once

// The record that a conversion keeps beside the archive from the moment its converted file is about to take the
// database's name until the old file is archived: what a later run needs to finish, or undo, what a stopped
// run left.

#include <sys/types.h>

#include <QString>
#include <functional>

#include "platform/fbclient/FbDatabaseFile.h"
#include "platform/os/FileAccess.h"
#include "platform/os/FolderHandle.h"

// Both files lie on the data folder's file system, where an inode number tells one file from another. The device
// number, which a reboot may change (LVM and device-mapper volumes, NVMe, Btrfs), is not kept: the header counters
// tell the rest.
struct TRegistroCambio {
  ino_t Anterior = 0;                   // the old database's file
  ino_t Nueva = 0;                      // the converted file
  QString Pendiente;                    // the converted file's path, in the folder the conversion made for it, which
                                        // the old file takes
  FbHeaderCounters ContadoresAnterior;  // what the old file's header shows while nobody used it since the backup
  FbHeaderCounters ContadoresNueva;     // what the converted file's header showed before it took the name

  // Reads the record AName of the folder (a link is not followed); records that also name the files' devices, as
  // earlier versions wrote them, are read too. Raises EFileError when it cannot be read or is no whole record.
  static TRegistroCambio Leer(const FolderHandle& ACarpeta, const QString& AName);
  // Writes it as a new file AName of the folder with AAcceso, whole or not at all: aside, flushed to disk, and only
  // then under its name (AAntesDelNombre runs just before). Raises EFileError; then no record stays.
  void Escribir(const FolderHandle& ACarpeta, const QString& AName, const FileAccess& AAcceso,
                const std::function<void()>& AAntesDelNombre = {}) const;
};
