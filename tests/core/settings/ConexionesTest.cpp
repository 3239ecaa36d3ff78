/*
 * Tests for TqovConexiones, the list of connection profiles kept in the settings XML file that
 * CarpetasAjustes sets up. They cover Add's checks and warnings, the current profile and its
 * getters, DataBasePath in both syntaxes, the element names written on Save, how Load reads them
 * back, repair from the file's numbered history copies, and saves from separate processes at once.
 * Several tests call Nombres before changing an instance, so that the stored profiles are read
 * before it adds or deletes. Warnings from Add go to MostrarAdvertenciaConexiones, and notices
 * about the file go to MostrarAvisoAjustes; tests route both into lists.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "core/settings/ConexionesQov.h"
#include "core/settings/XmlRegistryQov.h"
#include "fixtures/CarpetasAjustes.h"
#include "fixtures/ImprimirQt.h"
#include "platform/rtl/Exception.h"

namespace {

// The message that every getter's Exception carries when no profile is current.
const QString SinConexion = QStringLiteral("No esta asignada una conexión.");

// The warnings shown while the test runs are kept in Advertencias.
class Conexiones : public CarpetasAjustes {
 protected:
  // Routes each warning into Advertencias. The hook is cleared in TearDown so it never points at a
  // fixture that no longer exists.
  void SetUp() override {
    CarpetasAjustes::SetUp();
    MostrarAdvertenciaConexiones = [this](const QString& AMensaje) { Advertencias << AMensaje; };
  }
  void TearDown() override {
    MostrarAdvertenciaConexiones = nullptr;
    CarpetasAjustes::TearDown();
  }

  QStringList Advertencias;
};

// The message of the Exception that AAccion raises; empty when it raises none.
QString MensajeDe(const std::function<void()>& AAccion) {
  // Only Exception is caught; anything else escapes and fails the test.
  try {
    AAccion();
  } catch (const Exception& e) {
    return e.Message();
  }
  return {};
}

// Returns the names in the order GetNames fills them.
QStringList Nombres(TqovConexiones& AConexiones) {
  QStringList nombres;
  AConexiones.GetNames(nombres);
  return nombres;
}

}  // namespace

// The checks run in order: blank or duplicate name, blank server for a remote profile, blank
// folder. Each refusal warns once. Only-blank strings count as empty, the duplicate test ignores
// case ("local" against "Local"), a local profile needs no server, and the unknown access type 5
// is accepted.
TEST_F(Conexiones, AddChecksNameServerAndFolderInThatOrderAndWarnsOnce) {
  const QString nombreInvalido = QStringLiteral("El nombre de la conexión no es válido.");
  const QString servidorInvalido = QStringLiteral("El nombre del servidor no es válido.");
  const QString directorioInvalido = QStringLiteral("El directorio de datos de la conexión no es válido.");
  const struct {
    QString nombre;
    TTipoAcceso tipo;
    QString servidor;
    QString directorio;
    QString advertencia;  // empty: accepted
  } casos[] = {
      {"   ", taRemoto, "", "", nombreInvalido},
      {"local", taLocal, "", "/datos/", nombreInvalido},  // "Local" exists
      {"Remota", taRemoto, "  ", "", servidorInvalido},
      {"Remota", taRemoto, "srv", " ", directorioInvalido},
      {"Otra local", taLocal, "", "/datos/", ""},
      {"Tipo 5", static_cast<TTipoAcceso>(5), "", "/datos/", ""},
      {"Remota", taRemoto, "srv", "/datos/", ""},
  };
  TqovConexiones conexiones;
  ASSERT_TRUE(conexiones.Add(QStringLiteral("Local"), taLocal, {}, prTCP, QStringLiteral("/datos/")));
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre.toStdString());
    Advertencias.clear();
    EXPECT_EQ(conexiones.Add(caso.nombre, caso.tipo, caso.servidor, prTCP, caso.directorio),
              caso.advertencia.isEmpty());
    EXPECT_EQ(Advertencias, caso.advertencia.isEmpty() ? QStringList() : QStringList({caso.advertencia}));
  }
}

TEST_F(Conexiones, ALocalProfileKeepsNoServerAndAnUnknownAccessKeepsBoth) {
  TqovConexiones conexiones;
  // A local profile is given a server and prSPX. The checks below expect both to read back as an
  // empty server and prTCP.
  ASSERT_TRUE(conexiones.Add(QStringLiteral("Local"), taLocal, QStringLiteral("srv"), prSPX, QStringLiteral("/l/")));
  ASSERT_TRUE(
      conexiones.Add(QStringLiteral("Remota"), taRemoto, QStringLiteral("srv/3050"), prNetBeui, QStringLiteral("/r/")));
  ASSERT_TRUE(conexiones.Add(QStringLiteral("Tipo 5"), static_cast<TTipoAcceso>(5), QStringLiteral("otro"), prSPX,
                             QStringLiteral("/5/")));
  const struct {
    QString nombre;
    TTipoAcceso tipo;
    QString servidor;
    TProtocolo protocolo;
  } casos[] = {
      {"local", taLocal, "", prTCP},
      {"REMOTA", taRemoto, "srv:3050", prNetBeui},
      {"Tipo 5", static_cast<TTipoAcceso>(5), "otro", prSPX},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre.toStdString());
    conexiones.SetConexionActual(caso.nombre);
    EXPECT_EQ(conexiones.ConexionActual(), caso.nombre);
    EXPECT_EQ(conexiones.TipoAcceso(), caso.tipo);
    EXPECT_EQ(conexiones.ServerName(), caso.servidor);
    EXPECT_EQ(conexiones.Protocolo(), caso.protocolo);
  }
}

TEST_F(Conexiones, SavedProfilesComeBackAsTheyWereNamed) {
  {
    TqovConexiones conexiones;
    conexiones.Add(QStringLiteral("Mi empresa"), taLocal, {}, prTCP, QStringLiteral("/srv/Tarvolin datos/"));
    conexiones.Add(QStringLiteral(" Espacios "), taRemoto, QStringLiteral("srv/3050"), prNetBeui,
                   QStringLiteral("/e/"));
    conexiones.Add(QStringLiteral("Conexión_año"), taRemoto, QStringLiteral("host"), prTCP, QStringLiteral("/c/"));
    conexiones.Add(QStringLiteral("2019"), taLocal, {}, prTCP, QStringLiteral("/2019/"));
    conexiones.Add(QStringLiteral("Tipo 5"), static_cast<TTipoAcceso>(5), QStringLiteral("s"), prSPX,
                   QStringLiteral("/5/"));
    // Saved without loading first, into a folder with no file yet.
    conexiones.Save();
  }
  // A blank in the name becomes "_" in the element name. taLocal is written as 1 and prTCP as 0,
  // and a local profile has an empty server element.
  EXPECT_TRUE(Leer(ArchivoComun())
                  .contains("          <Mi_empresa>\n"
                            "            <Tipo_de_acceso>1</Tipo_de_acceso>\n"
                            "            <Nombre_del_servidor/>\n"
                            "            <Protocolo>0</Protocolo>\n"
                            "            <Directorio_de_datos>/srv/Tarvolin datos/</Directorio_de_datos>\n"
                            "          </Mi_empresa>\n"));

  TqovConexiones conexiones;
  // Names come back in the order they were added, and " Espacios " comes back trimmed.
  EXPECT_EQ(Nombres(conexiones), QStringList({"Mi empresa", "Espacios", "Conexión_año", "2019", "Tipo 5"}));
  conexiones.SetConexionActual(QStringLiteral("espacios"));
  EXPECT_EQ(conexiones.ServerName(), QStringLiteral("srv:3050"));
  EXPECT_EQ(conexiones.Protocolo(), prNetBeui);
  EXPECT_EQ(conexiones.DirDatos(), QStringLiteral("/e/"));
  conexiones.SetConexionActual(QStringLiteral("Tipo 5"));
  EXPECT_EQ(conexiones.TipoAcceso(), static_cast<TTipoAcceso>(5));
  EXPECT_EQ(conexiones.ServerName(), QStringLiteral("s"));
  EXPECT_EQ(conexiones.Protocolo(), prSPX);

  // Saved again, the server keeps its "/"; the list read once is not read again.
  conexiones.Delete(QStringLiteral("2019"));
  conexiones.Save();
  // The file keeps the "/" in "srv/3050". Only the getter shows ":".
  EXPECT_TRUE(Leer(ArchivoComun()).contains("<Nombre_del_servidor>srv/3050</Nombre_del_servidor>"));
  EXPECT_FALSE(Leer(ArchivoComun()).contains("_2019_"));
  // Another instance's save adds "Ajena" to the file, but the first instance's list does not show
  // it.
  TqovConexiones otra;
  otra.Add(QStringLiteral("Ajena"), taLocal, {}, prTCP, QStringLiteral("/a/"));
  otra.Save();
  EXPECT_EQ(Nombres(conexiones), QStringList({"Mi empresa", "Espacios", "Conexión_año", "Tipo 5"}));
}

TEST_F(Conexiones, LoadLeavesOutStoredProfilesThatCannotBeReadOrFailTheChecksWithoutWarning) {
  // Besides "Buena", the file holds an entry that differs only by case, an entry with no server,
  // an entry with no folder, and entries whose protocol or access type is not a number.
  Escribir(ArchivoComun(),
           "<ProgramData><LocalMachine><Software><Tarvolin><Conexiones>"
           "<Buena><Tipo_de_acceso>0</Tipo_de_acceso><Nombre_del_servidor>srv</Nombre_del_servidor>"
           "<Directorio_de_datos>/b/</Directorio_de_datos></Buena>"
           "<BUENA><Tipo_de_acceso>1</Tipo_de_acceso><Directorio_de_datos>/B/</Directorio_de_datos></BUENA>"
           "<Sin_servidor><Directorio_de_datos>/s/</Directorio_de_datos></Sin_servidor>"
           "<Sin_directorio><Tipo_de_acceso>1</Tipo_de_acceso></Sin_directorio>"
           "<Protocolo_malo><Tipo_de_acceso>1</Tipo_de_acceso><Protocolo>TCP</Protocolo>"
           "<Directorio_de_datos>/p/</Directorio_de_datos></Protocolo_malo>"
           "<Tipo_malo><Tipo_de_acceso>local</Tipo_de_acceso><Directorio_de_datos>/t/</Directorio_de_datos></Tipo_malo>"
           "</Conexiones></Tarvolin></Software></LocalMachine></ProgramData>");
  TqovConexiones conexiones;
  EXPECT_EQ(Nombres(conexiones), QStringList({"Buena"}));
  // Entries dropped on load raise no warning.
  EXPECT_EQ(Advertencias, QStringList());
  // Checks after the load warn again.
  EXPECT_FALSE(conexiones.Add(QStringLiteral("buena"), taLocal, {}, prTCP, QStringLiteral("/x/")));
  EXPECT_EQ(Advertencias.size(), 1);
}

TEST_F(Conexiones, TheCurrentProfileFollowsSelectionDeletionAndReload) {
  TqovConexiones conexiones;
  for (const QString& nombre : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})
    conexiones.Add(nombre, taLocal, {}, prTCP, QStringLiteral("/") + nombre + QStringLiteral("/"));
  // Adding profiles does not select one, so DirDatos raises SinConexion.
  EXPECT_EQ(MensajeDe([&] { conexiones.DirDatos(); }), SinConexion);

  conexiones.SetConexionActual(QStringLiteral("b"));
  // Deleting another profile or an unknown name leaves "b" current. Both selection and delete
  // ignore case.
  conexiones.Delete(QStringLiteral("a"));
  conexiones.Delete(QStringLiteral("no existe"));
  EXPECT_EQ(conexiones.DirDatos(), QStringLiteral("/B/"));

  EXPECT_EQ(MensajeDe([&] { conexiones.SetConexionActual(QStringLiteral("Nada")); }),
            QStringLiteral("Error al seleccionar conexión. Nada no existe."));
  // A failed selection keeps the previous name but leaves no profile current, so every getter
  // below raises.
  EXPECT_EQ(conexiones.ConexionActual(), QStringLiteral("b"));
  for (const auto& getter : std::initializer_list<std::function<void()>>{
           [&] { conexiones.TipoAcceso(); }, [&] { conexiones.ServerName(); }, [&] { conexiones.Protocolo(); },
           [&] { conexiones.DirDatos(); }, [&] { conexiones.DataBasePath(); }})
    EXPECT_EQ(MensajeDe(getter), SinConexion);

  conexiones.SetConexionActual(QStringLiteral("C"));
  // Deleting the current profile clears it.
  conexiones.Delete(QStringLiteral("c"));
  EXPECT_EQ(MensajeDe([&] { conexiones.DirDatos(); }), SinConexion);

  conexiones.SetConexionActual(QStringLiteral("B"));
  // Load also clears the current profile.
  conexiones.Load();
  EXPECT_EQ(MensajeDe([&] { conexiones.DirDatos(); }), SinConexion);
}

TEST_F(Conexiones, DataBasePathInTheLegacyAndTheCurrentSyntax) {
  const struct {
    bool legado;
    TTipoAcceso tipo;
    TProtocolo protocolo;
    QString ruta;
  } casos[] = {
      {true, taLocal, prTCP, "localhost:/datos/"},
      {true, taRemoto, prNetBeui, "\\\\srv/3050\\/datos/"},
      {true, taRemoto, prTCP, "srv/3050:/datos/"},
      {true, taRemoto, prSPX, "srv/3050:/datos/"},
      {false, taLocal, prTCP, "inet://localhost//datos/"},
      {false, taRemoto, prTCP, "inet://srv:3050//datos/"},
      {false, taRemoto, prNetBeui, "inet://srv:3050//datos/"},
  };
  for (const auto& caso : casos) {
    TqovConexiones conexiones;
    conexiones.UsarSintaxisLegacy = caso.legado;
    conexiones.Add(QStringLiteral("P"), caso.tipo, QStringLiteral("srv/3050"), caso.protocolo,
                   QStringLiteral("/datos/"));
    conexiones.SetConexionActual(QStringLiteral("P"));
    EXPECT_EQ(conexiones.DataBasePath(), caso.ruta);
  }
}

TEST_F(Conexiones, ASaveThatDoesNotReachTheFileRaisesAndKeepsItsChangesForTheNextSave) {
  TqovConexiones conexiones;
  conexiones.Add(QStringLiteral("A"), taLocal, {}, prTCP, QStringLiteral("/a/"));
  conexiones.Save();
  const QByteArray antes = Leer(ArchivoComun());
  // Read-only permissions make the next save fail to reach the file.
  QFile::setPermissions(ArchivoComun(), QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
  conexiones.Delete(QStringLiteral("A"));
  conexiones.Add(QStringLiteral("B"), taLocal, {}, prTCP, QStringLiteral("/b/"));
  // The save raises EFileError, and the file keeps its earlier bytes.
  EXPECT_THROW(conexiones.Save(), EFileError);
  EXPECT_EQ(Leer(ArchivoComun()), antes);
  QFile::setPermissions(ArchivoComun(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  // The delete and add from before the failure are still pending, so this save writes them and
  // only "B" remains.
  conexiones.Save();
  TqovConexiones leidas;
  EXPECT_EQ(Nombres(leidas), QStringList{"B"});
}

TEST_F(Conexiones, SavingTheListWritesTheFileOnce) {
  TqovConexiones conexiones;
  // 1000 profiles saved in one call. The history check below shows the file was written only once.
  for (int i = 0; i < 1000; ++i)
    conexiones.Add(QStringLiteral("Perfil %1").arg(i), taLocal, {}, prTCP, QStringLiteral("/datos %1/").arg(i));
  conexiones.Save();
  // Every write of the file moves its history copy on: a second write would have left ".~002~".
  const QString base = Comun() + QStringLiteral("/Tarvolin/ProgramData");
  EXPECT_TRUE(QFile::exists(base + QStringLiteral(".~001~")));
  EXPECT_FALSE(QFile::exists(base + QStringLiteral(".~002~")));
  TqovConexiones leidas;
  const QStringList nombres = Nombres(leidas);
  ASSERT_EQ(nombres.size(), 1000);
  EXPECT_EQ(nombres.last(), QStringLiteral("Perfil 999"));
  leidas.SetConexionActual(QStringLiteral("Perfil 500"));
  EXPECT_EQ(leidas.DirDatos(), QStringLiteral("/datos 500/"));
}

TEST_F(Conexiones, EveryNameComesBackExactlyThroughAnyNumberOfSaves) {
  const QStringList nombres = {"Compañía",  "Sucursal Perú", "Éxito",     "Oficina_1",  "2019 Sur", "1ª Sucursal",
                               "a x0041 b", "Ñandú_x00F1_",  "Año 2000_", "-guion",     ".punto",   "dos:puntos",
                               "a::b",      "Tab\tuno",      "Emoji 😀",   "con\\barra", "x0041"};
  for (const QString& nombre : nombres) {
    TqovConexiones conexiones;
    // Lists before adding, so each pass saves its name next to the earlier passes' names. The last
    // read expects all 17, in order.
    Nombres(conexiones);
    ASSERT_TRUE(conexiones.Add(nombre, taLocal, {}, prTCP, QStringLiteral("/") + nombre + QStringLiteral("/")))
        << nombre.toStdString();
    conexiones.Save();
  }
  TqovConexiones conexiones;
  EXPECT_EQ(Nombres(conexiones), nombres);
  for (const QString& nombre : nombres) {
    conexiones.SetConexionActual(nombre);
    EXPECT_EQ(conexiones.DirDatos(), QStringLiteral("/") + nombre + QStringLiteral("/"));
  }
  const QByteArray archivo = Leer(ArchivoComun());
  // Samples of the stored form: "2019 Sur" becomes "_2019_Sur_", ":" stays, and "a::b" becomes
  // "a__b" with a Nombre attribute holding the exact name. A backslash becomes "_", and a tab is
  // kept in the attribute as "&#9;".
  for (const char* elemento : {"<_2019_Sur_>", "<dos:puntos>", "<a__b Nombre=\"a::b\">",
                               "<con_barra Nombre=\"con\\barra\">", "<Tab_uno Nombre=\"Tab&#9;uno\">"})
    EXPECT_TRUE(archivo.contains(elemento)) << elemento << "\n" << archivo.constData();
}

// The element names of the suite's settings store: the name with every blank and every character outside
// "-", ".", "0"-"9", ":", "A"-"Z", "_", "a"-"z" made "_", one for one, a name that starts with a digit
// wrapped in "_" by the key normaliser. Its programs list an element with every "_" as a blank.
TEST_F(Conexiones, KeysAreNamedAsTheSuiteNamesThemAndTheExactNameGoesBesideThem) {
  const struct {
    QString nombre;
    // The Nombre attribute appears only where the listed form, with each "_" shown as a blank,
    // differs from the name. "Oficina_1" lists as "Oficina 1" and gets one, while "Mi empresa"
    // does not.
    QByteArray elemento;  // as the suite writes it, with what goes beside it
    QString listado;      // as the suite's programs list it
  } casos[] = {
      {"Oficina_1", "<Oficina_1 Nombre=\"Oficina_1\">", "Oficina 1"},
      {"Compañía", "<Compa__a Nombre=\"Compañía\">", "Compa  a"},
      {"2019", "<_2019_>", "2019"},
      {"Mi empresa", "<Mi_empresa>", "Mi empresa"},
  };
  {
    TqovConexiones conexiones;
    for (const auto& caso : casos) conexiones.Add(caso.nombre, taLocal, {}, prTCP, QStringLiteral("/d/"));
    conexiones.Save();
  }
  const QByteArray archivo = Leer(ArchivoComun());
  QStringList listados;
  QStringList nombres;
  for (const auto& caso : casos) {
    EXPECT_TRUE(archivo.contains("          " + caso.elemento + "\n")) << archivo.constData();
    listados << caso.listado;
    nombres << caso.nombre;
  }
  TxmlRegistry suite;
  // Opens the connections key with the suite's own registry class. Its key names are the listed
  // forms, not the exact names.
  ASSERT_TRUE(suite.OpenKey(QStringLiteral("\\Software\\Tarvolin\\Conexiones"), false));
  QStringList claves;
  suite.GetKeyNames(claves);
  EXPECT_EQ(claves, listados);
  TqovConexiones conexiones;
  EXPECT_EQ(Nombres(conexiones), nombres);
}

TEST_F(Conexiones, ANameWhoseKeyWouldShareAnElementWithAListedOnesIsRefused) {
  TqovConexiones conexiones;
  ASSERT_TRUE(conexiones.Add(QStringLiteral("Oficina 1"), taLocal, {}, prTCP, QStringLiteral("/o/")));
  ASSERT_TRUE(conexiones.Add(QStringLiteral("Compañía"), taLocal, {}, prTCP, QStringLiteral("/c/")));
  // Each of these would take the element of "Oficina 1" or "Compañía": by trimming, by "_" for a
  // blank, by case, or by the element's listed form. Each is refused with one warning.
  for (const QString& nombre : {QStringLiteral(" Oficina 1"), QStringLiteral("oficina 1 "), QStringLiteral("Oficina_1"),
                                QStringLiteral("OFICINA_1"), QStringLiteral("COMPAÑÍA"), QStringLiteral("Compa  a")}) {
    SCOPED_TRACE(nombre.toStdString());
    Advertencias.clear();
    EXPECT_FALSE(conexiones.Add(nombre, taLocal, {}, prTCP, QStringLiteral("/x/")));
    EXPECT_EQ(Advertencias, QStringList{"El nombre de la conexión no es válido."});
  }
  // "Compania" uses only ASCII letters, so its element "Compania" differs from "Compa__a", and it
  // is accepted.
  EXPECT_TRUE(conexiones.Add(QStringLiteral("Compania"), taLocal, {}, prTCP, QStringLiteral("/u/")));
}

TEST_F(Conexiones, KeysNamedWithCodesByTheEarlierVersionReadBackExactlyAndTakeTheSuitesFormAtTheNextSave) {
  const auto perfil = [](const char* AElemento) {
    return QByteArray("<") + AElemento + "><Tipo_de_acceso>1</Tipo_de_acceso><Directorio_de_datos>/" + AElemento +
           "/</Directorio_de_datos></" + AElemento + ">";
  };
  // Elements that use _xHHHH_ codes next to plain ones. "_2019_" and "Mi_empresa" already have the
  // suite's form.
  Escribir(ArchivoComun(),
           "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ProgramData><LocalMachine><Software>"
           "<Tarvolin><Conexiones>" +
               perfil("Oficina_x005F_1") + perfil("Compa_x00F1__x00ED_a") + perfil("_2019_") +
               perfil("Dos_x003A_puntos") + perfil("a_x0041_b") + perfil("Mi_empresa") +
               "</Conexiones></Tarvolin></Software></LocalMachine></ProgramData>\n");
  // The names the coded elements must read back as. "a_x0041_b" is not decoded and only has its
  // "_" shown as blanks.
  const QStringList nombres = {"Oficina_1", "Compañía", "2019", "Dos:puntos", "a x0041 b", "Mi empresa"};
  TqovConexiones conexiones;
  EXPECT_EQ(Nombres(conexiones), nombres);
  conexiones.Add(QStringLiteral("Nueva"), taLocal, {}, prTCP, QStringLiteral("/n/"));
  conexiones.Save();

  const QByteArray archivo = Leer(ArchivoComun());
  // After one save, no coded element is left.
  for (const char* anterior : {"<Oficina_x005F_1>", "<Compa_x00F1__x00ED_a>", "<Dos_x003A_puntos>"})
    EXPECT_FALSE(archivo.contains(anterior)) << anterior << "\n" << archivo.constData();
  // Each element must appear after the one before it, so the profiles keep their order and "Nueva"
  // goes last.
  qsizetype posicion = 0;
  for (const char* elemento : {"<Oficina_1 Nombre=\"Oficina_1\">", "<Compa__a Nombre=\"Compañía\">", "<_2019_>",
                               "<Dos:puntos>", "<a_x0041_b>", "<Mi_empresa>", "<Nueva>"}) {
    const qsizetype siguiente = archivo.indexOf(elemento, posicion);
    EXPECT_GT(siguiente, posicion) << elemento << " in its place\n" << archivo.constData();
    posicion = std::max(posicion, siguiente);
  }
  TqovConexiones leidas;
  EXPECT_EQ(Nombres(leidas), nombres + QStringList{"Nueva"});
  leidas.SetConexionActual(QStringLiteral("Compañía"));
  // Only the element name changes; the folder value is kept as it was stored.
  EXPECT_EQ(leidas.DirDatos(), QStringLiteral("/Compa_x00F1__x00ED_a/"));
}

TEST_F(Conexiones, ASaveThatRaisesLeavesTheFileAndItsHistoryByteForByte) {
  for (const QString& nombre : {QStringLiteral("Base"), QStringLiteral("Otra")}) {
    TqovConexiones conexiones;
    Nombres(conexiones);
    conexiones.Add(nombre, taLocal, {}, prTCP, QStringLiteral("/d/"));
    conexiones.Save();
  }
  const QString carpeta = Comun() + QStringLiteral("/Tarvolin/");
  const QStringList archivos = QDir(carpeta).entryList(QDir::Files);
  // Two separate saves left the file and two history copies.
  ASSERT_EQ(archivos, QStringList({"ProgramData.xml", "ProgramData.~001~", "ProgramData.~002~"}));
  QList<QByteArray> antes;
  for (const QString& archivo : archivos) antes << Leer(carpeta + archivo);

  TqovConexiones conexiones;
  Nombres(conexiones);
  conexiones.Delete(QStringLiteral("Base"));
  conexiones.Add(QStringLiteral("Nueva"), taLocal, {}, prTCP, QStringLiteral("/n/"));
  // A 5000-character name makes the save raise EXmlError.
  const QString largo(5000, QLatin1Char('n'));
  conexiones.Add(largo, taLocal, {}, prTCP, QStringLiteral("/l/"));
  EXPECT_THROW(conexiones.Save(), EXmlError);
  // After the failed save, the same three files exist with the same bytes, so no history copy
  // moved.
  EXPECT_EQ(QDir(carpeta).entryList(QDir::Files), archivos);
  for (qsizetype i = 0; i < archivos.size(); ++i)
    EXPECT_EQ(Leer(carpeta + archivos[i]), antes[i]) << archivos[i].toStdString();

  // As the profile dialog does after the failure: the refused profile goes, and the rest is saved.
  conexiones.Delete(largo);
  conexiones.Save();
  TqovConexiones leidas;
  EXPECT_EQ(Nombres(leidas), QStringList({"Otra", "Nueva"}));
}

// What a save keeps when the settings file is replaced by something else, before the profiles are loaded or
// after, before the save: every profile, from the file's newest whole history copy, and the history copies
// themselves. Only a folder cannot be replaced: the profiles show from the copy, and the save fails.
TEST_F(Conexiones, AFileThatIsMissingEmptyOrNotARegularFileIsRepairedFromItsHistoryAndASaveKeepsEveryProfile) {
  const QString carpeta = Comun() + QStringLiteral("/Tarvolin/");
  const QByteArray archivo = QFile::encodeName(ArchivoComun());
  // A document type whose entity, 4000 bytes long, is used 100000 times, which would expand to
  // 400,000,000 bytes. It must be treated as damaged and kept beside the file.
  const QByteArray entidades = "<?xml version=\"1.0\"?><!DOCTYPE ProgramData [<!ENTITY e \"" + QByteArray(4000, 'e') +
                               "\">]><ProgramData>" + QByteArray("&e;").repeated(100000) + "</ProgramData>";
  const struct {
    const char* caso;
    std::function<void()> poner;
    // The kind checked through lstat: a FIFO and a dangling link are kept as themselves, the
    // entity document as a regular file, and a missing file, a zero-byte file or a folder leave
    // nothing.
    mode_t conservado;  // the kind of what stays beside the file as ".danado"; 0: nothing
  } casos[] = {
      {"FIFO", [&] { ASSERT_EQ(mkfifo(archivo.constData(), 0600), 0); }, S_IFIFO},
      {"missing", [] {}, 0},
      {"dangling link", [&] { ASSERT_TRUE(QFile::link(carpeta + QStringLiteral("no existe"), ArchivoComun())); },
       S_IFLNK},
      {"folder", [&] { ASSERT_TRUE(QDir().mkdir(ArchivoComun())); }, 0},
      {"zero bytes", [&] { Escribir(ArchivoComun(), {}); }, 0},
      {"document type with entities", [&] { Escribir(ArchivoComun(), entidades); }, S_IFREG},
  };
  const QStringList perfiles = {"Perfil A", "Perfil B", "Perfil C"};
  for (const auto& caso : casos) {
    // Each case is planted either before the first read or after it and before the save.
    for (const bool antesDeCargar : {true, false}) {
      SCOPED_TRACE(std::string(caso.caso) + (antesDeCargar ? ", before the load" : ", before the save"));
      QDir(Comun()).removeRecursively();
      // Two saves, one with "Perfil A" and one with B and C, leave "~001~" and "~002~" holding the
      // earlier states.
      for (const QStringList& guardar : {perfiles.mid(0, 1), perfiles.mid(1)}) {
        TqovConexiones conexiones;
        Nombres(conexiones);
        for (const QString& nombre : guardar) conexiones.Add(nombre, taLocal, {}, prTCP, QStringLiteral("/d/"));
        conexiones.Save();
      }
      const QByteArray copia1 = Leer(carpeta + QStringLiteral("ProgramData.~001~"));
      const QByteArray copia2 = Leer(carpeta + QStringLiteral("ProgramData.~002~"));
      QStringList avisos;
      MostrarAvisoAjustes = [&](const QString& AMensaje) { avisos << AMensaje; };
      const auto poner = [&] {
        // Removes the saved file first, so each case plants into an empty slot.
        QFile::remove(ArchivoComun());
        caso.poner();
      };
      TqovConexiones conexiones;
      if (antesDeCargar) poner();
      // Whether the damage comes before or after the load, the list shows all three profiles from
      // the history.
      EXPECT_EQ(Nombres(conexiones), perfiles);
      if (!antesDeCargar) poner();
      conexiones.Add(QStringLiteral("Perfil D"), taLocal, {}, prTCP, QStringLiteral("/d/"));
      const bool carpetaEnSuLugar = std::string(caso.caso) == "folder";
      if (carpetaEnSuLugar) {
        // Only a folder cannot be replaced, so only that save raises EFileError.
        EXPECT_THROW(conexiones.Save(), EFileError);
      } else {
        EXPECT_NO_THROW(conexiones.Save());
      }
      TqovConexiones leidas;
      const QStringList leidos = Nombres(leidas);
      MostrarAvisoAjustes = nullptr;

      if (carpetaEnSuLugar) {
        EXPECT_EQ(leidos, perfiles);
        EXPECT_TRUE(QFileInfo(ArchivoComun()).isDir());
        EXPECT_EQ(Leer(carpeta + QStringLiteral("ProgramData.~001~")), copia1);
        EXPECT_EQ(Leer(carpeta + QStringLiteral("ProgramData.~002~")), copia2);
        ASSERT_FALSE(avisos.isEmpty());
        for (const QString& aviso : avisos)
          EXPECT_TRUE(aviso.contains(QStringLiteral("no fue posible repararlo"))) << aviso.toStdString();
        continue;
      }
      EXPECT_EQ(leidos, perfiles + QStringList{"Perfil D"});
      // Exactly one notice, saying the file was repaired from its copy.
      ASSERT_EQ(avisos.size(), 1);
      EXPECT_TRUE(avisos[0].contains(QStringLiteral("se reparó con su copia"))) << avisos[0].toStdString();
      // The file and both history copies each hold every profile, with blanks in element names as
      // "_".
      for (const char* nombre : {"ProgramData.xml", "ProgramData.~001~", "ProgramData.~002~"})
        for (const QString& perfil : perfiles)
          EXPECT_TRUE(Leer(carpeta + QLatin1String(nombre)).contains("<" + perfil.toUtf8().replace(' ', '_') + ">"))
              << nombre << " " << perfil.toStdString();
      // lstat does not follow links, so the check sees the kind of the ".danado" entry itself.
      struct stat danado {};
      const bool hay = lstat(QFile::encodeName(ArchivoComun() + QStringLiteral(".danado")).constData(), &danado) == 0;
      EXPECT_EQ(hay ? danado.st_mode & S_IFMT : 0, caso.conservado);
      if (caso.conservado == S_IFREG) {
        EXPECT_EQ(Leer(ArchivoComun() + QStringLiteral(".danado")), entidades);
      }
    }
  }
}

// Both processes load the profiles before either saves: the second to save finds the other's profile in
// the file, under the same element but for case.
TEST_F(Conexiones, OfTwoCaseVariantsSavedAtOnceFromTwoProcessesTheSecondIsRefusedAndNothingOfItIsWritten) {
  // Each pair takes the same element but for case, so the second save must find the first's
  // profile.
  const QStringList pares[] = {{"Compañía", "COMPAÑÍA"}, {"Oficina 1", "OFICINA 1"}};
  for (const QStringList& par : pares) {
    SCOPED_TRACE(par.join(QStringLiteral(" / ")).toStdString());
    QDir(Comun()).removeRecursively();
    std::vector<std::unique_ptr<QProcess>> procesos;
    for (const QString& nombre : par) {
      procesos.push_back(std::make_unique<QProcess>());
      // Each helper loads, prints "cargado", waits for a line on its input, then adds its name and
      // saves.
      procesos.back()->start(QStringLiteral(QOV_PERFIL_EN_CARRERA), {nombre});
    }
    // Both processes must have loaded before either is released, so neither sees the other's
    // profile at load time.
    for (auto& proceso : procesos) {
      while (!proceso->canReadLine()) ASSERT_TRUE(proceso->waitForReadyRead(-1));
      EXPECT_EQ(proceso->readLine(), "cargado\n");
    }
    for (auto& proceso : procesos) proceso->write("\n");
    QStringList guardados;
    for (size_t i = 0; i < procesos.size(); ++i) {
      ASSERT_TRUE(procesos[i]->waitForFinished(-1));
      if (procesos[i]->exitCode() == 0) {
        guardados << par[static_cast<qsizetype>(i)];
      } else {
        // The refused process exits with 3 and prints the warning on its error output.
        EXPECT_EQ(procesos[i]->exitCode(), 3);
        EXPECT_EQ(procesos[i]->readAllStandardError(), "El nombre de la conexión no es válido.\n");
      }
    }
    ASSERT_EQ(guardados.size(), 1);
    TqovConexiones conexiones;
    EXPECT_EQ(Nombres(conexiones), guardados);
    conexiones.SetConexionActual(guardados[0]);
    // The helper stores its folder as "/srv/<name>/".
    EXPECT_EQ(conexiones.DirDatos(), QStringLiteral("/srv/%1/").arg(guardados[0]));
  }
}

TEST_F(Conexiones, OperatorsSavingAtOnceFromSeparateProcessesKeepEveryProfile) {
  // 8 processes with 40 profiles each: all 320 distinct names must survive, so each save keeps
  // what the others wrote.
  constexpr int Procesos = 8;
  constexpr int Perfiles = 40;
  std::vector<std::unique_ptr<QProcess>> procesos;
  for (int i = 0; i < Procesos; ++i) {
    procesos.push_back(std::make_unique<QProcess>());
    procesos.back()->start(QStringLiteral(QOV_ALTA_PERFILES), {QString::number(i), QString::number(Perfiles)});
  }
  for (auto& proceso : procesos) {
    ASSERT_TRUE(proceso->waitForFinished(-1));
    EXPECT_EQ(proceso->exitCode(), 0) << proceso->readAllStandardError().constData();
  }
  TqovConexiones conexiones;
  const QStringList nombres = Nombres(conexiones);
  EXPECT_EQ(nombres.size(), Procesos * Perfiles);
  for (int i = 0; i < Procesos; ++i)
    for (int n = 0; n < Perfiles; ++n)
      EXPECT_TRUE(nombres.contains(QStringLiteral("Operador %1 perfil %2").arg(i).arg(n))) << i << " " << n;
}

TEST_F(Conexiones, AFileCutShortIsRepairedFromItsHistoryAndLaterSavesKeepItsProfiles) {
  {
    TqovConexiones conexiones;
    conexiones.Add(QStringLiteral("Matriz"), taLocal, {}, prTCP, QStringLiteral("/m/"));
    conexiones.Add(QStringLiteral("Sucursal"), taLocal, {}, prTCP, QStringLiteral("/s/"));
    conexiones.Save();
  }
  // Cuts the file to its first 50 bytes, leaving a document that cannot be parsed.
  Escribir(ArchivoComun(), Leer(ArchivoComun()).left(50));
  QStringList avisos;
  MostrarAvisoAjustes = [&](const QString& AMensaje) { avisos << AMensaje; };
  // Two load-and-save passes. Both must still see "Matriz", and only the first repair gives a
  // notice.
  for (const QString& nueva : {QStringLiteral("Otra"), QStringLiteral("Una más")}) {
    TqovConexiones conexiones;
    EXPECT_TRUE(Nombres(conexiones).contains(QStringLiteral("Matriz")));
    conexiones.Add(nueva, taLocal, {}, prTCP, QStringLiteral("/n/"));
    conexiones.Save();
  }
  MostrarAvisoAjustes = nullptr;
  // One notice in all: the second pass reads the file that the first pass repaired.
  EXPECT_EQ(avisos.size(), 1);
  TqovConexiones conexiones;
  EXPECT_EQ(Nombres(conexiones), QStringList({"Matriz", "Sucursal", "Otra", "Una más"}));
}

// An earlier version of this program wrote "Empresa 1" and "Empresa_1" in elements of their own, which both
// take the element "Empresa_1" in the suite's form: both are listed, an edit of either is refused while the
// other is there, and deleting one leaves the other, which then takes the suite's form.
TEST_F(Conexiones, TwoNamesThatTheEarlierVersionWroteApartAreBothListedAndDeletingOneLeavesTheOther) {
  const auto perfil = [](const char* AElemento, const char* ACarpeta) {
    return QByteArray("<") + AElemento + "><Tipo_de_acceso>1</Tipo_de_acceso><Directorio_de_datos>" + ACarpeta +
           "</Directorio_de_datos></" + AElemento + ">";
  };
  for (const bool primero : {true, false}) {
    SCOPED_TRACE(primero ? "deleting the first" : "deleting the second");
    // Two coded elements that the test reads back as "Empresa 1" and "Empresa_1". Both take
    // "Empresa_1" in the suite's form.
    Escribir(ArchivoComun(),
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ProgramData><LocalMachine><Software>"
             "<Tarvolin><Conexiones>" +
                 perfil("Empresa_x0020_1", "/uno/") + perfil("Empresa_x005F_1", "/dos/") +
                 "</Conexiones></Tarvolin></Software></LocalMachine></ProgramData>\n");
    const QStringList nombres = {"Empresa 1", "Empresa_1"};
    TqovConexiones conexiones;
    EXPECT_EQ(Nombres(conexiones), nombres);
    const QString borrado = nombres[primero ? 0 : 1];
    const QString queda = nombres[primero ? 1 : 0];
    conexiones.Delete(borrado);
    // Adding the deleted name back is refused while the other one still holds the element.
    EXPECT_FALSE(conexiones.Add(borrado, taLocal, {}, prTCP, QStringLiteral("/editado/")));
    EXPECT_EQ(Advertencias.takeLast(), QStringLiteral("El nombre de la conexión no es válido."));
    conexiones.Save();

    TqovConexiones leidas;
    EXPECT_EQ(Nombres(leidas), QStringList{queda});
    leidas.SetConexionActual(queda);
    // The survivor keeps its own folder: "/dos/" if the first was deleted, "/uno/" if the second
    // was.
    EXPECT_EQ(leidas.DirDatos(), primero ? QStringLiteral("/dos/") : QStringLiteral("/uno/"));
    // The one left is a profile of its own now: it is edited and deleted as any other.
    leidas.Delete(queda);
    ASSERT_TRUE(leidas.Add(queda, taLocal, {}, prTCP, QStringLiteral("/editado/")));
    leidas.Save();
    TqovConexiones editadas;
    EXPECT_EQ(Nombres(editadas), QStringList{queda});
    editadas.SetConexionActual(queda);
    EXPECT_EQ(editadas.DirDatos(), QStringLiteral("/editado/"));
  }
}

// The file is missing and its newest history copy is cut short: nothing can be read, the notice says so, and the
// copy, which holds profiles the file now lacks, is kept beside it, where the saves that follow never rotate it.
TEST_F(Conexiones, ARepairWithoutAWholeCopySaysWhatItKeptAndKeepsTheCutCopyFromTheRotation) {
  {
    TqovConexiones conexiones;
    conexiones.Add(QStringLiteral("Matriz"), taLocal, {}, prTCP, QStringLiteral("/m/"));
    conexiones.Add(QStringLiteral("Sucursal"), taLocal, {}, prTCP, QStringLiteral("/s/"));
    conexiones.Save();
  }
  const QString carpeta = Comun() + QStringLiteral("/Tarvolin/");
  const QString copia1 = carpeta + QStringLiteral("ProgramData.~001~");
  // Cuts 40 bytes off the end of the only history copy, so the copy is no longer whole.
  const QByteArray cortada = Leer(copia1).chopped(40);
  Escribir(copia1, cortada);
  QFile::remove(carpeta + QStringLiteral("ProgramData.~002~"));
  // With the newer copy and the file both gone, there is no whole copy to repair from.
  QFile::remove(ArchivoComun());
  QStringList avisos;
  MostrarAvisoAjustes = [&](const QString& AMensaje) { avisos << AMensaje; };
  for (const QString& nueva : {QStringLiteral("Otra"), QStringLiteral("Una más"), QStringLiteral("La última")}) {
    TqovConexiones conexiones;
    Nombres(conexiones);
    conexiones.Add(nueva, taLocal, {}, prTCP, QStringLiteral("/n/"));
    conexiones.Save();
  }
  MostrarAvisoAjustes = nullptr;
  // One notice over three save passes: only the first read finds the file missing.
  ASSERT_EQ(avisos.size(), 1);
  EXPECT_EQ(avisos[0], QStringLiteral("El archivo de configuración \"%1\" no existía y no tiene una copia íntegra: "
                                      "quedó vacío. Su copia \"%2\", que tampoco está íntegra, se conservó a su lado "
                                      "como \"%2.danado\".")
                           .arg(ArchivoComun(), copia1));
  // The cut copy sits beside itself as ".danado", still holding "Matriz", which the settings file
  // now lacks.
  EXPECT_EQ(Leer(copia1 + QStringLiteral(".danado")), cortada);
  EXPECT_TRUE(cortada.contains("<Matriz>"));
}
