#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <functional>

#include "core/engine/CambioBD.h"
#include "fixtures/AccesoArchivos.h"
#include "fixtures/ConversionDePrueba.h"
#include "fixtures/MensajeDeError.h"
#include "platform/rtl/TextFile.h"

namespace {

// Runs code of the test each time the engine shows its progress, and each time it hands its caller the events while
// a tool runs.
class CallerConBombeo : public CallerDePrueba {
 public:
  std::function<void(const QString&)> AlMostrar;
  std::function<void()> AlBombear;

  void MostrarAnimacionAvance(const QString& ATexto) override {
    CallerDePrueba::MostrarAnimacionAvance(ATexto);
    if (AlMostrar) AlMostrar(ATexto);
  }
  void ProcessMessages() override {
    CallerDePrueba::ProcessMessages();
    if (AlBombear) AlBombear();
  }
};

// The server's user owns the data folder, and with it the names in it: links that it plants where the conversion
// writes, before the run or in the middle of it, lead nothing the tool writes, moves or removes outside.
class Enlaces : public ConversionDePrueba {
 protected:
  Enlaces() {
    QDir().mkpath(fuera);
    DarAcceso(fuera, 0, 0, 0700);
    SaveAnsiLines(fuera + "/EMPRESA1_MIGRACION_2019.fbk", {"de root"});
    DarAcceso(fuera + "/EMPRESA1_MIGRACION_2019.fbk", 0, 0, 0600);
  }
  ~Enlaces() override { AntesDelPaso = nullptr; }

  void Convertir(const QString& ABD) {
    proc.MigrarBD(avisos, datos.Ruta(), ABD, "SYSDBA", ClaveSysdbaServidor(), gbak, "", ABD == "Config");
  }

  // A link at ARuta to the root-only folder outside, that the user 12345 planted.
  void Plantar(const QString& ARuta) const {
    ASSERT_TRUE(QFile::link(fuera, ARuta));
    ASSERT_EQ(lchown(QFile::encodeName(ARuta).constData(), 12345, 12345), 0);
  }

  // Moves the folder away, as its folder's owner may, and plants a link at its name.
  void Cambiar(const QString& ACarpeta) const {
    ASSERT_TRUE(QFile::rename(ACarpeta, ACarpeta + " movida"));
    Plantar(ACarpeta);
  }

  // What is in the folder outside, with what each file holds.
  QStringList Fuera() const {
    QStringList contenido;
    for (const QString& nombre : QDir(fuera).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System))
      contenido << nombre + ": " + AccesoDe(fuera + "/" + nombre) + " " + HuellaArchivo(fuera + "/" + nombre);
    return contenido;
  }

  const QString fuera = carpeta.Raiz() + "/fuera";
  CallerConBombeo avisos;
};

// A link that another user made at a folder the conversion writes into stops the conversion before anything is
// written, with a message that names it; what it points at stays as it was, and so does the database.
TEST_F(Enlaces, ALinkOfAnotherUserAtAFolderTheConversionWritesIntoIsRefused) {
  const struct {
    QString enlace;
    QString bd;
  } casos[] = {
      {datos.Ruta() + "ArchivarBDAnterior2019", "EMPRESA1"},
      {datos.Ruta() + "ArchivarBDAnterior2019/System", "Config"},
      {datos.Ruta() + "Respaldos", "EMPRESA1"},
      {datos.Ruta() + "Respaldos/System", "Config"},
      {datos.Ruta() + "System", "Config"},
      {carpeta.Log(), "EMPRESA1"},
  };
  const QStringList afuera = Fuera();
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.enlace.toStdString());
    QDir(datos.Ruta() + "ArchivarBDAnterior2019").removeRecursively();
    QDir(datos.Ruta() + "Respaldos").removeRecursively();
    QDir().mkpath(QFileInfo(caso.enlace).path());
    const QString apartada = caso.enlace + " apartada";
    if (QFileInfo::exists(caso.enlace)) {
      ASSERT_TRUE(QFile::rename(caso.enlace, apartada));
    }
    Plantar(caso.enlace);
    const QString base = caso.bd == "Config" ? datos.Config() : datos.Empresa(caso.bd);
    const QString archivoBase = caso.enlace == datos.Ruta() + "System" ? apartada + "/Config.fdb" : base;
    const QByteArray antes = HuellaArchivo(archivoBase);
    EXPECT_EQ(MensajeDeError<TqovExceptionOperacionesArchivo>([&] { Convertir(caso.bd); }),
              "No se usa la carpeta \"" + caso.enlace +
                  "\": es un enlace simbólico que creó el usuario 12345, no root, y no se sigue ni se escribe a "
                  "través de él. Quítelo y vuelva a intentarlo.");
    EXPECT_EQ(Fuera(), afuera);
    EXPECT_EQ(HuellaArchivo(archivoBase), antes);
    ASSERT_TRUE(QFile::remove(caso.enlace));
    if (QFileInfo::exists(apartada)) {
      ASSERT_TRUE(QFile::rename(apartada, caso.enlace));
    }
  }
  // A link that root made is the administrator's: the archive goes where it leads.
  const QString otroDisco = carpeta.Raiz() + "/otro disco";
  QDir().mkpath(otroDisco);
  QDir(datos.Ruta() + "ArchivarBDAnterior2019").removeRecursively();
  ASSERT_TRUE(QFile::link(otroDisco, datos.Ruta() + "ArchivarBDAnterior2019"));
  const auto original = HuellaDatos(datos.Empresa("EMPRESA1"));
  Convertir("EMPRESA1");
  EXPECT_TRUE(proc.EsODS12(avisos, datos.Empresa("EMPRESA1"), "EMPRESA1"));
  EXPECT_EQ(HuellaDatos(otroDisco + "/EMPRESA1.fdb"), original);
}

// Folders swapped for links of another user once the conversion has them: the log folder while the restore runs,
// the archive folder right before the record is written. What the conversion writes goes into the folders it opened,
// wherever their names went; and while the restore writes into its own folder by its path, that folder cannot be
// moved at all, not even by root. Backups swapped away before the server writes there fail the backup: its path leads
// nowhere the server can write.
TEST_F(Enlaces, FoldersSwappedForLinksOnceOpenedLeadNothingElsewhere) {
  const QStringList afuera = Fuera();
  const auto original = HuellaDatos(datos.Empresa("EMPRESA1"));
  int errorAlMover = 0;
  avisos.AlBombear = [&] {
    if (avisos.Avance.last() != "Restaurando..." || errorAlMover != 0) return;
    Cambiar(carpeta.Log());
    const QStringList nuevas = QDir(datos.Ruta()).entryList({"EMPRESA1.conversion.*"}, QDir::Dirs);
    ASSERT_EQ(nuevas.size(), 1);
    const QByteArray nueva = QFile::encodeName(datos.Ruta() + nuevas[0]);
    errorAlMover = ::rename(nueva.constData(), (nueva + " movida").constData()) == 0 ? -1 : errno;
  };
  AntesDelPaso = [this](const QString& APaso) {
    if (APaso == "registro") Cambiar(datos.Ruta() + "ArchivarBDAnterior2019");
  };
  Convertir("EMPRESA1");
  EXPECT_EQ(errorAlMover, EPERM);
  EXPECT_TRUE(proc.EsODS12(avisos, datos.Empresa("EMPRESA1"), "EMPRESA1"));
  EXPECT_EQ(HuellaDatos(datos.Ruta() + "ArchivarBDAnterior2019 movida/EMPRESA1.fdb"), original);
  EXPECT_EQ(QDir(carpeta.Log() + " movida").entryList({"*_EMPRESA1_RESTAURAR.txt"}, QDir::Files).size(), 1);
  EXPECT_EQ(Fuera(), afuera);

  for (const QString& cambiada : {carpeta.Log(), datos.Ruta() + "ArchivarBDAnterior2019"}) {
    ASSERT_TRUE(QFile::remove(cambiada));
    ASSERT_TRUE(QFile::rename(cambiada + " movida", cambiada));
  }
  const auto zapateria = HuellaDatos(datos.Empresa("ZAPATERIA"));
  avisos.AlBombear = nullptr;
  avisos.AlMostrar = [this](const QString& ATexto) {
    if (ATexto == "Respaldando...") Cambiar(datos.Ruta() + "Respaldos");
  };
  EXPECT_TRUE(MensajeDeError<TqovExceptionGbak>([&] {
                Convertir("ZAPATERIA");
              }).startsWith("Ocurrió un error al respaldar la empresa. Consulte el archivo '"));
  EXPECT_EQ(HuellaDatos(datos.Empresa("ZAPATERIA")), zapateria);
  EXPECT_FALSE(proc.EsODS12(avisos, datos.Empresa("ZAPATERIA"), "ZAPATERIA"));
  EXPECT_EQ(Fuera(), afuera);
}

}  // namespace
