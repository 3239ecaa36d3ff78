#pragma once

// How the engine reaches the installed server: its name and the operator's credentials, as one value.

#include <QString>

struct TAccesoServidor {
  QString Servidor;  // the profile's server name; empty for this machine's server
  QString Usuario;
  QString Clave;
};
