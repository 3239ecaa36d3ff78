// Second process of the file-lock tests: takes the named lock AVeces times, and each time adds one to the
// number in the counter file, in two separate steps (read, then rewrite) that only the lock keeps whole. With
// "--carpeta", takes the lock of the folder instead, printing "espera" when it has to wait for it and "tomado" once
// it holds it.
// Usage: proceso_bloqueo <lock folder> <lock name> <counter file> <times>
//        proceso_bloqueo --carpeta <folder>

#include <QFile>
#include <QString>
#include <cstdio>

#include "platform/os/FileLock.h"
#include "platform/os/FolderLock.h"

namespace {

void Decir(const char* ALinea) {
  std::printf("%s\n", ALinea);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc == 3 && QByteArray(argv[1]) == "--carpeta") {
    const FolderLock bloqueo(FolderHandle::Open(QString::fromLocal8Bit(argv[2])), [] { Decir("espera"); });
    Decir("tomado");
    return 0;
  }
  if (argc != 5) return 2;
  const QString carpeta = QString::fromLocal8Bit(argv[1]);
  const QString nombre = QString::fromLocal8Bit(argv[2]);
  const QString contador = QString::fromLocal8Bit(argv[3]);
  const int veces = QString::fromLocal8Bit(argv[4]).toInt();
  for (int i = 0; i < veces; ++i) {
    const TFileLock bloqueo(carpeta, nombre);
    QFile archivo(contador);
    int valor = 0;
    if (archivo.open(QIODevice::ReadOnly)) valor = archivo.readAll().toInt();
    archivo.close();
    if (!archivo.open(QIODevice::WriteOnly)) return 3;
    archivo.write(QByteArray::number(valor + 1));
  }
  return 0;
}
