#pragma once

// Process-wide values that the sign-in leaves.

#include <QString>

// The server name of the connection profile the operator signed in with ("localhost", possibly
// followed by ":" and a port); empty for a profile without a server. The engine's steps take the server from
// what each call is given, never from here.
extern QString ServidorFirebirdActual;
