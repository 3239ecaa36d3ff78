// A second process for the connection-profile tests: loads the profiles, adds one named <nombre>, writes
// "cargado" and a line end to its output, and saves once a line reaches its input, so that a test can have
// two of them load before either saves. A save that raises is answered as the profile dialog answers it:
// the profile is deleted again and the list saved once more. Ends with 0 when the first save worked, 3 when
// it raised (its message on the error output), 1 when the second save raised too.
// Usage: perfil_en_carrera <nombre>

#include <QString>
#include <QStringList>
#include <cstdio>

#include "core/settings/ConexionesQov.h"
#include "platform/rtl/Exception.h"

int main(int argc, char* argv[]) {
  if (argc != 2) return 2;
  const QString nombre = QString::fromLocal8Bit(argv[1]);
  TqovConexiones conexiones;
  QStringList nombres;
  conexiones.GetNames(nombres);
  if (!conexiones.Add(nombre, taLocal, {}, prTCP, QStringLiteral("/srv/%1/").arg(nombre))) return 2;
  std::printf("cargado\n");
  std::fflush(stdout);
  char linea[8];
  if (std::fgets(linea, sizeof linea, stdin) == nullptr) return 2;
  try {
    conexiones.Save();
    return 0;
  } catch (const Exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
  }
  conexiones.Delete(nombre);
  try {
    conexiones.Save();
  } catch (const Exception&) {
    return 1;
  }
  return 3;
}
