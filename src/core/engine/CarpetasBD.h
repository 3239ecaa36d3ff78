#pragma once

// The folders of the data folder where the conversion of one database reads and writes, each opened once.

#include <optional>

#include "core/engine/RutasConversion.h"
#include "platform/os/FolderHandle.h"

// The folders where the conversion of one database reads and writes, opened once from the data folder and reached
// through their descriptors: whatever the data folder's owner does with the names in it meanwhile, nothing is
// written, moved or removed anywhere else.
struct TCarpetasBD {
  // Opens the data folder of ARutas and the database's folder in it; a link on the way that neither root nor this
  // process's user made is refused (ELinkNotFollowed). Raises EFileError when they cannot be opened.
  explicit TCarpetasBD(const TRutasConversion& ARutas);

  // The database's archive folder (ArchivarBDAnterior2019, or its System folder for Config), when a folder is there
  // now. Raises ELinkNotFollowed as the constructor does.
  std::optional<FolderHandle> Archivo() const;

  FolderHandle Datos;  // the data folder
  FolderHandle BD;     // the database's folder: the data folder, or its System folder for Config
  bool EsConfig;
};

// What names the archive folders.
inline const QString CarpetaArchivoRaiz = QStringLiteral("ArchivarBDAnterior2019");
inline const QString CarpetaSistema = QStringLiteral("System");
