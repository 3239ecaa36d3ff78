#pragma once

// The last step of a conversion: the converted file takes the database's name and the old file goes into the
// archive, once it is shown that nobody used the old database since its backup; and what a stopped conversion
// left of that step, finished or undone by a later run.
//
// The proof: a Firebird 3 engine keeps a lock on a database file it has open, and cannot open one that another
// process has locked. Once the watch has let the old database go, the old file is locked: from then on no
// engine can open it, and its header's counters, which the engine wrote when it closed it, show whether anybody
// attached or started a transaction after the watch's last check. The names are then exchanged in one step, so
// that at no instant is there no database under the database's name, and the old file keeps a name in the data
// folder until it is archived.

#include <QString>
#include <functional>

#include "core/engine/RutasConversion.h"
#include "platform/fbclient/FbDatabaseFile.h"
#include "platform/os/FileAccess.h"
#include "platform/os/Paths.h"

class IqovFirebirdProcCaller;

// Runs, while set, before each step of the change that a stopped run could leave half done: "bloqueo" (the
// watch has let the old database go), "registro", "intercambio", "archivo", "limpieza" and "regreso" (the old
// file going back to its place). The seam where tests act as another user would, or stop the run.
extern std::function<void(const QString& APaso)> AntesDelPaso;

// The folder of its own in which the converted file of ARutas is restored, new and closed to others; empty when
// it cannot be made.
QString CrearCarpetaNueva(const TRutasConversion& ARutas);

// Removes what conversions of ARutas that were stopped during the restore left: the folders of CrearCarpetaNueva
// that no record names (only regular files inside; nothing else is touched).
void QuitarCarpetasSobrantes(const TRutasConversion& ARutas);

// Puts the converted file ANueva in place of the old database, which the watch let go expecting AEsperados in
// its header, and archives the old file; AOrigen is the file that was backed up. When another user still
// holds the old database or used it since the watch's last check, raises TqovExceptionBDUsuariosConectados and
// removes the converted file: the old database stays in place, untouched. The record that AAcceso closes to
// others stays beside the archive while the change is half done.
void CambiarBD(IqovFirebirdProcCaller& ACaller, const TRutasConversion& ARutas, const QString& ANueva,
               const FileId& AOrigen, const FbHeaderCounters& AEsperados, const FileAccess& AAcceso);

// What a later run found of a stopped conversion.
enum class TCambioPendiente {
  Ninguno,      // no conversion of the database was stopped during its change
  Convertida,   // the converted file was in place: the old one is archived now
  SinConvertir  // the old database is in its place: the database is still to convert
};

// Finishes or undoes the change that a stopped conversion of ARutas left, as its record says, and tells the
// operator through ACaller. Raises TqovExceptionOperacionesArchivo when it cannot be finished nor undone
// (someone holds the old file, both files were used since the backup, or the record does not match the files),
// leaving everything as it was.
TCambioPendiente CompletarCambioPendiente(IqovFirebirdProcCaller& ACaller, const TRutasConversion& ARutas);
