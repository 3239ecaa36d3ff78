/*
 * Tests the XML-backed settings store (TxmlRegistry) together with its helpers NormalizeKeyPath,
 * XmlElementName, ParseXml, TXmlElement and TXmlFileStorage. Most tests write through short-lived
 * stores, often by way of EscribirValor, then read the file's raw bytes with the fixture's Leer
 * and compare them, or read them back through a new store with LeerValor. They cover the file
 * format, how names are mapped to elements and back, the history copies made on each flush, the
 * repair of damaged files, locking, links, permissions and Update. The helper
 * ComprobarQueElArchivoQueda is shared by every flush-failure test: it seeds the file, lets the
 * test break the environment, attempts a flush and checks that nothing moved.
 */
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <csignal>
#include <functional>
#include <optional>
#include <thread>

#include "core/settings/XmlRegistryQov.h"
#include "fixtures/CarpetaDatos.h"
#include "fixtures/CarpetasAjustes.h"
#include "fixtures/ImprimirQt.h"
#include "platform/os/ProcessRunner.h"
#include "platform/os/UserName.h"
#include "platform/rtl/Exception.h"

namespace {

// Most tests use this key. A path that starts with a separator resolves under the current root
// key, which is LocalMachine by default (see the test at 288), so values written here go to the
// machine-wide file.
const QString Ramo = QStringLiteral("\\Software\\Tarvolin\\Prueba");

class XmlRegistry : public CarpetasAjustes {
 protected:
  // Called by the read-only-file, full-file-system, read-only-folder and mounted tmpfs tests.
  // AFalla runs after the file and its history copy exist and before the flush that is expected to
  // fail.
  void ComprobarQueElArchivoQueda(const std::function<void()>& AFalla);
};

// A small tmpfs mounted on a folder for one test. Mounting needs the right to mount (root in the test
// machine); without it Montado() is false.
class SistemaDeArchivos {
 public:
  // The folder is made first because mount needs an existing mount point. ATamano is passed as a
  // tmpfs option, so "64k" becomes "size=64k". A flags value of 0 mounts it read-write.
  SistemaDeArchivos(const QString& ACarpeta, const QByteArray& ATamano) : FCarpeta(QFile::encodeName(ACarpeta)) {
    QDir().mkpath(ACarpeta);
    FMontado = mount("tmpfs", FCarpeta.constData(), "tmpfs", 0, ("size=" + ATamano).constData()) == 0;
  }
  // The unmount happens only if this object did the mount. MNT_DETACH detaches the mount at once,
  // even if a file on it is still open.
  ~SistemaDeArchivos() {
    if (FMontado) umount2(FCarpeta.constData(), MNT_DETACH);
  }
  SistemaDeArchivos(const SistemaDeArchivos&) = delete;
  SistemaDeArchivos& operator=(const SistemaDeArchivos&) = delete;

  bool Montado() const { return FMontado; }
  // Remounts the same tmpfs read-only and reports whether that worked. The object itself is
  // unchanged, but the mount is not, which is why a const instance can call it.
  bool SoloLectura() const {
    return mount(nullptr, FCarpeta.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }

 private:
  // The path is kept as encoded bytes because mount and umount2 take C strings.
  QByteArray FCarpeta;
  bool FMontado = false;
};

// Each call uses its own store, so the value has reached the file by the time this returns. The
// history tests count on every call being one separate flush.
void EscribirValor(const QString& ANombre, const QString& AValor) {
  TxmlRegistry registro;
  registro.OpenKey(Ramo, true);
  registro.WriteString(ANombre, AValor);
  registro.CloseKey();
}

// The permission bits of the file.
mode_t Modo(const QString& ARuta) {
  // A zero-initialised stat. A failed stat yields 0, so a missing file never matches an expected
  // mode. The mask 07777 keeps the permission, setuid, setgid and sticky bits and drops the file
  // type; for example, 0100600 becomes 0600.
  struct stat datos {};
  return stat(QFile::encodeName(ARuta).constData(), &datos) == 0 ? datos.st_mode & 07777 : 0;
}

// A machine-wide settings file whose value "Valor" of the key Ramo is AValor.
QByteArray Documento(const QByteArray& AValor) {
  // The element path LocalMachine/Software/Tarvolin/Prueba matches Ramo, so LeerValor("Valor")
  // returns AValor. The result has no encoding declaration and no trailing newline. As a worked
  // number, the text before AValor is 83 characters long.
  return "<?xml version=\"1.0\"?><ProgramData><LocalMachine><Software><Tarvolin><Prueba><Valor>" + AValor +
         "</Valor></Prueba></Tarvolin></Software></LocalMachine></ProgramData>";
}

// The result of OpenKey is ignored. When the key is missing, the read returns whatever the store
// gives for an absent value, which these tests expect to be an empty string.
QString LeerValor(const QString& ANombre) {
  TxmlRegistry registro;
  registro.OpenKey(Ramo, false);
  return registro.ReadString(ANombre);
}

}  // namespace

// Repeated separators collapse and a trailing one is dropped. A path made only of separators
// becomes empty. A segment whose first character is a digit, including a non-ASCII Unicode digit,
// is wrapped in underscores: "2019" becomes "_2019_", and "x9" stays as it is because its digit is
// not first.
TEST(NormalizeKeyPath, MakesOneSeparatorBeforeEachSegmentAndWrapsSegmentsThatStartWithADigit) {
  const struct {
    QString ruta;
    QString normal;
  } casos[] = {
      {"", ""},
      {"\\\\\\", ""},
      {"LocalMachine\\\\Software\\\\\\Tarvolin\\", "\\LocalMachine\\Software\\Tarvolin"},
      {"\\Software\\2019", "\\Software\\_2019_"},
      {"\\A\\7b c\\x9", "\\A\\_7b c_\\x9"},
      {QString::fromUtf8("\\\u0663x"), QString::fromUtf8("\\_\u0663x_")},  // an Arabic-Indic digit
  };
  for (const auto& caso : casos) {
    // Normalising the normal form must give the same text back. For example, "_2019_" starts with
    // an underscore and so is not wrapped a second time.
    EXPECT_EQ(NormalizeKeyPath(caso.ruta), caso.normal) << caso.ruta.toStdString();
    EXPECT_EQ(NormalizeKeyPath(caso.normal), caso.normal);
  }
}

// Blanks in key and value names become underscores in element names. A value written again keeps
// the position of its first write. An empty string is written as a self-closing element, and each
// level is indented by two spaces.
TEST_F(XmlRegistry, WritesIndentedUtf8WithElementNamesAndValuesInFirstWrittenOrder) {
  {
    TxmlRegistry registro;
    registro.OpenKey(QStringLiteral("\\Software\\Tarvolin\\Conexiones\\Mi empresa"), true);
    registro.WriteInteger(QStringLiteral("Tipo de acceso"), 1);
    registro.WriteString(QStringLiteral("Nombre del servidor"), QString());
    registro.WriteInteger(QStringLiteral("Protocolo"), 0);
    registro.WriteString(QStringLiteral("Directorio de datos"), QStringLiteral("/srv/Tarvolin datos/"));
    // This rewrites a value that already exists. The expected text has Tipo_de_acceso only once,
    // in first place.
    registro.WriteInteger(QStringLiteral("Tipo de acceso"), 1);
    registro.CloseKey();
  }
  EXPECT_EQ(QString::fromUtf8(Leer(ArchivoComun())),
            QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<ProgramData>\n"
                           "  <LocalMachine>\n"
                           "    <Software>\n"
                           "      <Tarvolin>\n"
                           "        <Conexiones>\n"
                           "          <Mi_empresa>\n"
                           "            <Tipo_de_acceso>1</Tipo_de_acceso>\n"
                           "            <Nombre_del_servidor/>\n"
                           "            <Protocolo>0</Protocolo>\n"
                           "            <Directorio_de_datos>/srv/Tarvolin datos/</Directorio_de_datos>\n"
                           "          </Mi_empresa>\n"
                           "        </Conexiones>\n"
                           "      </Tarvolin>\n"
                           "    </Software>\n"
                           "  </LocalMachine>\n"
                           "</ProgramData>\n"));

  {
    TxmlRegistry registro;
    // The current-user root writes the user file, with an extra level named after the login user
    // passed through XmlElementName.
    registro.SetRootKey(HKEY_CURRENT_USER);
    registro.OpenKey(QStringLiteral("\\Software\\Tarvolin\\Drevalino"), true);
    registro.WriteString(QStringLiteral("Usuario"), QStringLiteral("SYSDBA"));
    // In element names the non-ASCII "ó" becomes an underscore, as in Conexi_n. In values,
    // non-ASCII text such as "Ána" is kept as it is.
    registro.WriteString(QStringLiteral("Conexión"), QStringLiteral("Mi empresa"));
    registro.WriteInteger(QStringLiteral("Desplazamiento"), -5);
    // Booleans are stored as 1 and 0.
    registro.WriteBool(QStringLiteral("Recordar"), true);
    registro.WriteBool(QStringLiteral("Oculto"), false);
    // The second write to Usuario replaces the text in place. "&", "<" and ">" are written as
    // entities.
    registro.WriteString(QStringLiteral("Usuario"), QStringLiteral("Ána & <Co>"));
    registro.CloseKey();
  }
  EXPECT_EQ(QString::fromUtf8(Leer(ArchivoUsuario())),
            QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<ProgramData>\n"
                           "  <CurrentUser>\n"
                           "    <%1>\n"
                           "      <Software>\n"
                           "        <Tarvolin>\n"
                           "          <Drevalino>\n"
                           "            <Usuario>Ána &amp; &lt;Co&gt;</Usuario>\n"
                           "            <Conexi_n>Mi empresa</Conexi_n>\n"
                           "            <Desplazamiento>-5</Desplazamiento>\n"
                           "            <Recordar>1</Recordar>\n"
                           "            <Oculto>0</Oculto>\n"
                           "          </Drevalino>\n"
                           "        </Tarvolin>\n"
                           "      </Software>\n"
                           "    </%1>\n"
                           "  </CurrentUser>\n"
                           "</ProgramData>\n")
                .arg(XmlElementName(LoginUserName())));

  TxmlRegistry lectura;
  lectura.SetRootKey(HKEY_CURRENT_USER);
  ASSERT_TRUE(lectura.OpenKey(QStringLiteral("\\Software\\Tarvolin\\Drevalino"), false));
  // The original name "Conexión" still finds the value stored as Conexi_n, because lookups use the
  // same name mapping as writes.
  EXPECT_EQ(lectura.ReadString(QStringLiteral("Conexión")), QStringLiteral("Mi empresa"));
  EXPECT_EQ(lectura.ReadInteger(QStringLiteral("Desplazamiento")), -5);
  EXPECT_TRUE(lectura.ReadBool(QStringLiteral("Recordar")));
  EXPECT_FALSE(lectura.ReadBool(QStringLiteral("Oculto")));
}

// Blanks at the ends, blank-only text, CR and LF, markup characters and a character outside the
// Basic Multilingual Plane all come back unchanged. Typed reads of text that does not convert
// raise EConvertError.
TEST_F(XmlRegistry, TextsComeBackAsWrittenAndMissingValuesReadAsDefaults) {
  const QString textos[] = {
      QStringLiteral("  blancos alrededor  "),
      QStringLiteral("   "),
      QStringLiteral("línea\r\notra\rfin\n"),
      QStringLiteral("<&>\"' ]]>"),
      QStringLiteral("ñandú ☃ 😀"),
  };
  {
    TxmlRegistry registro;
    registro.OpenKey(Ramo, true);
    // The values are named "Texto 0" to "Texto 4".
    for (size_t i = 0; i < std::size(textos); ++i) registro.WriteString(QStringLiteral("Texto %1").arg(i), textos[i]);
    registro.WriteString(QStringLiteral("Control"), QStringLiteral("a\x01z"));
    registro.WriteString(QStringLiteral("Entero"), QStringLiteral("doce"));
    registro.WriteString(QStringLiteral("Logico"), QStringLiteral("sí"));
    registro.CloseKey();
  }
  TxmlRegistry registro;
  ASSERT_TRUE(registro.OpenKey(Ramo, false));
  for (size_t i = 0; i < std::size(textos); ++i)
    EXPECT_EQ(registro.ReadString(QStringLiteral("Texto %1").arg(i)), textos[i]);
  // A character that XML cannot hold is left out rather than making the file unreadable.
  EXPECT_EQ(registro.ReadString(QStringLiteral("Control")), QStringLiteral("az"));
  EXPECT_THROW(registro.ReadInteger(QStringLiteral("Entero")), EConvertError);
  EXPECT_THROW(registro.ReadBool(QStringLiteral("Logico")), EConvertError);
  EXPECT_EQ(registro.ReadString(QStringLiteral("Falta")), QString());
  EXPECT_EQ(registro.ReadInteger(QStringLiteral("Falta")), 0);
  // A missing boolean reads as true, not false, whereas a missing integer reads as 0.
  EXPECT_TRUE(registro.ReadBool(QStringLiteral("Falta")));
  // ValueExists is the only way to tell a missing value from a stored default.
  EXPECT_FALSE(registro.ValueExists(QStringLiteral("Falta")));
  EXPECT_TRUE(registro.ValueExists(QStringLiteral("Entero")));
}

// On the way back, underscores in element names turn into blanks and the wrapping of leading
// digits is removed. For example, "Mi_empresa" comes back as "Mi empresa" and "Año nuevo" as "A o
// nuevo", because "ñ" was stored as an underscore.
TEST_F(XmlRegistry, KeyAndValueNamesComeBackWithBlanksForUnderscores) {
  {
    TxmlRegistry registro;
    for (const QString& clave :
         {QStringLiteral("2019"), QStringLiteral("Mi_empresa"), QStringLiteral("Año nuevo"), QStringLiteral(".NET")}) {
      registro.OpenKey(Ramo + QStringLiteral("\\") + clave, true);
      registro.WriteString(QStringLiteral("Valor"), clave);
    }
    // A key that holds no value produces no element, which is why the list at 268 has four names
    // rather than five.
    registro.OpenKey(Ramo + QStringLiteral("\\Vacia"), true);  // no value: no element
    registro.OpenKey(Ramo, true);
    // The blanks at both ends are not kept, and the inner underscore reads back as a blank.
    // "¿Valor?" has its two marks turned into underscores and so reads back as " Valor ".
    registro.WriteString(QStringLiteral(" Nombre del_valor "), QStringLiteral("x"));
    registro.WriteString(QStringLiteral("¿Valor?"), QStringLiteral("y"));
    registro.CloseKey();
  }
  // The raw file shows the digit-wrapped form, while GetKeyNames at 268 returns plain "2019".
  EXPECT_TRUE(Leer(ArchivoComun()).contains("<_2019_>"));

  TxmlRegistry registro;
  QStringList nombres;
  registro.OpenKey(Ramo, false);
  EXPECT_TRUE(registro.HasSubKeys());
  registro.GetKeyNames(nombres);
  EXPECT_EQ(nombres, QStringList({"2019", "Mi empresa", "A o nuevo", ".NET"}));
  ASSERT_TRUE(registro.OpenKey(Ramo + QStringLiteral("\\.NET"), false));
  EXPECT_EQ(registro.ReadString(QStringLiteral("Valor")), QStringLiteral(".NET"));
  registro.OpenKey(Ramo, false);
  registro.GetValueNames(nombres);
  EXPECT_EQ(nombres, QStringList({"Nombre del valor", " Valor "}));
  // A lookup with the mapped name finds the value written as " Nombre del_valor ", because both
  // names map to the same element.
  EXPECT_EQ(registro.ReadString(QStringLiteral("Nombre del valor")), QStringLiteral("x"));

  ASSERT_TRUE(registro.OpenKey(QStringLiteral("\\Software\\Tarvolin\\Prueba\\2019"), false));
  registro.GetKeyNames(nombres);
  EXPECT_TRUE(nombres.isEmpty());
  registro.GetValueNames(nombres);
  EXPECT_EQ(nombres, QStringList({"Valor"}));
  EXPECT_EQ(registro.ReadString(QStringLiteral("Valor")), QStringLiteral("2019"));
  EXPECT_TRUE(registro.HasSubKeys());
}

// OpenKey without create fails on a missing path but still sets CurrentPath under LocalMachine.
// OpenKey with create succeeds, yet the key does not exist until a value is written into it.
TEST_F(XmlRegistry, OpeningAKeyCreatesNothingAndOnlyCanCreateWritesTheFile) {
  TxmlRegistry registro;
  EXPECT_FALSE(registro.OpenKey(QStringLiteral("\\No\\Existe"), false));
  EXPECT_EQ(registro.CurrentPath(), QStringLiteral("\\LocalMachine\\No\\Existe"));
  registro.CloseKey();
  // Opening without create and then closing makes no file.
  EXPECT_FALSE(registro.Exists());

  EXPECT_TRUE(registro.OpenKey(QStringLiteral("\\Nueva"), true));
  EXPECT_FALSE(registro.KeyExists(registro.CurrentPath()));
  EXPECT_FALSE(registro.HasSubKeys());
  registro.CloseKey();
  // The folder and the file appear on first use, the file holding the empty document.
  ASSERT_TRUE(registro.Exists());
  const QByteArray vacio = Leer(ArchivoComun());
  // The empty document is a declaration followed by a self-closing root, each line ending in a
  // newline.
  EXPECT_EQ(vacio, QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ProgramData/>\n"));
  EXPECT_TRUE(registro.OpenKey(QStringLiteral("\\Nueva"), true));
  registro.CloseKey();
  // Opening the key again and closing it without writing leaves the bytes unchanged.
  EXPECT_EQ(Leer(ArchivoComun()), vacio);
}

// After three flushes, ".~001~" holds the same bytes as the current file and ".~002~" holds the
// second version. The first version is no longer kept, and no other visible regular file remains
// in the folder.
TEST_F(XmlRegistry, EachFlushSwapsInANewFileAndKeepsTwoHistoryCopies) {
  EscribirValor(QStringLiteral("Valor"), QStringLiteral("uno"));
  const QByteArray primero = Leer(ArchivoComun());
  EscribirValor(QStringLiteral("Valor"), QStringLiteral("dos"));
  const QByteArray segundo = Leer(ArchivoComun());
  EscribirValor(QStringLiteral("Valor"), QStringLiteral("tres"));
  EXPECT_TRUE(Leer(ArchivoComun()).contains("tres"));
  // The history names replace the ".xml" extension with ".~NNN~".
  const QString base = Comun() + QStringLiteral("/Tarvolin/ProgramData");
  EXPECT_EQ(Leer(base + QStringLiteral(".~001~")), Leer(ArchivoComun()));
  EXPECT_EQ(Leer(base + QStringLiteral(".~002~")), segundo);
  EXPECT_NE(segundo, primero);
  EXPECT_EQ(QDir(Comun() + QStringLiteral("/Tarvolin")).entryList(QDir::Files),
            QStringList({"ProgramData.xml", "ProgramData.~001~", "ProgramData.~002~"}));
}

// Neither block calls CloseKey, so the store's end is what writes these changes.
TEST_F(XmlRegistry, DeletingAKeyOrAValueWritesTheFile) {
  {
    TxmlRegistry registro;
    registro.OpenKey(Ramo + QStringLiteral("\\Hija"), true);
    registro.WriteString(QStringLiteral("A"), QStringLiteral("1"));
    registro.OpenKey(Ramo, true);
    registro.WriteString(QStringLiteral("B"), QStringLiteral("2"));
    registro.WriteString(QStringLiteral("C"), QStringLiteral("3"));
  }
  {
    TxmlRegistry registro;
    registro.OpenKey(Ramo, false);
    // The full path removes the Hija subtree.
    EXPECT_TRUE(registro.DeleteKey(QStringLiteral("\\Software\\Tarvolin\\Prueba\\Hija")));
    EXPECT_TRUE(registro.DeleteValue(QStringLiteral("B")));
    // Deleting a key or value that does not exist still returns true.
    EXPECT_TRUE(registro.DeleteKey(QStringLiteral("\\No\\Existe")));
    EXPECT_TRUE(registro.DeleteValue(QStringLiteral("Falta")));
  }
  TxmlRegistry registro;
  ASSERT_TRUE(registro.OpenKey(Ramo, false));
  QStringList nombres;
  registro.GetKeyNames(nombres);
  EXPECT_TRUE(nombres.isEmpty());
  registro.GetValueNames(nombres);
  EXPECT_EQ(nombres, QStringList({"C"}));
}

// Under KEY_READ, an open with create succeeds. Writes are dropped, and even the store's own reads
// do not see them. Deletes report true but change nothing.
TEST_F(XmlRegistry, AReadOnlyStoreReadsButNeverWrites) {
  EscribirValor(QStringLiteral("Valor"), QStringLiteral("guardado"));
  const QByteArray antes = Leer(ArchivoComun());
  {
    TxmlRegistry registro;
    registro.SetAccess(KEY_READ);
    EXPECT_TRUE(registro.OpenKey(Ramo, true));
    EXPECT_EQ(registro.ReadString(QStringLiteral("Valor")), QStringLiteral("guardado"));
    registro.WriteString(QStringLiteral("Valor"), QStringLiteral("cambiado"));
    registro.WriteInteger(QStringLiteral("Otro"), 7);
    EXPECT_EQ(registro.ReadString(QStringLiteral("Valor")), QStringLiteral("guardado"));
    EXPECT_FALSE(registro.ValueExists(QStringLiteral("Otro")));
    EXPECT_TRUE(registro.DeleteKey(Ramo));
    EXPECT_TRUE(registro.DeleteValue(QStringLiteral("Valor")));
    EXPECT_TRUE(registro.ValueExists(QStringLiteral("Valor")));
    registro.CloseKey();
  }
  EXPECT_EQ(Leer(ArchivoComun()), antes);
  // Any flush would have moved the history copy to ".~002~".
  EXPECT_FALSE(QFile::exists(Comun() + QStringLiteral("/Tarvolin/ProgramData.~002~")));
}

// The write to LocalMachine is never flushed before the root changes, so it is lost and the
// machine-wide file is never created.
TEST_F(XmlRegistry, SwitchingTheRootKeyLoadsTheOtherFileAndDropsUnflushedWrites) {
  {
    TxmlRegistry usuario;
    usuario.SetRootKey(HKEY_CURRENT_USER);
    usuario.OpenKey(Ramo, true);
    usuario.WriteString(QStringLiteral("Valor"), QStringLiteral("del usuario"));
  }
  TxmlRegistry registro;
  registro.OpenKey(Ramo, false);
  registro.WriteString(QStringLiteral("Valor"), QStringLiteral("sin guardar"));
  registro.SetRootKey(HKEY_CURRENT_USER);
  EXPECT_EQ(registro.CurrentKey(), HKEY_CURRENT_USER);
  ASSERT_TRUE(registro.OpenKey(Ramo, false));
  EXPECT_EQ(registro.CurrentPath(),
            QStringLiteral("\\CurrentUser\\%1\\Software\\Tarvolin\\Prueba").arg(LoginUserName()));
  EXPECT_EQ(registro.ReadString(QStringLiteral("Valor")), QStringLiteral("del usuario"));
  registro.SetRootKey(HKEY_LOCAL_MACHINE);
  EXPECT_FALSE(registro.OpenKey(Ramo, false));
  EXPECT_FALSE(QFile::exists(ArchivoComun()));
}

// In each case the main file and its history copies are planted, and the value is read twice
// through two separate stores. The expected value shows which source won: the newest history copy
// that loads whole, then what could be read from the main file, then nothing at all.
TEST_F(XmlRegistry, ADamagedFileIsRepairedFromTheNewestHistoryCopyThatLoadsWholeAndTheOperatorIsToldOnce) {
  const QString carpeta = Comun() + QStringLiteral("/Tarvolin/");
  const QByteArray copia1 = Documento("de la copia 1");
  const QByteArray copia2 = Documento("de la copia 2");
  // The first 60 bytes end inside the opening tags (the prefix up to "<Software>" is 58 bytes), so
  // no value survives in this text.
  const QByteArray cortada = copia1.left(60);
  // Valid profiles, then a part nested deeper than the store reads, or with a name longer than it reads.
  const QByteArray valido = Documento("leido").chopped(QByteArray("</ProgramData>").size());
  // The 1100 nested levels go deeper than the store reads. With no copy available, the value
  // before them is kept.
  const QByteArray profundo =
      valido + QByteArray("<a>").repeated(1100) + QByteArray("</a>").repeated(1100) + "</ProgramData>";
  // A 5000-character element name is over the 4096 that the test at 629 shows is accepted.
  const QByteArray largo = valido + "<" + QByteArray(5000, 'n') + "/></ProgramData>";
  // An entity of 4,000 characters referenced 100,000 times would take 400 million characters.
  const QByteArray entidades = "<?xml version=\"1.0\"?><!DOCTYPE ProgramData [<!ENTITY e \"" + QByteArray(4000, 'e') +
                               "\">]><ProgramData>" + QByteArray("&e;").repeated(100000) + "</ProgramData>";
  // The newest copy holds a byte of an 8-bit code page: it loads whole all the same.
  const QByteArray copiaLatina = Documento(
      "Compa\xf1\xc3\xad"
      "a");
  // Worked example for the "what could be read" case: 120 bytes reach 116 after "</Tarvolin>", so
  // the Valor element is complete and only "</So" of the next tag is cut.
  const struct {
    const char* caso;
    QByteArray archivo;
    std::optional<QByteArray> copia1;
    std::optional<QByteArray> copia2;
    QString valor;
  } casos[] = {
      {"begins with text", "Esto no es XML <ProgramData/>", copia1, copia2, "de la copia 1"},
      {"cut short", cortada, copia1, copia2, "de la copia 1"},
      {"nested too deep", profundo, copia1, std::nullopt, "de la copia 1"},
      {"nested too deep, no copy", profundo, std::nullopt, std::nullopt, "leido"},
      {"name too long, no copy", largo, std::nullopt, std::nullopt, "leido"},
      {"newest copy cut short too", cortada, cortada, copia2, "de la copia 2"},
      {"no copy: what could be read", Documento("leido").left(120), std::nullopt, std::nullopt, "leido"},
      {"no copy loads whole", "no es XML", QByteArray("tampoco"), cortada, ""},
      {"document type with entities", entidades, copia1, copia2, "de la copia 1"},
      {"newest copy with a byte of an 8-bit code page", cortada, copiaLatina, copia2, "Compañía"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    // Clearing the folder also removes the ".danado" file from the previous case, so each case
    // starts with only the files it plants.
    for (const QString& nombre : QDir(carpeta).entryList(QDir::Files)) QFile::remove(carpeta + nombre);
    Escribir(ArchivoComun(), caso.archivo);
    if (caso.copia1) Escribir(carpeta + QStringLiteral("ProgramData.~001~"), *caso.copia1);
    if (caso.copia2) Escribir(carpeta + QStringLiteral("ProgramData.~002~"), *caso.copia2);
    QStringList avisos;
    // MostrarAvisoAjustes collects operator warnings here. It is reset at 434 so that no later
    // store calls into this loop's local list.
    MostrarAvisoAjustes = [&](const QString& AMensaje) { avisos << AMensaje; };
    EXPECT_EQ(LeerValor(QStringLiteral("Valor")), caso.valor);
    // The second store must not warn again (checked at 435), which shows that the repaired file
    // was written back.
    EXPECT_EQ(LeerValor(QStringLiteral("Valor")), caso.valor);
    MostrarAvisoAjustes = nullptr;
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(
        avisos[0].startsWith(QStringLiteral("El archivo de configuración \"%1\" estaba dañado").arg(ArchivoComun())))
        << avisos[0].toStdString();
    // The file loads whole now, in UTF-8, and the damaged one stays beside it.
    TXmlElement raiz(QStringLiteral("ProgramData"));
    bool exacto = false;
    // With &exacto, ParseXml reports whether the whole file loaded. After the repair this must be
    // true, even where the source copy held a non-UTF-8 byte.
    EXPECT_NO_THROW(ParseXml(Leer(ArchivoComun()), raiz, &exacto));
    EXPECT_TRUE(exacto);
    // The damaged bytes are kept unchanged under the main file name plus ".danado".
    EXPECT_EQ(Leer(ArchivoComun() + QStringLiteral(".danado")), caso.archivo);
  }
}

// When the change passed to Update raises, whether by its own throw or by the EXmlError for a
// 5000-character name, all three files keep their exact bytes. The "Pendiente" write made before
// Update does not reach the file either.
TEST_F(XmlRegistry, AChangeThatRaisesLeavesTheFileAndItsHistoryAsTheyWereAndIsNeverWritten) {
  const QString base = Comun() + QStringLiteral("/Tarvolin/ProgramData");
  const QStringList archivos = {base + QStringLiteral(".xml"), base + QStringLiteral(".~001~"),
                                base + QStringLiteral(".~002~")};
  const std::function<void(TxmlRegistry&)> cambios[] = {
      [](TxmlRegistry&) { throw Exception(QStringLiteral("el cambio falla")); },
      [](TxmlRegistry& ARegistro) { ARegistro.WriteString(QString(5000, QLatin1Char('n')), QStringLiteral("x")); },
  };
  for (const auto& cambio : cambios) {
    // These two writes make sure the main file and both history copies exist before the change is
    // attempted.
    EscribirValor(QStringLiteral("Valor"), QStringLiteral("uno"));
    EscribirValor(QStringLiteral("Valor"), QStringLiteral("dos"));
    std::vector<QByteArray> antes;
    for (const QString& archivo : archivos) antes.push_back(Leer(archivo));
    {
      TxmlRegistry registro;
      registro.OpenKey(Ramo, true);
      registro.WriteString(QStringLiteral("Pendiente"), QStringLiteral("antes del cambio"));
      EXPECT_THROW(registro.Update([&] {
        registro.OpenKey(Ramo, true);
        // Deleting the key and then writing inside the change checks that the whole group is
        // dropped, not just the step that raised.
        registro.DeleteKey(Ramo);
        registro.WriteString(QStringLiteral("Valor"), QStringLiteral("tres"));
        cambio(registro);
      }),
                   Exception);
      // Neither a close nor the store's end writes the document of the failed change.
      registro.CloseKey();
    }
    for (size_t i = 0; i < antes.size(); ++i) EXPECT_EQ(Leer(archivos[i]), antes[i]) << archivos[i].toStdString();
    EXPECT_EQ(QDir(Comun() + QStringLiteral("/Tarvolin")).entryList(QDir::Files),
              QStringList({"ProgramData.xml", "ProgramData.~001~", "ProgramData.~002~"}));
  }
}

// The machine-wide file, its history copy and the value read stay as they were after a flush that cannot
// be done once AFalla has run, and the flush raises nothing.
void XmlRegistry::ComprobarQueElArchivoQueda(const std::function<void()>& AFalla) {
  // The 200 * 1024 = 204,800-byte value written at 496 is larger than the 64 KiB limits used by
  // the full-file-system tests, so that flush is the one that must fail.
  const QString archivo = ArchivoComun();
  EscribirValor(QStringLiteral("Valor"), QStringLiteral("antes"));
  // The second write makes sure a ".~001~" history copy exists to compare at 501.
  EscribirValor(QStringLiteral("Valor"), QStringLiteral("antes"));
  const QString historia = Comun() + QStringLiteral("/Tarvolin/ProgramData.~001~");
  const QByteArray antes = Leer(archivo);
  const QByteArray copia = Leer(historia);
  // An ASSERT here returns only from this helper; the test itself then goes on.
  ASSERT_FALSE(antes.isEmpty());
  // Whatever AFalla breaks is undone by its caller, not here.
  AFalla();
  EXPECT_NO_THROW({
    TxmlRegistry registro;
    registro.OpenKey(Ramo, true);
    registro.WriteString(QStringLiteral("Valor"), QStringLiteral("después"));
    registro.WriteString(QStringLiteral("Grande"), QString(200 * 1024, QLatin1Char('x')));
    registro.CloseKey();
    EXPECT_TRUE(registro.DeleteValue(QStringLiteral("Valor")));
  });
  EXPECT_EQ(Leer(archivo), antes);
  EXPECT_EQ(Leer(historia), copia);
  // A failed flush must leave no temporary file behind.
  EXPECT_FALSE(QFile::exists(archivo + QStringLiteral(".tmp")));
  EXPECT_EQ(LeerValor(QStringLiteral("Valor")), QStringLiteral("antes"));
}

TEST_F(XmlRegistry, AFlushToAReadOnlyFileOrAnImpossibleFolderRaisesNothingAndWritesNothing) {
  ComprobarQueElArchivoQueda([this] {
    QFile::setPermissions(ArchivoComun(), QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
  });

  // The machine-wide folder is a regular file, so no folder can be made under it.
  const QString archivoComoCarpeta = Usuario() + QStringLiteral("/no es carpeta");
  // A regular file stands where a folder is expected, so no folder can be created beneath it.
  Escribir(archivoComoCarpeta, "x");
  // Pointing XDG_CONFIG_DIRS at that file moves the machine-wide folder there. The empty read at
  // 516 shows that nothing was written.
  qputenv("XDG_CONFIG_DIRS", QFile::encodeName(archivoComoCarpeta));
  EXPECT_NO_THROW(EscribirValor(QStringLiteral("Valor"), QStringLiteral("x")));
  EXPECT_EQ(LeerValor(QStringLiteral("Valor")), QString());
}

TEST_F(XmlRegistry, AFlushToAFullFileSystemKeepsThePreviousFile) {
  // The process may write no file bigger than 64 KiB: a write past that fails as on a full disk.
  struct rlimit anterior {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &anterior), 0);
  // SIGXFSZ is ignored so that a write over the limit fails with an error instead of ending the
  // test process. signal returns the previous handler so it can be restored at 530.
  const sighandler_t senal = signal(SIGXFSZ, SIG_IGN);
  ComprobarQueElArchivoQueda([&] {
    struct rlimit limite = anterior;
    // The soft limit is 65,536 bytes, below the 204,800-byte value the helper writes.
    limite.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
  });
  // The limit is restored after the helper returns, even when a check inside it failed.
  setrlimit(RLIMIT_FSIZE, &anterior);
  signal(SIGXFSZ, senal);
}

TEST_F(XmlRegistry, AFlushToAReadOnlyFolderKeepsThePreviousFile) {
  // The folder cannot take the new file: immutable where the test may set that (root), else without write
  // permission.
  std::unique_ptr<Inmutable> fija;
  // fija is declared outside the lambda so that the immutable folder lasts through the failing
  // flush and is released only at the end of the test.
  ComprobarQueElArchivoQueda([&] {
    const QString carpeta = Comun() + QStringLiteral("/Tarvolin");
    if (geteuid() == 0)
      fija = std::make_unique<Inmutable>(carpeta);
    else
      QFile::setPermissions(carpeta, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  });
}

// The same two faults on a real file system of their own, where mounting one is allowed.
TEST_F(XmlRegistry, AFlushToAReadOnlyOrFullMountedFileSystemKeepsThePreviousFile) {
  // Each pass mounts a new 64k tmpfs over Comun(), and the destructor unmounts it at the end of
  // the pass. The full case relies on the 200 KiB value being too large; the read-only case
  // remounts first.
  for (const bool lleno : {false, true}) {
    SCOPED_TRACE(lleno ? "full file system" : "read-only file system");
    // Mounting over Comun() hides its earlier contents, so the helper seeds its file inside the
    // tmpfs.
    const SistemaDeArchivos tmpfs(Comun(), "64k");
    // GTEST_SKIP ends the whole test, including the remaining pass of the loop.
    if (!tmpfs.Montado())
      GTEST_SKIP() << "SKIPPED: mounting a tmpfs is not allowed here; AFlushToAFullFileSystemKeepsThePreviousFile "
                      "and AFlushToAReadOnlyFolderKeepsThePreviousFile cover these faults";
    ComprobarQueElArchivoQueda([&] {
      if (!lleno) {
        ASSERT_TRUE(tmpfs.SoloLectura());
      }
    });
  }
}

// Two writer processes run at once, each doing 100 rounds. Afterwards the main file and ".~001~"
// must both parse, and values "Valor 0" to "Valor 19" must all be equal and start with "A-99 " or
// "B-99 ", so one writer's final round is there whole.
TEST_F(XmlRegistry, TwoProcessesWritingAtOnceLeaveOneWritersWholeContent) {
  constexpr int Rondas = 100;
  const QString salida = Usuario() + QStringLiteral("/escritor %1.txt");
  QDir().mkpath(Usuario());
  const auto escritor = [&](const QString& AId) {
    ProcessHandle proceso = 0;
    return EjecutarProceso(
        {QStringLiteral(QOV_ESCRITOR_AJUSTES), {AId, QString::number(Rondas)}, {}, salida.arg(AId), true}, proceso);
  };
  int codigoB = -1;
  // B runs on a second thread while A runs on this one, so both processes overlap.
  std::thread otro([&] { codigoB = escritor(QStringLiteral("B")); });
  const int codigoA = escritor(QStringLiteral("A"));
  otro.join();
  EXPECT_EQ(codigoA, 0) << Leer(salida.arg(QStringLiteral("A"))).constData();
  EXPECT_EQ(codigoB, 0) << Leer(salida.arg(QStringLiteral("B"))).constData();

  for (const QString& archivo : {ArchivoComun(), Comun() + QStringLiteral("/Tarvolin/ProgramData.~001~")}) {
    TXmlElement raiz(QStringLiteral("ProgramData"));
    EXPECT_NO_THROW(ParseXml(Leer(archivo), raiz)) << archivo.toStdString();
  }
  TxmlRegistry registro;
  ASSERT_TRUE(registro.OpenKey(QStringLiteral("\\Software\\Prueba"), false));
  const QString ultimo = registro.ReadString(QStringLiteral("Valor 0"));
  EXPECT_TRUE(ultimo.startsWith(QStringLiteral("A-99 ")) || ultimo.startsWith(QStringLiteral("B-99 ")));
  // This starts at 1 because "Valor 0" gave the reference value.
  for (int i = 1; i < 20; ++i) EXPECT_EQ(registro.ReadString(QStringLiteral("Valor %1").arg(i)), ultimo);
}

// A lone byte 0xF1 sits among UTF-8 text. It is read back as "ñ" while the valid "\xc3\xad" stays
// "í", and the original bytes are kept once before the rewrite.
TEST_F(XmlRegistry, AFileWithBytesThatAreNotUtf8IsReadWholeAndKeptBeforeItIsRewritten) {
  // A hand edit left one byte of an 8-bit code page among UTF-8 text.
  const QByteArray original =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ProgramData><LocalMachine><Software><Tarvolin><Prueba>"
      "<Primero>Compa\xf1"
      "\xc3\xad"
      "a</Primero><Segundo>Ñandú</Segundo></Prueba></Tarvolin></Software>"
      "</LocalMachine></ProgramData>\n";
  Escribir(ArchivoComun(), original);
  EXPECT_EQ(LeerValor(QStringLiteral("Primero")), QStringLiteral("Compañía"));
  EXPECT_EQ(LeerValor(QStringLiteral("Segundo")), QStringLiteral("Ñandú"));
  EscribirValor(QStringLiteral("Tercero"), QStringLiteral("nuevo"));
  EXPECT_EQ(LeerValor(QStringLiteral("Primero")), QStringLiteral("Compañía"));
  EXPECT_EQ(LeerValor(QStringLiteral("Tercero")), QStringLiteral("nuevo"));
  // The file as it was before the store rewrote it stays beside it.
  const QStringList copias = QDir(Comun() + QStringLiteral("/Tarvolin")).entryList({"*.danado*"}, QDir::Files);
  ASSERT_EQ(copias.size(), 1);
  EXPECT_EQ(Leer(Comun() + QStringLiteral("/Tarvolin/") + copias[0]), original);
}

// A truncated file gives up what it did hold ("leido"). Three rewrites leave exactly one kept
// copy, so the file is kept only before the first rewrite.
TEST_F(XmlRegistry, AFileThatDidNotLoadWholeIsKeptBeforeItIsRewritten) {
  const QByteArray cortado =
      "<?xml version=\"1.0\"?>\n<ProgramData><LocalMachine><Software><Tarvolin><Prueba><Valor>leido</Valor><Otro>a";
  Escribir(ArchivoComun(), cortado);
  EscribirValor(QStringLiteral("Nuevo"), QStringLiteral("x"));
  EscribirValor(QStringLiteral("Nuevo"), QStringLiteral("y"));
  EscribirValor(QStringLiteral("Nuevo"), QStringLiteral("z"));
  EXPECT_EQ(LeerValor(QStringLiteral("Valor")), QStringLiteral("leido"));
  const QString carpeta = Comun() + QStringLiteral("/Tarvolin/");
  const QStringList copias = QDir(carpeta).entryList({"*.danado*"}, QDir::Files);
  ASSERT_EQ(copias.size(), 1);
  EXPECT_EQ(Leer(carpeta + copias[0]), cortado);

  // So is a file that begins with text before its history copy takes its place.
  EscribirValor(QStringLiteral("Valor"), QStringLiteral("bueno"));
  // Text where XML should begin makes the store take its value from the history copy, and this
  // damaged file is kept too, giving a second copy.
  Escribir(ArchivoComun(), "no es XML");
  EXPECT_EQ(LeerValor(QStringLiteral("Valor")), QStringLiteral("bueno"));
  EXPECT_EQ(QDir(carpeta).entryList({"*.danado*"}, QDir::Files).size(), 2);
}

// Over-long names are refused when written, so they can never reach a file that later fails to
// load. A key segment is checked only when a value is written under it, not at OpenKey.
TEST_F(XmlRegistry, ANameTooLongToBeReadBackIsRefusedWhenWritten) {
  EscribirValor(QStringLiteral("Valor"), QStringLiteral("guardado"));
  const QString largo(5000, QLatin1Char('n'));
  const QString limite(4096, QLatin1Char('n'));
  {
    TxmlRegistry registro;
    registro.OpenKey(Ramo, true);
    EXPECT_THROW(registro.WriteString(largo, QStringLiteral("x")), EXmlError);
    // 4096 characters is accepted, and that value is read back at 643.
    registro.WriteString(limite, QStringLiteral("al limite"));
    registro.OpenKey(Ramo + QStringLiteral("\\") + largo, true);
    EXPECT_THROW(registro.WriteInteger(QStringLiteral("Valor"), 1), EXmlError);
    registro.CloseKey();
  }
  // The refused writes do not disturb the value stored earlier.
  EXPECT_EQ(LeerValor(QStringLiteral("Valor")), QStringLiteral("guardado"));
  EXPECT_EQ(LeerValor(limite), QStringLiteral("al limite"));
}

// 300,000 nested levels make the main file count as damaged, so the value comes from the history
// copy made by EscribirValor at 647.
TEST_F(XmlRegistry, ADeeplyNestedFileIsTreatedAsDamaged) {
  EscribirValor(QStringLiteral("Valor"), QStringLiteral("de la copia"));
  constexpr int Niveles = 300000;
  QByteArray profundo = "<?xml version=\"1.0\"?><ProgramData>";
  for (int i = 0; i < Niveles; ++i) profundo += "<a>";
  for (int i = 0; i < Niveles; ++i) profundo += "</a>";
  profundo += "</ProgramData>";
  Escribir(ArchivoComun(), profundo);
  EXPECT_EQ(LeerValor(QStringLiteral("Valor")), QStringLiteral("de la copia"));

  // A key path as deep is refused when written.
  QString ruta = Ramo;
  // Ramo plus 2000 segments is deep enough that the write at 661 raises EXmlError.
  for (int i = 0; i < 2000; ++i) ruta += QStringLiteral("\\k");
  TxmlRegistry registro;
  registro.OpenKey(ruta, true);
  EXPECT_THROW(registro.WriteString(QStringLiteral("Valor"), QStringLiteral("x")), EXmlError);
}

// A chain one million elements deep must be destroyed without the stack overflow that recursive
// destruction would cause; the test passes simply by finishing.
TEST(XmlElement, ADeepTreeIsFreedWithoutRecursion) {
  auto raiz = std::make_unique<TXmlElement>(QStringLiteral("raiz"));
  TXmlElement* hoja = raiz.get();
  // AddChild returns a reference to the new child, so each step goes one level deeper.
  for (int i = 0; i < 1000000; ++i) hoja = &hoja->AddChild(QStringLiteral("a"));
  raiz.reset();
  SUCCEED();
}

// The lock file sits in the same folder as the settings file. Constructing a store already takes
// the lock, so a symbolic link planted at the lock's name makes the constructor raise EFileError
// with the reason.
TEST_F(XmlRegistry, TheLockLivesBesideTheFileAndALockThatCannotBeTakenSaysWhy) {
  const QString carpeta = Comun() + QStringLiteral("/Tarvolin");
  EscribirValor(QStringLiteral("Valor"), QStringLiteral("antes"));
  const QString bloqueo = TXmlFileStorage::LockFileName(ArchivoComun());
  EXPECT_EQ(QFileInfo(bloqueo).absolutePath(), carpeta);
  // A dangling link planted where the lock file goes.
  ASSERT_TRUE(QFile::link(carpeta + QStringLiteral("/no existe"), bloqueo));
  try {
    TxmlRegistry registro;
    FAIL() << "loaded without the lock";
  } catch (const EFileError& e) {
    EXPECT_EQ(e.Message(),
              QStringLiteral("No se puede bloquear el archivo \"%1\": es un enlace simbólico").arg(bloqueo));
  }
  // The link's target is never created, so the lock was not opened through the link.
  EXPECT_FALSE(QFile::exists(carpeta + QStringLiteral("/no existe")));
}

// The temporary file and the newest history copy are each replaced in turn by a link to another
// file. A flush must leave that file untouched and still store the new value.
TEST_F(XmlRegistry, TemporaryAndHistoryFilesAreNeverWrittenThroughALink) {
  EscribirValor(QStringLiteral("Valor"), QStringLiteral("uno"));
  const QString carpeta = Comun() + QStringLiteral("/Tarvolin/");
  const QString victima = Usuario() + QStringLiteral("/victima");
  Escribir(victima, "intacta");
  for (const QString& nombre : {QStringLiteral("ProgramData.xml.tmp"), QStringLiteral("ProgramData.~001~")}) {
    SCOPED_TRACE(nombre.toStdString());
    QFile::remove(carpeta + nombre);
    ASSERT_TRUE(QFile::link(victima, carpeta + nombre));
    EscribirValor(QStringLiteral("Valor"), QStringLiteral("dos"));
    EXPECT_EQ(Leer(victima), "intacta");
    EXPECT_EQ(LeerValor(QStringLiteral("Valor")), QStringLiteral("dos"));
    // Writing "uno" back makes the next pass's "dos" a real change again.
    EscribirValor(QStringLiteral("Valor"), QStringLiteral("uno"));
  }
}

TEST_F(XmlRegistry, FoldersTheStoreMakesAreNeverWorldWritable) {
  // With umask 0, only the modes the store itself chooses decide the bits, so any world-write bit
  // would show.
  const mode_t anterior = umask(0);
  EscribirValor(QStringLiteral("Valor"), QStringLiteral("x"));
  umask(anterior);
  for (const QString& carpeta : {Comun(), Comun() + QStringLiteral("/Tarvolin")}) {
    struct stat datos {};
    ASSERT_EQ(stat(QFile::encodeName(carpeta).constData(), &datos), 0);
    EXPECT_EQ(datos.st_mode & S_IWOTH, 0u) << carpeta.toStdString();
  }
}

// The newest history copy is either a link to a file the store must not copy or a FIFO, which
// would block a reader with no writer. The repair skips it and uses ".~002~", and no regular file
// in the folder ends up holding the secret text.
TEST_F(XmlRegistry, ARepairReadsNoHistoryCopyThroughALinkAndTheStoreWritesFilesForTheOwnerAlone) {
  const QString carpeta = Comun() + QStringLiteral("/Tarvolin/");
  const QString secreto = Usuario() + QStringLiteral("/secreto");
  Escribir(secreto, Documento("secreto"));
  QFile::setPermissions(secreto, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  const mode_t anterior = umask(0);
  for (const bool fifo : {false, true}) {
    SCOPED_TRACE(fifo ? "newest copy a FIFO" : "newest copy a link");
    // QDir::System also lists the FIFO from the previous pass so that it is removed.
    for (const QString& nombre : QDir(carpeta).entryList(QDir::Files | QDir::System)) QFile::remove(carpeta + nombre);
    Escribir(ArchivoComun(), "no es XML");
    chmod(QFile::encodeName(ArchivoComun()).constData(), 0600);
    const QString copia1 = carpeta + QStringLiteral("ProgramData.~001~");
    if (fifo)
      ASSERT_EQ(mkfifo(QFile::encodeName(copia1).constData(), 0600), 0);
    else
      ASSERT_TRUE(QFile::link(secreto, copia1));
    Escribir(carpeta + QStringLiteral("ProgramData.~002~"), Documento("de la copia 2"));
    EXPECT_EQ(LeerValor(QStringLiteral("Valor")), QStringLiteral("de la copia 2"));
    for (const QString& nombre : QDir(carpeta).entryList(QDir::Files | QDir::NoSymLinks))
      EXPECT_FALSE(Leer(carpeta + nombre).contains("secreto")) << nombre.toStdString();
    // The repaired file keeps the 0600 mode set at 726.
    EXPECT_EQ(Modo(ArchivoComun()), 0600u);
  }
  EscribirValor(QStringLiteral("Valor"), QStringLiteral("nuevo"));
  // With umask 0, the new main file and its history copy are still 0600, so these modes come from
  // the store, not the umask.
  for (const QString& nombre : {QStringLiteral("ProgramData.xml"), QStringLiteral("ProgramData.~001~")})
    EXPECT_EQ(Modo(carpeta + nombre), 0600u) << nombre.toStdString();
  // A file that was open to more keeps what it allowed.
  chmod(QFile::encodeName(ArchivoComun()).constData(), 0644);
  EscribirValor(QStringLiteral("Valor"), QStringLiteral("otro"));
  umask(anterior);
  EXPECT_EQ(Modo(ArchivoComun()), 0644u);
}

// The store is loaded before another store adds "Dos", yet after Update both values are in the
// file, so the change is applied to the file as it is on disk. Each failure case must raise
// EFileError whose message holds the system's reason and must leave the file's bytes unchanged.
TEST_F(XmlRegistry, AnUpdateAppliesItsChangeToTheFileAsItIsNowOrRaisesWhyItDidNotReachIt) {
  EscribirValor(QStringLiteral("Uno"), QStringLiteral("1"));
  TxmlRegistry registro;
  EscribirValor(QStringLiteral("Dos"), QStringLiteral("2"));  // after this store loaded
  registro.Update([&] {
    registro.OpenKey(Ramo, true);
    registro.WriteString(QStringLiteral("Tres"), QStringLiteral("3"));
  });
  for (const char* nombre : {"Uno", "Dos"}) EXPECT_FALSE(LeerValor(QLatin1String(nombre)).isEmpty()) << nombre;
  EXPECT_EQ(LeerValor(QStringLiteral("Tres")), QStringLiteral("3"));

  const QString carpeta = Comun() + QStringLiteral("/Tarvolin");
  const struct {
    const char* caso;
    std::function<void()> falla;
    const char* razon;
  } casos[] = {
      {"file is a folder",
       [&] {
         QFile::remove(ArchivoComun());
         QDir().mkpath(ArchivoComun());
       },
       "Is a directory"},
      {"folder cannot take a file",
       [&] { QFile::setPermissions(carpeta, QFileDevice::ReadOwner | QFileDevice::ExeOwner); },
       "Permission denied|Operation not permitted"},
      {"read-only file",
       [&] { QFile::setPermissions(ArchivoComun(), QFileDevice::ReadOwner | QFileDevice::ReadGroup); },
       "Permission denied"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    EscribirValor(QStringLiteral("Valor"), QStringLiteral("antes"));
    const QByteArray antes = Leer(ArchivoComun());
    std::unique_ptr<Inmutable> fija;
    // Root ignores permission bits, so this case marks the folder immutable instead.
    if (geteuid() == 0 && std::string(caso.caso) == "folder cannot take a file")
      fija = std::make_unique<Inmutable>(carpeta);  // permissions do not stop root
    else
      caso.falla();
    TxmlRegistry otro;
    try {
      otro.Update([&] {
        otro.OpenKey(Ramo, true);
        otro.WriteString(QStringLiteral("Valor"), QStringLiteral("después"));
      });
      ADD_FAILURE() << "no error";
    } catch (const EFileError& e) {
      // The alternatives in the pattern cover EACCES and EPERM, since an immutable folder reports
      // the latter.
      EXPECT_TRUE(e.Message().contains(QRegularExpression(QLatin1String(caso.razon)))) << e.Message().toStdString();
    }
    fija.reset();
    // Folder rights are restored before the file is read or removed.
    QFile::setPermissions(carpeta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The folder case left a directory where the file goes; removing it lets the next case's
    // EscribirValor create the file again.
    if (QFileInfo(ArchivoComun()).isDir()) {
      QDir(ArchivoComun()).removeRecursively();
    } else {
      EXPECT_EQ(Leer(ArchivoComun()), antes);
      QFile::setPermissions(ArchivoComun(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
  }
}
