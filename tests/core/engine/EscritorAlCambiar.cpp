// Another user of a company database, for the conversion tests: it watches the data folder and, the moment the
// database's name is given to a file (the converted one taking it), attaches through the test server, writes a
// client and commits, trying again while the attachment is refused. Prints "vigilando" once it watches, then
// "escrito" once written. Ends with 0 once written, with 1 when every try failed.
// Usage: escritor_al_cambiar <data folder> <file name> <client id>

#include <sys/inotify.h>
#include <unistd.h>

#include <QFile>
#include <QString>
#include <QThread>
#include <cstdio>

#include "fixtures/BasesDePrueba.h"
#include "platform/fbdac/FbConnection.h"
#include "platform/rtl/Exception.h"

namespace {

constexpr int Intentos = 200;
constexpr int PausaMs = 20;

// Waits until a file takes the name AArchivo in the folder watched by ADescriptor.
void EsperarNombre(int ADescriptor, const QByteArray& AArchivo) {
  alignas(inotify_event) char eventos[4096];
  for (;;) {
    const ssize_t leido = read(ADescriptor, eventos, sizeof eventos);
    for (ssize_t i = 0; i < leido;) {
      const auto* evento = reinterpret_cast<const inotify_event*>(eventos + i);
      if (evento->len > 0 && AArchivo == evento->name) return;
      i += static_cast<ssize_t>(sizeof(inotify_event) + evento->len);
    }
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 4) return 2;
  const QString carpeta = QString::fromLocal8Bit(argv[1]);
  const QByteArray archivo = argv[2];
  const int id = QByteArray(argv[3]).toInt();
  const int descriptor = inotify_init1(IN_CLOEXEC);
  if (descriptor < 0 || inotify_add_watch(descriptor, argv[1], IN_MOVED_TO | IN_CREATE) < 0) return 2;
  std::printf("vigilando\n");
  std::fflush(stdout);
  EsperarNombre(descriptor, archivo);
  for (int intento = 0; intento < Intentos; ++intento) {
    try {
      EscribirComoOtroUsuario(carpeta + QLatin1Char('/') + QFile::decodeName(archivo), id,
                              QStringLiteral("Escrito al cambiar"));
      std::printf("escrito\n");
      return 0;
    } catch (const Exception&) {
      QThread::msleep(PausaMs);
    }
  }
  return 1;
}
