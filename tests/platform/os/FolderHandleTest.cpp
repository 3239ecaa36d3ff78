#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <cerrno>

#include "fixtures/AccesoArchivos.h"
#include "fixtures/ContenidoArchivos.h"
#include "fixtures/ImprimirQt.h"
#include "fixtures/MensajeDeError.h"
#include "platform/os/FolderHandle.h"
#include "platform/os/FolderLock.h"
#include "platform/os/ProcessRunner.h"

namespace {

QStringList Contenido(const QString& ACarpeta) {
  return QDir(ACarpeta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden, QDir::Name);
}

class Carpeta : public ::testing::Test {
 protected:
  Carpeta() {
    QDir().mkpath(fuera);
    Escribir(fuera + "/de root.txt", "de root");
  }

  // A link at ARuta to the folder outside, that AUsuario made.
  void Plantar(const QString& ARuta, uid_t AUsuario) const {
    ASSERT_TRUE(QFile::link(fuera, ARuta));
    ASSERT_EQ(lchown(QFile::encodeName(ARuta).constData(), AUsuario, AUsuario), 0);
  }

  QTemporaryDir raiz;
  const QString fuera = raiz.filePath(QStringLiteral("fuera"));
};

// A folder is opened by its name: a real folder, or a link that root made (the administrator's); a link that another
// user made is refused, naming it and its maker, and anything else that is no folder too. RealFolder follows no link.
TEST_F(Carpeta, OpensAFolderThroughALinkOnlyWhenRootMadeIt) {
  const FolderHandle carpeta = FolderHandle::Open(raiz.path());
  ASSERT_TRUE(QDir().mkdir(raiz.filePath("real")));
  Plantar(raiz.filePath("de root"), 0);
  Plantar(raiz.filePath("de otro"), 12345);
  Escribir(raiz.filePath("archivo"), "x");
  EXPECT_EQ(carpeta.Folder("real")->Path(), raiz.filePath("real"));
  ASSERT_TRUE(carpeta.Folder("de root"));
  EXPECT_TRUE(carpeta.Folder("de root")->RegularFile("de root.txt"));
  EXPECT_EQ(MensajeDeError<ELinkNotFollowed>([&] { carpeta.Folder("de otro"); }),
            "No se usa la carpeta \"" + raiz.filePath("de otro") +
                "\": es un enlace simbólico que creó el usuario 12345, no root, y no se sigue ni se escribe a través "
                "de él. Quítelo y vuelva a intentarlo.");
  EXPECT_TRUE(MensajeDeError<ELinkNotFollowed>([&] {
                carpeta.MakeFolder("de otro", OwnAccess());
              }).startsWith("No se usa la carpeta"));
  EXPECT_EQ(MensajeDeError<EFileError>([&] { carpeta.Folder("archivo"); }),
            "\"" + raiz.filePath("archivo") + "\" no es una carpeta.");
  EXPECT_FALSE(carpeta.Folder("falta"));
  EXPECT_TRUE(carpeta.RealFolder("real"));
  EXPECT_FALSE(carpeta.RealFolder("de root"));
  EXPECT_FALSE(carpeta.RealFolder("de otro"));
  EXPECT_EQ(Contenido(fuera), QStringList{"de root.txt"});
}

// What is made, written and removed in a folder opened goes into that folder, whatever became of its name since: a
// link of another user planted there leads nothing elsewhere.
TEST_F(Carpeta, WorksInTheFolderItOpenedWhateverBecomesOfItsName) {
  const FolderHandle datos = FolderHandle::Open(raiz.path());
  const FileAccess acceso{12345, 23456, 0640, 0770};
  const FolderHandle archivo = datos.MakeFolder("ArchivarBDAnterior2019", acceso);
  EXPECT_EQ(AccesoDe(raiz.filePath("ArchivarBDAnterior2019")), "12345:23456 0770");
  Escribir(raiz.filePath("ArchivarBDAnterior2019/viejo.txt"), "viejo");
  ASSERT_TRUE(QFile::rename(raiz.filePath("ArchivarBDAnterior2019"), raiz.filePath("movida")));
  Plantar(raiz.filePath("ArchivarBDAnterior2019"), 12345);

  WriteNewFile(archivo, "leame.txt", "nota", acceso);
  WriteWholeNewFile(archivo, "registro", "todo", acceso);
  archivo.RemoveFile("viejo.txt");
  const FolderHandle sub = archivo.MakeFolder("System", acceso);
  EXPECT_TRUE(archivo.Sync());
  EXPECT_EQ(Contenido(raiz.filePath("movida")), (QStringList{"System", "leame.txt", "registro"}));
  EXPECT_EQ(AccesoDe(raiz.filePath("movida/leame.txt")), "12345:23456 0640");
  EXPECT_EQ(Leer(raiz.filePath("movida/registro")), "todo");
  EXPECT_EQ(Contenido(fuera), QStringList{"de root.txt"});
  // What has the name now is refused.
  EXPECT_TRUE(MensajeDeError<ELinkNotFollowed>([&] {
                datos.MakeFolder("ArchivarBDAnterior2019", acceso);
              }).startsWith("No se usa la carpeta"));
  EXPECT_THROW(WriteNewFile(archivo, "leame.txt", "otra", acceso), EFileError);
  EXPECT_EQ(Leer(raiz.filePath("movida/leame.txt")), "nota");
}

// A private folder is new, this process's own and closed to others (0700); while it is append-only, neither it nor
// anything in it can be renamed or removed, not even by root, and new files can still be made in it.
TEST_F(Carpeta, APrivateFolderCanBeKeptFromMovingWhileAProgramWritesByItsPath) {
  const FolderHandle datos = FolderHandle::Open(raiz.path());
  const FolderHandle una = datos.MakePrivateFolder("EMPRESA1.conversion.");
  const FolderHandle otra = datos.MakePrivateFolder("EMPRESA1.conversion.");
  EXPECT_NE(una.Name(), otra.Name());
  EXPECT_TRUE(una.Name().startsWith("EMPRESA1.conversion."));
  EXPECT_EQ(AccesoDe(una.Path()), QStringLiteral("%1:%2 0700").arg(geteuid()).arg(getegid()));
  if (!una.SetAppendOnly(true)) GTEST_SKIP() << "this file system or user cannot make a folder append-only";
  const auto soltar = qScopeGuard([&una] { una.SetAppendOnly(false); });
  Escribir(una.FilePath("EMPRESA1.fdb"), "restaurada");
  EXPECT_NE(::rename(QFile::encodeName(una.Path()).constData(), QFile::encodeName(una.Path() + "x").constData()), 0);
  EXPECT_EQ(errno, EPERM);
  EXPECT_FALSE(datos.RemoveFolder(una.Name()));
  EXPECT_THROW(una.RemoveFile("EMPRESA1.fdb"), EFileError);
  ASSERT_TRUE(una.SetAppendOnly(false));
  una.RemoveFile("EMPRESA1.fdb");
  EXPECT_TRUE(datos.RemoveFolder(una.Name()));
  EXPECT_EQ(Contenido(raiz.path()), (QStringList{otra.Name(), "fuera"}));
}

// A file written whole is there whole or not at all: on a full disk no name stays, neither its own nor the passing
// one; something at its name already is left as it is. A passing name that a killed write left goes with
// RemoveUnfinishedWrites, and nothing else does.
TEST_F(Carpeta, AFileWrittenWholeIsThereWholeOrNotAtAll) {
  const FolderHandle carpeta = FolderHandle::Open(raiz.path());
  QStringList antesDelNombre;
  WriteWholeNewFile(carpeta, "registro", "completo", OwnAccess(),
                    [&] { antesDelNombre = Contenido(raiz.path()).filter("registro"); });
  ASSERT_EQ(antesDelNombre.size(), 1);
  EXPECT_TRUE(antesDelNombre[0].startsWith("registro.sin-terminar."));
  EXPECT_EQ(Leer(raiz.filePath("registro")), "completo");
  EXPECT_THROW(WriteWholeNewFile(carpeta, "registro", "otro", OwnAccess()), EFileError);
  EXPECT_EQ(Leer(raiz.filePath("registro")), "completo");
  EXPECT_EQ(Contenido(raiz.path()), (QStringList{"fuera", "registro"}));

  for (const QString sobrante :
       {"registro.sin-terminar.a1B2c3", "otro.sin-terminar.a1B2c3", "registro.sin-terminar.ab"})
    Escribir(raiz.filePath(sobrante), "");
  ASSERT_TRUE(QFile::link(fuera + "/de root.txt", raiz.filePath("registro.sin-terminar.q1w2e3")));
  RemoveUnfinishedWrites(carpeta, "registro");
  EXPECT_EQ(Contenido(raiz.path()), (QStringList{"fuera", "otro.sin-terminar.a1B2c3", "registro",
                                                 "registro.sin-terminar.ab", "registro.sin-terminar.q1w2e3"}));

  const QByteArray lleno = QFile::encodeName(raiz.filePath("lleno"));
  QDir().mkdir(lleno);
  if (mount("tmpfs", lleno.constData(), "tmpfs", 0, "size=64k") != 0) GTEST_SKIP() << "cannot mount a tmpfs here";
  const auto desmontar = qScopeGuard([&lleno] { umount2(lleno.constData(), MNT_DETACH); });
  const FolderHandle disco = FolderHandle::Open(QFile::decodeName(lleno));
  EXPECT_THROW(WriteWholeNewFile(disco, "registro", QByteArray(1 << 20, 'x'), OwnAccess()), EFileError);
  EXPECT_EQ(Contenido(QFile::decodeName(lleno)), QStringList());
}

// A second name in the same file system, a copy across file systems (/dev/shm is one of its own) with the original's
// owner and mode, flushed before it takes the name; never over what is there. A copy first removes what interrupted
// copies left, regular files only.
TEST_F(Carpeta, KeepsACopyByASecondNameOrACopyButNeverReplaces) {
  QTemporaryDir otroSistema(QStringLiteral("/dev/shm/qov-XXXXXX"));
  ASSERT_TRUE(otroSistema.isValid());
  const FolderHandle origen = FolderHandle::Open(raiz.path());
  const FolderHandle otro = FolderHandle::Open(otroSistema.path());
  const FolderHandle mismo = origen.MakeFolder("archivo", OwnAccess());
  Escribir(raiz.filePath("EMPRESA1.fdb"), QByteArray(3 << 20, 'x') + "fin");
  DarAcceso(raiz.filePath("EMPRESA1.fdb"), 12345, 23456, 0640);
  const QDir destino(otroSistema.path());
  for (const QString sobrante : {"EMPRESA1.fdb.copia-sin-terminar.a1B2c3", "ZAPATERIA.fdb.copia-sin-terminar.Zz9Yy8"})
    Escribir(destino.filePath(sobrante), "");
  ASSERT_TRUE(QFile::link(fuera + "/de root.txt", destino.filePath("EMPRESA1.fdb.copia-sin-terminar.q1w2e3")));

  ASSERT_TRUE(KeepCopyNoReplace(origen, "EMPRESA1.fdb", mismo, "EMPRESA1.fdb"));
  EXPECT_EQ(mismo.RegularFile("EMPRESA1.fdb"), origen.RegularFile("EMPRESA1.fdb"));
  ASSERT_TRUE(KeepCopyNoReplace(origen, "EMPRESA1.fdb", otro, "EMPRESA1.fdb"));
  EXPECT_NE(otro.RegularFile("EMPRESA1.fdb"), origen.RegularFile("EMPRESA1.fdb"));
  EXPECT_TRUE(SameContent(origen, "EMPRESA1.fdb", otro, "EMPRESA1.fdb"));
  EXPECT_EQ(AccesoDe(destino.filePath("EMPRESA1.fdb")), "12345:23456 0640");
  EXPECT_EQ(Contenido(otroSistema.path()), (QStringList{"EMPRESA1.fdb", "EMPRESA1.fdb.copia-sin-terminar.q1w2e3",
                                                        "ZAPATERIA.fdb.copia-sin-terminar.Zz9Yy8"}));
  EXPECT_EQ(Leer(fuera + "/de root.txt"), "de root");

  Escribir(raiz.filePath("ocupado.fdb"), "");
  EXPECT_FALSE(KeepCopyNoReplace(origen, "EMPRESA1.fdb", origen, "ocupado.fdb"));
  EXPECT_FALSE(KeepCopyNoReplace(origen, "EMPRESA1.fdb", otro, "EMPRESA1.fdb"));
  EXPECT_EQ(QFileInfo(raiz.filePath("ocupado.fdb")).size(), 0);
  EXPECT_FALSE(KeepCopyNoReplace(origen, "falta.fdb", otro, "falta.fdb"));
  EXPECT_FALSE(SameContent(origen, "EMPRESA1.fdb", origen, "ocupado.fdb"));
}

// Two names exchanged in one step, in two folders of one file system.
TEST_F(Carpeta, ExchangesTwoNamesInOneStep) {
  const FolderHandle datos = FolderHandle::Open(raiz.path());
  const FolderHandle nueva = datos.MakePrivateFolder("EMPRESA1.conversion.");
  Escribir(raiz.filePath("EMPRESA1.fdb"), "anterior");
  Escribir(nueva.FilePath("EMPRESA1.fdb"), "convertida");
  ASSERT_TRUE(ExchangeNames(nueva, "EMPRESA1.fdb", datos, "EMPRESA1.fdb"));
  EXPECT_EQ(Leer(raiz.filePath("EMPRESA1.fdb")), "convertida");
  EXPECT_EQ(Leer(nueva.FilePath("EMPRESA1.fdb")), "anterior");
  EXPECT_FALSE(ExchangeNames(nueva, "falta.fdb", datos, "EMPRESA1.fdb"));
  EXPECT_EQ(Leer(raiz.filePath("EMPRESA1.fdb")), "convertida");
}

// A folder's lock is the folder's own: another process that opened it by another path waits for it, after it was
// told it waits, until it is released; a try gets it only while nobody holds it.
TEST_F(Carpeta, ItsLockKeepsOutAnotherProcessWhateverPathItTook) {
  const QString otroCamino = raiz.filePath("otro camino");
  ASSERT_TRUE(QFile::link(raiz.path(), otroCamino));
  const QString salida = raiz.filePath("fuera/salida.txt");
  std::optional<FolderLock> bloqueo(std::in_place, FolderHandle::Open(raiz.path()));
  EXPECT_FALSE(FolderLock::TryLock(FolderHandle::Open(otroCamino)));
  ProcessHandle proceso = 0;
  int rondas = 0;
  // Called every 100 ms while the child runs: the lock goes once the child says it waits, or after 30 s so that a
  // fault cannot hang the test.
  const int codigo =
      EjecutarProceso({QStringLiteral(QOV_PROCESO_BLOQUEO), {"--carpeta", otroCamino}, {}, salida}, proceso, [&] {
        if (bloqueo && (Leer(salida) == "espera\n" || ++rondas > 300)) bloqueo.reset();
      });
  EXPECT_EQ(codigo, 0);
  EXPECT_EQ(Leer(salida), "espera\ntomado\n");
  EXPECT_TRUE(FolderLock::TryLock(FolderHandle::Open(raiz.path())));
}

}  // namespace
