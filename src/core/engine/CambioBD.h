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
//
// One run at a time: the change, and every look at what a stopped one left (the sign-in's, the company list's, a
// conversion's), hold the data folder's lock from their first look at the files to their last step, in whatever
// process they run. Every folder is opened once and reached through its descriptor (CarpetasBD.h).

#include <QString>
#include <functional>
#include <optional>

#include "core/engine/CarpetasBD.h"
#include "core/engine/RutasConversion.h"
#include "platform/fbclient/FbDatabaseFile.h"
#include "platform/os/FileAccess.h"
#include "platform/os/FolderHandle.h"
#include "platform/os/FolderLock.h"

class IqovFirebirdProcCaller;

// Runs, while set, before each step of the change that a stopped run could leave half done: "bloqueo" (the watch
// has let the old database go), "registro", "registro-escrito" (the record is on disk, without its name yet),
// "intercambio", "archivo", "limpieza", "limpieza-carpeta", "limpieza-registro" and "regreso" (the old file going
// back to its place); and "espera" when another run holds the data folder's lock, before waiting for it. The seam
// where tests act as another user or another run would, or stop the run.
extern std::function<void(const QString& APaso)> AntesDelPaso;

// The data folder's lock, waited for as long as another run holds it.
FolderLock BloquearDatos(const TCarpetasBD& ACarpetas);

// The folder of its own in which the converted file of a database is restored: new in the database's folder, this
// process's and closed to everybody else, and held locked while this object lives, so that no other run takes it
// for what a stopped run left.
class TCarpetaNueva {
 public:
  // Made under the data folder's lock. Raises TqovExceptionOperacionesArchivo when it cannot be made.
  TCarpetaNueva(const TCarpetasBD& ACarpetas, const TRutasConversion& ARutas);
  TCarpetaNueva(TCarpetaNueva&&) = default;
  ~TCarpetaNueva();

  const FolderHandle& Carpeta() const { return FCarpeta; }
  // The converted file's path, which the restore writes.
  QString Archivo() const { return FCarpeta.FilePath(FArchivo); }
  // While the restore writes into it by that path, neither it nor anything in it can be renamed or removed: nobody
  // can put a link in its place to lead the restore elsewhere. Only root may (the folder stays as it is otherwise).
  void Fijar();
  void Soltar();
  // Removes it with what is in it.
  void Descartar();

 private:
  FolderHandle FBD;
  FolderHandle FCarpeta;
  QString FArchivo;
  std::optional<FolderLock> FBloqueo;
  bool FFijada = false;
};

// Puts the converted file in ANueva in place of the old database, which the watch let go expecting AEsperados in
// its header, and archives the old file; AOrigen is the file that was backed up. When another user still holds the
// old database or used it since the watch's last check, raises TqovExceptionBDUsuariosConectados and removes the
// converted file: the old database stays in place, untouched. The record that AAcceso closes to others stays beside
// AArchivo, the database's archive folder, while the change is half done.
void CambiarBD(IqovFirebirdProcCaller& ACaller, const TCarpetasBD& ACarpetas, const FolderHandle& AArchivo,
               const TRutasConversion& ARutas, TCarpetaNueva& ANueva, const FileId& AOrigen,
               const FbHeaderCounters& AEsperados, const FileAccess& AAcceso);

// What a later run found of a stopped conversion.
enum class TCambioPendiente {
  Ninguno,      // no conversion of the database was stopped during its change
  Convertida,   // the converted file was in place: the old one is archived now
  SinConvertir  // the old database is in its place: the database is still to convert
};

// Finishes or undoes the change that a stopped conversion of ARutas left, as its record says, and tells the
// operator through ACaller; then removes what stopped conversions of the database left and nobody uses (their
// folders, a record never finished). The caller holds the data folder's lock (BloquearDatos). Raises
// TqovExceptionBDRechazada when it cannot be finished nor undone (someone holds the old file, both files were used
// since the backup, the record does not match the files or cannot be read), leaving everything as it was, and
// TqovExceptionOperacionesArchivo or EFileError when a file cannot be archived, moved or removed.
TCambioPendiente CompletarCambioBloqueado(IqovFirebirdProcCaller& ACaller, const TCarpetasBD& ACarpetas,
                                          const TRutasConversion& ARutas);

// The same, under the data folder's lock, which it waits for.
TCambioPendiente CompletarCambioPendiente(IqovFirebirdProcCaller& ACaller, const TRutasConversion& ARutas);

// The databases of the data folder ARutaConexion whose stopped conversions left something there: a record, one
// whose writing was stopped, or a folder of a restore. A link that the archive folder's name leads through and that
// neither root nor this process's user made is told through ACaller, and nothing is looked at behind it.
QList<TRutasConversion> ConversionesPendientes(const QString& ARutaConexion, IqovFirebirdProcCaller& ACaller);
