#pragma once

// The proof that nobody but the conversion used a database from its attached-users check until the conversion
// lets it go.
//
// The numbers it rests on, measured on the Firebird server:
// - While the server keeps a database open, it numbers the attachments one after another, its own (cache
//   writer, garbage collector, sweeper) included. The watch keeps the database open from the start to the end,
//   and a probe connection made now gets the next number. Between the probe made before the backup and the
//   one made after it, the backup takes exactly one number (gbak through the service manager); any other
//   number taken meanwhile is somebody else's attachment, whether gone or still there.
// - The watch and the probes run none of the database's connection triggers, so that after the backup the
//   watch's checks are the only transactions this run starts, one each: a transaction number beyond the
//   watch's own is another attachment's.
// - The server's sweeper takes numbers too: a sweep under way, or one that the next transaction will start,
//   is waited for before the first number is taken.
// - When the watch lets the database go, the server closes it at once (the watch attaches without linger) and
//   its header keeps the number of the last transaction started, the watch's last check's, and of the last
//   attachment, the last probe's. Whoever attaches after the last check moves the second.

#include <QString>
#include <QStringList>
#include <functional>

#include "core/engine/AccesoServidor.h"
#include "core/engine/ConexionRevision.h"
#include "platform/fbclient/FbDatabaseFile.h"

class IqovFirebirdProcCaller;

class TVigilanciaBD {
 public:
  // Receives the users that a check found; raises TqovExceptionBDUsuariosConectados when there are any.
  using TInformar = std::function<void(const QStringList& AUsuarios)>;

  // Attaches to ARutaBD, waits for a sweep under way or due (handing control to ACaller meanwhile), checks that
  // nobody else is attached and takes the first number.
  TVigilanciaBD(const QString& ARutaBD, const TAccesoServidor& AAcceso, IqovFirebirdProcCaller& ACaller,
                TInformar AInformar);

  // After the backup: whoever is attached, or attached while it ran, stops the conversion
  // (TqovExceptionBDUsuariosConectados).
  void RevisarTrasRespaldo();
  // Later: whoever is attached, or started a transaction since the last check, stops it.
  void Revisar();
  // Checks a last time and lets the database go. Returns what its header must show once the server has
  // closed it, if nobody else attaches to it from here on.
  FbHeaderCounters Soltar();

 private:
  // The number that a connection made now gets.
  int NumeroNuevaConexion();

  QString FRutaBD;
  TAccesoServidor FAcceso;
  TInformar FInformar;
  TConexionRevision FConexion;
  qint64 FTransaccion = 0;
  int FUltimaConexion = 0;
};
