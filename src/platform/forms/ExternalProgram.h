#pragma once

// Starting another program, with an argument vector: no shell ever parses its command line.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>

// A process as the system knows it: its id, and the moment the system started it, which tells it from any
// later process that gets the same id.
struct TStartedProgram {
  qint64 Pid = 0;
  quint64 StartTime = 0;  // clock ticks after boot; 0 for none
};

// The process of that id as it is now; an empty one when there is none.
TStartedProgram ProcessOf(qint64 APid);

// Starts the program with its arguments in a working folder (empty: the current one). With AWait the call
// returns once the program has ended (the program's windows do not respond meanwhile); otherwise the
// program runs on by itself, and AStarted, when given, receives its process. True when it started.
bool StartProgram(const QString& AProgram, const QStringList& AArguments, const QString& AWorkingFolder, bool AWait,
                  TStartedProgram* AStarted = nullptr);
// True while the program started is running: its process id still names the process that was started then,
// and it has not ended. A program that ended and was not yet reaped (a zombie) is not running; when it is a
// child of this process, it is reaped here.
bool ProgramRunning(const TStartedProgram& AProgram);

// Empty in the program. When a test sets it, it takes the place of starting a program (no process is then
// given) and answers whether it started.
extern std::function<bool(const QString& AProgram, const QStringList& AArguments, const QString& AWorkingFolder,
                          bool AWait)>
    OnStartProgram;
