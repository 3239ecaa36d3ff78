#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "fixtures/AccesoArchivos.h"
#include "fixtures/CarpetaDatos.h"
#include "fixtures/ImprimirQt.h"
#include "platform/os/FileReplacement.h"

namespace {

QByteArray Leer(const QString& ARuta) {
  QFile archivo(ARuta);
  return archivo.open(QIODevice::ReadOnly) ? archivo.readAll() : QByteArray("(no se puede leer)");
}

void Escribir(const QString& ARuta, const QByteArray& ADatos) {
  QFile archivo(ARuta);
  ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
  archivo.write(ADatos);
}

QStringList Nombres(const QTemporaryDir& ACarpeta) {
  return QDir(ACarpeta.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The reason of the failure; empty when there is none.
QString Razon(const std::function<void()>& AAccion) {
  try {
    AAccion();
  } catch (const EFileWriteError& e) {
    EXPECT_TRUE(e.Message().endsWith(e.Reason())) << e.Message().toStdString();
    return e.Reason();
  }
  return {};
}

}  // namespace

// The replaced file's owner, group and mode stay (another user's where the test may give one away, as root); a
// new file gets the mode asked for, narrowed by the umask. Nothing but the file stays.
TEST(FileReplacement, TheNewContentTakesTheOldFilesAccessAndANewFileTheModeAskedFor) {
  QTemporaryDir carpeta;
  const QString archivo = carpeta.filePath(QStringLiteral("informe.txt"));
  Escribir(archivo, "antes");
  const uid_t usuario = geteuid() == 0 ? 12345 : geteuid();
  const gid_t grupo = geteuid() == 0 ? 23456 : getegid();
  DarAcceso(archivo, usuario, grupo, 0640);
  ReplaceFile(archivo, "después");
  EXPECT_EQ(Leer(archivo), "después");
  EXPECT_EQ(AccesoDe(archivo), QStringLiteral("%1:%2 0640").arg(usuario).arg(grupo));

  const mode_t anterior = umask(027);
  const QString nuevo = carpeta.filePath(QStringLiteral("nuevo.txt"));
  ReplaceFile(nuevo, "nuevo", 0666);
  umask(anterior);
  EXPECT_EQ(AccesoDe(nuevo), QStringLiteral("%1:%2 0640").arg(geteuid()).arg(getegid()));
  EXPECT_EQ(Nombres(carpeta), QStringList({"informe.txt", "nuevo.txt"}));
}

// A link at the name is neither followed nor replaced, unless replacing anything is asked for: then the link
// itself goes and what it leads to stays. A folder is never replaced; neither is a file this process may not
// write (immutable, which stops root too, or without write permission).
TEST(FileReplacement, WhatMayNotBeReplacedStaysAsItIs) {
  QTemporaryDir carpeta;
  const QString victima = carpeta.filePath(QStringLiteral("victima"));
  Escribir(victima, "intacta");
  const QString enlace = carpeta.filePath(QStringLiteral("enlace.txt"));
  ASSERT_TRUE(QFile::link(victima, enlace));
  EXPECT_EQ(Razon([&] { ReplaceFile(enlace, "x"); }), "Es un enlace simbólico, que no se sigue ni se reemplaza.");
  EXPECT_EQ(QFile::symLinkTarget(enlace), victima);

  const QString fifo = carpeta.filePath(QStringLiteral("fifo"));
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  EXPECT_EQ(Razon([&] { ReplaceFile(fifo, "x"); }), "No es un archivo regular, y no se reemplaza.");
  const QString subcarpeta = carpeta.filePath(QStringLiteral("sub"));
  ASSERT_TRUE(QDir().mkdir(subcarpeta));
  EXPECT_EQ(Razon([&] { ReplaceFile(subcarpeta, "x", {0666, {}, true}); }), "Is a directory");

  const QString fijo = carpeta.filePath(QStringLiteral("fijo.txt"));
  Escribir(fijo, "fijo");
  {
    std::unique_ptr<Inmutable> inmutable;
    if (geteuid() == 0)
      inmutable = std::make_unique<Inmutable>(fijo);
    else
      ASSERT_EQ(chmod(QFile::encodeName(fijo).constData(), 0444), 0);
    EXPECT_TRUE(Razon([&] {
                  ReplaceFile(fijo, "x");
                }).contains(QRegularExpression("Operation not permitted|Permission denied")));
  }
  EXPECT_EQ(Leer(fijo), "fijo");
  EXPECT_EQ(Leer(victima), "intacta");
  EXPECT_EQ(Nombres(carpeta), QStringList({"enlace.txt", "fifo", "fijo.txt", "sub", "victima"}));

  ReplaceFile(enlace, "en su lugar", {0666, {}, true});
  EXPECT_FALSE(QFileInfo(enlace).isSymLink());
  EXPECT_EQ(Leer(enlace), "en su lugar");
  EXPECT_EQ(Leer(victima), "intacta");
}

// Until Commit the file is as it was; a replacement dropped uncommitted leaves nothing. A temporary name given
// is used, and must be free: what has it stays.
TEST(FileReplacement, ADroppedReplacementLeavesNothingAndAGivenTemporaryNameMustBeFree) {
  QTemporaryDir carpeta;
  const QString archivo = carpeta.filePath(QStringLiteral("datos.xml"));
  Escribir(archivo, "antes");
  {
    TFileReplacement reemplazo(archivo);
    reemplazo.Write("a medias");
    EXPECT_EQ(Nombres(carpeta).size(), 2);
    EXPECT_EQ(Leer(archivo), "antes");
  }
  EXPECT_EQ(Nombres(carpeta), QStringList{"datos.xml"});

  const QString temporal = archivo + QStringLiteral(".tmp");
  {
    TFileReplacement reemplazo(archivo, {0666, temporal});
    EXPECT_TRUE(QFile::exists(temporal));
    reemplazo.Write("nuevo");
    reemplazo.Commit();
  }
  EXPECT_EQ(Leer(archivo), "nuevo");
  Escribir(temporal, "ajeno");
  EXPECT_EQ(Razon([&] { ReplaceFile(archivo, "otro", {0666, temporal}); }), "File exists");
  EXPECT_EQ(Leer(temporal), "ajeno");
  EXPECT_EQ(Leer(archivo), "nuevo");
}
