#include "platform/forms/ExternalProgram.h"

#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QProcess>

std::function<bool(const QString&, const QStringList&, const QString&, bool)> OnStartProgram;

namespace {

// What /proc/<pid>/stat tells of a process: its state letter, its parent and when it started.
struct TEstadoProceso {
  char Estado = 0;
  qint64 Padre = 0;
  quint64 Inicio = 0;
};

bool LeerEstado(qint64 APid, TEstadoProceso& AEstado) {
  if (APid <= 0) return false;
  QFile archivo(QStringLiteral("/proc/%1/stat").arg(APid));
  if (!archivo.open(QIODevice::ReadOnly)) return false;
  const QByteArray linea = archivo.readAll();
  // The command name, in parentheses, may hold blanks and parentheses itself: the fields follow the last one.
  const qsizetype cierre = linea.lastIndexOf(')');
  if (cierre < 0) return false;
  const QList<QByteArray> campos = linea.mid(cierre + 1).simplified().split(' ');
  // Fields 3 (state), 4 (parent) and 22 (start time) of the line.
  if (campos.size() < 20 || campos[0].isEmpty()) return false;
  bool padreValido = false, inicioValido = false;
  AEstado = {campos[0].at(0), campos[1].toLongLong(&padreValido), campos[19].toULongLong(&inicioValido)};
  return padreValido && inicioValido;
}

}  // namespace

TStartedProgram ProcessOf(qint64 APid) {
  TEstadoProceso estado;
  if (!LeerEstado(APid, estado)) return {};
  return {APid, estado.Inicio};
}

bool StartProgram(const QString& AProgram, const QStringList& AArguments, const QString& AWorkingFolder, bool AWait,
                  TStartedProgram* AStarted) {
  if (AStarted) *AStarted = {};
  if (OnStartProgram) return OnStartProgram(AProgram, AArguments, AWorkingFolder, AWait);
  if (!AWait) {
    qint64 pid = 0;
    if (!QProcess::startDetached(AProgram, AArguments, AWorkingFolder, &pid)) return false;
    if (AStarted) *AStarted = ProcessOf(pid);
    return true;
  }
  QProcess proceso;
  proceso.setWorkingDirectory(AWorkingFolder);
  proceso.setProcessChannelMode(QProcess::ForwardedChannels);
  proceso.start(AProgram, AArguments);
  if (!proceso.waitForStarted(-1)) return false;
  proceso.waitForFinished(-1);
  return true;
}

bool ProgramRunning(const TStartedProgram& AProgram) {
  TEstadoProceso estado;
  if (AProgram.StartTime == 0 || !LeerEstado(AProgram.Pid, estado) || estado.Inicio != AProgram.StartTime) return false;
  // Z: ended, not yet reaped; X: being reaped.
  if (estado.Estado != 'Z' && estado.Estado != 'X') return true;
  if (estado.Padre == ::getpid()) ::waitpid(static_cast<pid_t>(AProgram.Pid), nullptr, WNOHANG);
  return false;
}
