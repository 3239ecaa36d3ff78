// A conversion that dies at one step of its change, as a crash or a kill would stop it, for the conversion tests.
// Runs in the working folder AWork: with a company name, converts it (MigrarBD); with "--completar", finishes
// what stopped conversions of the data folder left. Dies (SIGKILL) right before the step APaso.
// Usage: conversion_detenida <working folder> <data folder> <company|--completar> <gbak> <step>

#include <signal.h>
#include <unistd.h>

#include <QDir>
#include <QString>
#include <cstdio>

#include "core/engine/CambioBD.h"
#include "core/engine/FirebirdProc.h"
#include "fixtures/BasesDePrueba.h"
#include "platform/rtl/Exception.h"

int main(int argc, char* argv[]) {
  if (argc != 6) return 2;
  const QString datos = QString::fromLocal8Bit(argv[2]);
  const QString empresa = QString::fromLocal8Bit(argv[3]);
  const QString paso = QString::fromLocal8Bit(argv[5]);
  if (!QDir::setCurrent(QString::fromLocal8Bit(argv[1]))) return 2;
  AntesDelPaso = [&paso](const QString& APaso) {
    if (APaso == paso) kill(getpid(), SIGKILL);
  };
  TCallerSilencioso caller;
  TqovFirebirdProc proc;
  try {
    if (empresa == QLatin1String("--completar"))
      proc.CompletarConversionesPendientes(caller, datos);
    else
      proc.MigrarBD(caller, datos, empresa, QStringLiteral("SYSDBA"), ClaveSysdbaServidor(),
                    QString::fromLocal8Bit(argv[4]), QString(), false);
  } catch (const Exception& e) {
    std::printf("%s\n", e.Message().toLocal8Bit().constData());
    return 1;
  }
  return 0;
}
