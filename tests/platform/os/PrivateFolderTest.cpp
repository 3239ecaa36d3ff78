#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "fixtures/AccesoArchivos.h"
#include "fixtures/ContenidoArchivos.h"
#include "fixtures/ImprimirQt.h"
#include "platform/os/PrivateFolder.h"
#include "platform/rtl/Exception.h"

namespace {

// The message of the EFileError that AAccion raises.
template <typename F>
QString Error(F AAccion) {
  try {
    AAccion();
  } catch (const EFileError& e) {
    return e.Message();
  }
  return QStringLiteral("sin error");
}

class CarpetaPrivada : public ::testing::Test {
 protected:
  QTemporaryDir raiz;
  const QString fuera = raiz.filePath(QStringLiteral("fuera.txt"));
  const FileAccess acceso{12345, 23456, 0640, 0770};
};

// The folder is new and closed from the start with its access; it goes with its files and links (as links).
TEST_F(CarpetaPrivada, IsMadeWithItsAccessAndGoesWithWhatIsInside) {
  Escribir(fuera, "de otro");
  QString ruta;
  {
    const PrivateFolder carpeta(raiz.path(), QStringLiteral("E.fbk.respaldo-sin-terminar."), acceso);
    ruta = QFileInfo(carpeta.FilePath(QStringLiteral("x"))).path();
    EXPECT_TRUE(QFileInfo(ruta).fileName().startsWith(QStringLiteral("E.fbk.respaldo-sin-terminar.")));
    EXPECT_EQ(AccesoDe(ruta), QStringLiteral("12345:23456 0770"));
    Escribir(carpeta.FilePath(QStringLiteral("respaldo.fbk")), "respaldo");
    ASSERT_TRUE(QFile::link(fuera, carpeta.FilePath(QStringLiteral("enlace"))));
  }
  EXPECT_FALSE(QFileInfo::exists(ruta));
  EXPECT_EQ(Leer(fuera), "de otro");
  const PrivateFolder propia(raiz.path(), QStringLiteral("Qov."));
  EXPECT_EQ(AccesoDe(QFileInfo(propia.FilePath(QStringLiteral("x"))).path()),
            QStringLiteral("%1:%2 0700").arg(geteuid()).arg(getegid()));
  EXPECT_THROW(PrivateFolder(raiz.filePath(QStringLiteral("falta")), QStringLiteral("Qov.")), EFileError);
}

// What programs wrote there is read back, never through what someone put there instead: a link, a second name of
// another file, a folder. The error names it, and what it points at is neither read nor changed.
TEST_F(CarpetaPrivada, ReadsBackOnlyRegularFilesWithOneName) {
  const PrivateFolder carpeta(raiz.path(), QStringLiteral("Qov."));
  Escribir(fuera, "de otro");
  Escribir(carpeta.FilePath(QStringLiteral("reporte.txt")), "reporte");
  EXPECT_EQ(carpeta.Read(QStringLiteral("reporte.txt")), "reporte");
  EXPECT_EQ(carpeta.Size(QStringLiteral("reporte.txt")), 7);
  EXPECT_EQ(carpeta.Read(QStringLiteral("falta.txt")), QByteArray());
  EXPECT_EQ(carpeta.Size(QStringLiteral("falta.txt")), -1);

  ASSERT_TRUE(QFile::link(fuera, carpeta.FilePath(QStringLiteral("enlace"))));
  ASSERT_TRUE(QFile::link(raiz.filePath(QStringLiteral("nada")), carpeta.FilePath(QStringLiteral("a nada"))));
  ASSERT_EQ(link(QFile::encodeName(fuera).constData(), QFile::encodeName(carpeta.FilePath("segundo")).constData()), 0);
  ASSERT_TRUE(QDir().mkdir(carpeta.FilePath(QStringLiteral("sub"))));
  const QString accesoFuera = AccesoDe(fuera);
  for (const QString nombre : {"enlace", "a nada", "segundo", "sub"}) {
    const QString esperado =
        "El archivo \"" + carpeta.FilePath(nombre) +
        "\" no es un archivo regular con un solo nombre (es un enlace simbólico, un enlace físico u "
        "otro tipo de archivo): no se sigue ni se toca.";
    EXPECT_EQ(Error([&] { carpeta.Read(nombre); }), esperado);
    EXPECT_EQ(Error([&] { carpeta.Size(nombre); }), esperado);
    EXPECT_EQ(Error([&] { carpeta.MoveOut(nombre, FolderHandle::Open(raiz.path()), "final", acceso); }), esperado);
  }
  EXPECT_EQ(Leer(fuera), "de otro");
  EXPECT_EQ(AccesoDe(fuera), accesoFuera);
  EXPECT_FALSE(QFileInfo::exists(raiz.filePath(QStringLiteral("nada"))));
  EXPECT_FALSE(QFileInfo::exists(raiz.filePath(QStringLiteral("final"))));
}

// A file moves out with its access under its final name, replacing an earlier regular file there, or a link as a
// link: what the link points at stays as it was.
TEST_F(CarpetaPrivada, MovesAFileOutWithItsAccessReplacingNoLinksTarget) {
  const PrivateFolder carpeta(raiz.path(), QStringLiteral("Qov."));
  const QString final = raiz.filePath(QStringLiteral("E.fbk"));
  Escribir(final, "respaldo anterior");
  Escribir(fuera, "de otro");
  for (const QByteArray& respaldo : {QByteArray("primero"), QByteArray("segundo")}) {
    Escribir(carpeta.FilePath(QStringLiteral("E.fbk")), respaldo);
    carpeta.MoveOut(QStringLiteral("E.fbk"), FolderHandle::Open(raiz.path()), QStringLiteral("E.fbk"), acceso);
    EXPECT_EQ(Leer(final), respaldo);
    EXPECT_EQ(AccesoDe(final), QStringLiteral("12345:23456 0640"));
    EXPECT_EQ(carpeta.Size(QStringLiteral("E.fbk")), -1);
    QFile::remove(final);
    ASSERT_TRUE(QFile::link(fuera, final));
  }
  EXPECT_TRUE(Error([&] {
                carpeta.MoveOut(QStringLiteral("E.fbk"), FolderHandle::Open(raiz.path()), QStringLiteral("E.fbk"),
                                acceso);
              }).startsWith("No se puede mover"));
  EXPECT_EQ(Leer(fuera), "de otro");
}

// What a killed process left under the prefix goes: its folders with the regular files and links inside, and a
// link of such a name, as a link. Nothing that only looks like one, no folder holding anything else, nor what a
// link points at.
TEST_F(CarpetaPrivada, RemovesTheLeftoversOfKilledRunsAndNothingElse) {
  const QString prefijo = QStringLiteral("E.fbk.respaldo-sin-terminar.");
  const QDir carpeta(raiz.path());
  const QString victima = raiz.filePath(QStringLiteral("victima"));
  ASSERT_TRUE(carpeta.mkpath(QStringLiteral("victima")));
  Escribir(victima + "/EMPRESA2.fdb", "otra empresa");
  for (const QString& sobrante : {QStringLiteral("a1B2c3"), QStringLiteral("Zz9Yy8")}) {
    ASSERT_TRUE(carpeta.mkdir(prefijo + sobrante));
    Escribir(raiz.filePath(prefijo + sobrante + "/E.fbk"), "respaldo huérfano");
    ASSERT_TRUE(QFile::link(victima + "/EMPRESA2.fdb", raiz.filePath(prefijo + sobrante + "/reporte.txt")));
  }
  ASSERT_TRUE(QFile::link(victima, raiz.filePath(prefijo + "q1w2e3")));
  ASSERT_TRUE(carpeta.mkpath(prefijo + "abcdef/sub"));
  Escribir(raiz.filePath(prefijo + "ghijkl"), "no es de una corrida");
  ASSERT_TRUE(carpeta.mkdir(prefijo + "abc"));
  ASSERT_TRUE(carpeta.mkdir("F.fbk.respaldo-sin-terminar.a1B2c3"));

  PrivateFolder::RemoveLeftovers(FolderHandle::Open(raiz.path()), prefijo);
  EXPECT_EQ(carpeta.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name),
            (QStringList{"E.fbk.respaldo-sin-terminar.abc", "E.fbk.respaldo-sin-terminar.abcdef",
                         "E.fbk.respaldo-sin-terminar.ghijkl", "F.fbk.respaldo-sin-terminar.a1B2c3", "victima"}));
  EXPECT_TRUE(QFileInfo::exists(raiz.filePath(prefijo + "abcdef/sub")));
  EXPECT_EQ(Leer(victima + "/EMPRESA2.fdb"), "otra empresa");
}

}  // namespace
