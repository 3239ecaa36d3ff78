#pragma once

// The conversion of one database of the data folder, step by step: prepare, back up, restore, change.

#include <QString>
#include <optional>

#include "core/engine/AccesoServidor.h"
#include "core/engine/CarpetasBD.h"
#include "core/engine/RutasConversion.h"
#include "platform/os/FileAccess.h"
#include "platform/os/FolderHandle.h"
#include "platform/os/Paths.h"

class IqovFirebirdProcCaller;
class TqovFirebirdProc;
class TVigilanciaBD;
class TCarpetaNueva;

class TConversionBD {
 public:
  TConversionBD(TqovFirebirdProc& AProc, IqovFirebirdProcCaller& ACaller, const QString& ARutaConexion,
                const QString& ANombreBD, bool AEsConfig, const TAccesoServidor& AAcceso, const QString& ARutaGbak);

  // Converts the database (TqovFirebirdProc::MigrarBD).
  void Convertir();

 private:
  // Refuses what cannot be converted, finishes what a stopped conversion left, makes the folders, logs the
  // heading and checks that nobody is attached. False when the stopped conversion's change, now finished,
  // converted the database already.
  bool Preparar();
  // Under the data folder's lock: finishes what a stopped conversion left, and refuses a database whose original is
  // archived already. False as Preparar.
  bool RevisarAnteriores();
  // Backs the database up with the installed server's gbak.
  void Respaldar();
  // Restores the backup with the Firebird 3.0 gbak into a folder of its own, which it returns with the converted
  // file. A failed restore has the structure checked, and removes what it wrote.
  TCarpetaNueva Restaurar();
  // What the converted file needs before it takes the database's name: the old file's owner and mode, a last
  // check of the watch, the archive's folder and note.
  void PrepararCambio(const TCarpetaNueva& ANueva, TVigilanciaBD& AVigilancia);

  TqovFirebirdProc& FProc;
  IqovFirebirdProcCaller& FCaller;
  QString FRutaConexion;
  TRutasConversion FRutas;
  TAccesoServidor FAcceso;
  QString FRutaGbak;
  // Who may reach what the run makes: Config's owner, group and mode for the folders and the note.
  FileAccess FAccesoCarpetas;
  // The folders it works in, each opened once: the data folder's and the database's, the archive's root
  // (ArchivarBDAnterior2019), the database's archive folder (the root, or its System folder for Config) and the
  // folder of its backup.
  std::optional<TCarpetasBD> FCarpetas;
  FolderHandle FArchivoRaiz;
  FolderHandle FArchivo;
  FolderHandle FRespaldos;
  // The file that is backed up, which is the one to archive.
  FileId FOrigen;
};
