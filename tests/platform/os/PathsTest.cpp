/*
 * Checks that JoinPath puts exactly one separator between parts, and that FileSize gives the byte
 * count of a regular file but -1 for a missing name or a folder.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "fixtures/ImprimirQt.h"
#include "platform/os/Paths.h"

TEST(Paths, JoinPathAddsOneSeparator) {
  EXPECT_EQ(JoinPath(QStringLiteral("/datos"), QStringLiteral("x.fdb")), QStringLiteral("/datos/x.fdb"));
  // A trailing separator on the first part is not doubled.
  EXPECT_EQ(JoinPath(QStringLiteral("/datos/"), QStringLiteral("x.fdb")), QStringLiteral("/datos/x.fdb"));
  EXPECT_EQ(JoinPath(QStringLiteral("/c"), QStringLiteral("log"), QStringLiteral("r.txt")),
            QStringLiteral("/c/log/r.txt"));
}

TEST(Paths, FileSizeOfAFileAndOfWhatIsNoFile) {
  QTemporaryDir carpeta;
  const QString ruta = carpeta.filePath(QStringLiteral("a b.fdb"));
  QFile archivo(ruta);
  ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
  archivo.write("12345");
  archivo.close();
  EXPECT_EQ(FileSize(ruta), 5);
  EXPECT_EQ(FileSize(carpeta.filePath(QStringLiteral("falta.fdb"))), -1);
  // A folder counts as no file, so it gets -1 like a missing name.
  EXPECT_EQ(FileSize(carpeta.path()), -1);
}
