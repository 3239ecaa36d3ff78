#pragma once

// The conversion engine's exceptions, one class for each kind of failure.

#include "platform/rtl/Exception.h"

// The conversion's failures, told apart by class; the message is all they carry.

// Other users are attached to the database.
class TqovExceptionBDUsuariosConectados : public Exception {
 public:
  using Exception::Exception;
};

// Its message when another user used the database after its backup, without being attached any more.
inline const QString MensajeUsoTrasRespaldo = QStringLiteral(
    "Otro usuario usó la base de datos después de que se respaldó; la conversión se debe repetir sin usuarios "
    "conectados.\n\r");

// The installed server's gbak is not at the given path.
class TqovExceptionGbakRutaIncorrecta : public Exception {
 public:
  using Exception::Exception;
};

// The operator cancelled the run.
class TqovExceptionCancelarProcesoConver : public Exception {
 public:
  using Exception::Exception;
};

// A folder could not be created, or a database file could not be archived or moved into place.
class TqovExceptionOperacionesArchivo : public Exception {
 public:
  using Exception::Exception;
};

// A refusal that concerns one database only: what its files hold or a stopped conversion left there keeps it from
// being converted (an archived original already there, a record of a stopped change that does not match the files
// or cannot be read, a change that cannot be finished nor undone yet). The run counts it as that database's failure
// and goes on with the next one. It is a file operation that did not happen, so whoever catches those catches it
// too.
class TqovExceptionBDRechazada : public TqovExceptionOperacionesArchivo {
 public:
  using TqovExceptionOperacionesArchivo::TqovExceptionOperacionesArchivo;
};

// A backup or restore with gbak failed, or the metadata extraction of the check after a failed restore.
class TqovExceptionGbak : public Exception {
 public:
  using Exception::Exception;
};

// The check before a run found attached users.
class TqovExceptionValidaInicialSesiones : public Exception {
 public:
  using Exception::Exception;
};
