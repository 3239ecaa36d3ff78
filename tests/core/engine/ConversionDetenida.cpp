// A conversion that stops at one step of its change, as a crash or a kill would stop it, or that waits there for
// the test, for the conversion tests. Runs in the working folder AWork: with a company name, converts it (MigrarBD);
// with "--completar", finishes what stopped conversions of the data folder left; with "--completar-al-registrar",
// does so the moment a record of a change appears in the archive folder, until its input ends. Right before the
// step APaso it dies (SIGKILL) or, with "pausa", prints "paso <step>" and waits for a line on its input. It prints
// "espera" when it waits for another run's lock, each message it logs as "log <message>", and an error's message.
// Usage: conversion_detenida <working folder> <data folder> <company|--completar|--completar-al-registrar> <gbak>
//        <step> [pausa]

#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <cstdio>
#include <iostream>
#include <string>

#include "core/engine/CambioBD.h"
#include "core/engine/FirebirdProc.h"
#include "fixtures/BasesDePrueba.h"
#include "platform/rtl/Exception.h"

namespace {

void Decir(const QString& ALinea) {
  std::printf("%s\n", ALinea.toLocal8Bit().constData());
  std::fflush(stdout);
}

// Tells the test what it is told.
class CallerQueDice : public TCallerSilencioso {
 public:
  void Log(const QString& AMensaje) override { Decir(QStringLiteral("log ") + AMensaje); }
};

// Finishes what stopped conversions left each time a record's name appears in the archive folder, until the input
// ends.
int CompletarAlRegistrar(TqovFirebirdProc& AProc, IqovFirebirdProcCaller& ACaller, const QString& ADatos) {
  const int avisos = inotify_init1(IN_CLOEXEC);
  const QByteArray archivo = QFile::encodeName(ADatos + QStringLiteral("ArchivarBDAnterior2019"));
  if (avisos < 0 || inotify_add_watch(avisos, archivo.constData(), IN_CREATE | IN_MOVED_TO) < 0) return 2;
  Decir(QStringLiteral("vigilando"));
  alignas(inotify_event) char eventos[4096];
  for (;;) {
    pollfd esperas[] = {{avisos, POLLIN, 0}, {0, POLLIN, 0}};
    if (poll(esperas, 2, -1) < 0) continue;
    if (esperas[1].revents & (POLLIN | POLLHUP)) {
      char resto[256];
      if (read(0, resto, sizeof resto) <= 0) return 0;
    }
    if (!(esperas[0].revents & POLLIN)) continue;
    const ssize_t leido = read(avisos, eventos, sizeof eventos);
    bool registro = false;
    for (ssize_t i = 0; i < leido;) {
      const auto* evento = reinterpret_cast<const inotify_event*>(eventos + i);
      registro = registro || (evento->len > 0 && QByteArray(evento->name).contains(".conversion-pendiente"));
      i += static_cast<ssize_t>(sizeof(inotify_event) + evento->len);
    }
    if (!registro) continue;
    Decir(QStringLiteral("visto"));
    AProc.CompletarConversionesPendientes(ACaller, ADatos);
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 6 && argc != 7) return 2;
  const QString datos = QString::fromLocal8Bit(argv[2]);
  const QString empresa = QString::fromLocal8Bit(argv[3]);
  const QString paso = QString::fromLocal8Bit(argv[5]);
  const bool pausa = argc == 7 && QByteArray(argv[6]) == "pausa";
  if (!QDir::setCurrent(QString::fromLocal8Bit(argv[1]))) return 2;
  AntesDelPaso = [&paso, pausa](const QString& APaso) {
    if (APaso == QLatin1String("espera")) Decir(APaso);
    if (APaso != paso) return;
    if (!pausa) kill(getpid(), SIGKILL);
    Decir(QStringLiteral("paso ") + APaso);
    std::string linea;
    std::getline(std::cin, linea);
  };
  CallerQueDice caller;
  TqovFirebirdProc proc;
  try {
    if (empresa == QLatin1String("--completar-al-registrar")) return CompletarAlRegistrar(proc, caller, datos);
    if (empresa == QLatin1String("--completar"))
      proc.CompletarConversionesPendientes(caller, datos);
    else
      proc.MigrarBD(caller, datos, empresa, QStringLiteral("SYSDBA"), ClaveSysdbaServidor(),
                    QString::fromLocal8Bit(argv[4]), QString(), false);
  } catch (const Exception& e) {
    Decir(e.Message());
    return 1;
  }
  return 0;
}
