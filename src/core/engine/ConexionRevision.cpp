/*
 * Wraps one client connection to a Firebird database, with a transaction and a query bound to it
 * in the constructor. Each statement goes through EnTransaccion, which starts a transaction, runs
 * the action and commits. Leer only executes a statement and walks its rows. Revisar caches
 * whether the monitoring table has the system-flag column, then reads attachments and sweep state.
 * Cerrar and the destructor both commit what is open before closing, but only the destructor drops
 * errors.
 */
#include "core/engine/ConexionRevision.h"

#include "core/engine/FirebirdProc.h"
#include "core/util/CadenaConexion.h"

// The transaction, database and query are tied to one another, and the watch parameters set,
// before Open attaches.
TConexionRevision::TConexionRevision(const QString& ARutaBD, const TAccesoServidor& AAcceso, bool AVigilancia) {
  FTransaccion.SetDefaultDatabase(&FBD);
  FBD.SetDefaultTransaction(&FTransaccion);
  FBD.SetLibraryName(QStringLiteral("fbclient.dll"));
  FBD.Database = CadenaConexion(AAcceso.Servidor, ARutaBD);
  FBD.Username = AAcceso.Usuario;
  FBD.Password = AAcceso.Clave;
  if (AVigilancia) FBD.Params.Assign({QStringLiteral("no_db_triggers=1"), QStringLiteral("nolinger")});
  FConsulta.SetTransaction(&FTransaccion);
  FConsulta.SetDatabase(&FBD);
  FBD.Open();
}

TConexionRevision::~TConexionRevision() {
  try {
    if (FTransaccion.InTransaction()) FTransaccion.Commit();
    if (FBD.Connected()) FBD.Close();
  } catch (const Exception&) {
  }
}

void TConexionRevision::EnTransaccion(const std::function<void()>& AAccion) {
  FTransaccion.StartTransaction();
  AAccion();
  FTransaccion.Commit();
}

// Starts no transaction of its own, so callers wrap it in EnTransaccion; the query is closed after
// the last row so the next call can reuse FConsulta.
void TConexionRevision::Leer(const QStringList& ALineas, const std::function<void(TqovDAQuery&)>& APorFila) {
  FConsulta.SQL().Clear();
  for (const QString& linea : ALineas) FConsulta.SQL().Add(linea);
  FConsulta.ExecQuery();
  for (FConsulta.First(); !FConsulta.Eof(); FConsulta.Next()) APorFila(FConsulta);
  FConsulta.Close();
}

void TConexionRevision::Consultar(const QStringList& ALineas, const std::function<void(TqovDAQuery&)>& APorFila) {
  EnTransaccion([&] { Leer(ALineas, APorFila); });
}

bool TConexionRevision::TieneColumna(const QString& ARelacion, const QString& ACampo) {
  bool tiene = false;
  // Turns a name into an SQL string literal, doubling inner quotes: O'X becomes 'O''X'.
  const auto literal = [](QString ATexto) {
    return QLatin1Char('\'') + ATexto.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
  };
  Consultar({QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = %1 AND "
                            "RDB$FIELD_NAME = %2")
                 .arg(literal(ARelacion), literal(ACampo))},
            [&tiene](TqovDAQuery& AConsulta) { tiene = AConsulta.Field(0).AsInteger() > 0; });
  return tiene;
}

TConexionRevision::TRevision TConexionRevision::Revisar() {
  // Only the first call asks, in a transaction of its own; later calls reuse the cached answer.
  if (!FColumnaSistema)
    FColumnaSistema = TieneColumna(QStringLiteral("MON$ATTACHMENTS"), QStringLiteral("MON$SYSTEM_FLAG"));
  const bool conColumna = *FColumnaSistema;
  TRevision revision;
  // Both reads share one transaction, so Transaccion is the transaction in which the users and
  // sweep state were seen.
  EnTransaccion([&] {
    Leer(TqovFirebirdProc::LineasUsuariosConectados(conColumna), [&revision](TqovDAQuery& AConsulta) {
      revision.Usuarios << QStringLiteral("Usuario: ") + AConsulta.FieldByName(QStringLiteral("MON$USER")).AsString() +
                               QStringLiteral(" - Proceso: ") +
                               AConsulta.FieldByName(QStringLiteral("MON$REMOTE_PROCESS")).AsString();
    });
    // The sweeper is the server's own attachment (it has no remote protocol); a sweep is due when the gap
    // between the oldest transactions passes the interval: the next transaction to start begins one.
    Leer({QStringLiteral("SELECT (SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE ") + AdjuntoBarrido +
          QStringLiteral("), D.MON$SWEEP_INTERVAL, D.MON$OLDEST_SNAPSHOT - D.MON$OLDEST_TRANSACTION, "
                         "CURRENT_TRANSACTION FROM MON$DATABASE D")},
         [&revision](TqovDAQuery& AConsulta) {
           revision.Barriendo = AConsulta.Field(0).AsInteger() > 0;
           const qint64 intervalo = AConsulta.Field(1).AsLargeInt();
           // An interval of zero or less is never due; with an interval of 20000 and a gap of
           // 25000, a sweep is pending.
           revision.BarridoPendiente = intervalo > 0 && AConsulta.Field(2).AsLargeInt() > intervalo;
           revision.Transaccion = AConsulta.Field(3).AsLargeInt();
         });
  });
  return revision;
}

// Reads the attachment's id from the connection itself, with no statement and no transaction.
int TConexionRevision::NumeroConexion() { return FBD.Attachment().DatabaseInfoInteger(isc_info_attachment_id); }

// Unlike the destructor, lets a client error reach the caller.
void TConexionRevision::Cerrar() {
  FConsulta.Close();
  if (FTransaccion.InTransaction()) FTransaccion.Commit();
  FBD.Close();
}
