#pragma once

// The engine's connection to a database of the data folder, for its reads: company list, attachments.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "core/dataaccess/DAIBCDatabase.h"
#include "core/dataaccess/DAIBCQuery.h"
#include "core/engine/AccesoServidor.h"

// A connection to a database of the data folder through the profile's server, or through this machine's
// server for a profile without one (never the embedded engine), with its transaction and query. Each read
// runs in a transaction of its own.
class TConexionRevision {
 public:
  // What a check finds: the other attachments that are users, whether the server is sweeping the database or
  // is about to (the gap between its oldest transactions has passed the sweep interval), and the number of
  // the transaction the check ran in.
  struct TRevision {
    QStringList Usuarios;
    bool Barriendo = false;
    bool BarridoPendiente = false;
    qint64 Transaccion = 0;
  };

  // Opens the connection; raises the client's error. A watch connection runs none of the database's
  // connection triggers, so that its own transactions are the only ones it starts, and lets the server close
  // the database as soon as the last attachment ends, whatever linger the database has.
  TConexionRevision(const QString& ARutaBD, const TAccesoServidor& AAcceso, bool AVigilancia = false);
  // Ends what is still open; a failure there is dropped, since an error that ended a read is the one to tell.
  ~TConexionRevision();
  TConexionRevision(const TConexionRevision&) = delete;
  TConexionRevision& operator=(const TConexionRevision&) = delete;

  // Runs the statement whose lines ALineas are, handing each row to APorFila.
  void Consultar(const QStringList& ALineas, const std::function<void(TqovDAQuery&)>& APorFila);
  // Whether the table (or view) ARelacion of the database has the column ACampo.
  bool TieneColumna(const QString& ARelacion, const QString& ACampo);
  // The other attachments of the database, "Usuario: <user> - Proceso: <process>" each, leaving out the
  // server's own; after the first check, one transaction each.
  TRevision Revisar();
  // The number the database gave this connection when it attached: one more than the attachment before it
  // got, in every server version, while the database stays open in the server.
  int NumeroConexion();
  // Commits and closes the connection; raises the client's error.
  void Cerrar();

 private:
  // Runs AAccion in a transaction of its own, committed afterwards.
  void EnTransaccion(const std::function<void()>& AAccion);
  void Leer(const QStringList& ALineas, const std::function<void(TqovDAQuery&)>& APorFila);
  TqovDADatabase FBD;
  TqovDATransaction FTransaccion;
  TqovDAQuery FConsulta;
  // Whether the monitoring table of attachments has the column that marks the server's own (ODS 12), once asked.
  std::optional<bool> FColumnaSistema;
};
