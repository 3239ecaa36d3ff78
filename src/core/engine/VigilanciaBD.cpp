/*
 * Keeps one revision connection open from construction until Soltar. The constructor waits out
 * sweeps and takes the first probe number; RevisarTrasRespaldo comes once after the backup,
 * Revisar any number of times later, and Soltar last, returning the counters the header must show.
 */
#include "core/engine/VigilanciaBD.h"

#include <QElapsedTimer>
#include <QThread>

#include "core/engine/ExcepcionesConverBD.h"
#include "core/engine/FirebirdProc.h"

namespace {

// How long a sweep under way is waited for, and how long a due sweep is given to start.
constexpr qint64 EsperaBarridoMs = 10 * 60 * 1000;
constexpr qint64 EsperaInicioBarridoMs = 10 * 1000;
constexpr int IntervaloEsperaMs = 100;

const QString MensajeDuranteRespaldo = QStringLiteral(
    "Otro usuario se conectó a la base de datos durante el respaldo; la conversión se debe repetir sin usuarios "
    "conectados.\n\r");

}  // namespace

TVigilanciaBD::TVigilanciaBD(const QString& ARutaBD, const TAccesoServidor& AAcceso, IqovFirebirdProcCaller& ACaller,
                             TInformar AInformar)
    : FRutaBD(ARutaBD), FAcceso(AAcceso), FInformar(std::move(AInformar)), FConexion(ARutaBD, AAcceso, true) {
  QElapsedTimer espera;
  espera.start();
  // Once a sweep has been seen, a sweep still flagged as due no longer keeps the loop waiting; a
  // due sweep that has not started is waited for ten seconds at most.
  bool barrio = false;
  for (;;) {
    const TConexionRevision::TRevision revision = FConexion.Revisar();
    FInformar(revision.Usuarios);
    barrio = barrio || revision.Barriendo;
    const bool esperar =
        revision.Barriendo || (revision.BarridoPendiente && !barrio && espera.elapsed() < EsperaInicioBarridoMs);
    if (!esperar) break;
    // Past ten minutes the sweeper is reported as a user, and the callback raises as for any
    // attached user.
    if (espera.elapsed() > EsperaBarridoMs) FInformar({QStringLiteral("Usuario: SWEEPER - Proceso: ")});
    ACaller.ProcessMessages();
    QThread::msleep(IntervaloEsperaMs);
  }
  // Taken only after the wait, so the sweeper's attachments never count.
  FUltimaConexion = NumeroNuevaConexion();
}

int TVigilanciaBD::NumeroNuevaConexion() {
  TConexionRevision conexion(FRutaBD, FAcceso, true);
  const int numero = conexion.NumeroConexion();
  conexion.Cerrar();
  return numero;
}

void TVigilanciaBD::RevisarTrasRespaldo() {
  const TConexionRevision::TRevision revision = FConexion.Revisar();
  FInformar(revision.Usuarios);
  FTransaccion = revision.Transaccion;
  const int numero = NumeroNuevaConexion();
  // Exactly two numbers may be taken: the backup's and this probe's. After probe 40, the backup
  // gets 41 and this probe 42.
  if (numero != FUltimaConexion + 2) throw TqovExceptionBDUsuariosConectados(MensajeDuranteRespaldo);
  FUltimaConexion = numero;
}

void TVigilanciaBD::Revisar() {
  const TConexionRevision::TRevision revision = FConexion.Revisar();
  FInformar(revision.Usuarios);
  // Only this check's own transaction may have started since the last one.
  if (revision.Transaccion != FTransaccion + 1) throw TqovExceptionBDUsuariosConectados(MensajeUsoTrasRespaldo);
  FTransaccion = revision.Transaccion;
}

FbHeaderCounters TVigilanciaBD::Soltar() {
  Revisar();
  FConexion.Cerrar();
  return {static_cast<quint32>(FTransaccion), static_cast<quint32>(FUltimaConexion)};
}
