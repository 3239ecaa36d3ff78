/*
 * Tests the sign-in dialog TqovDlgLogin on the PruebaDeDialogos fixture. Each test saves profiles
 * and, when it needs one, creates Config.fdb in the working data folder. It then shows a dialog
 * with Mostrar and signs in with Entrar. A successful sign-in goes through OnEntregarSesion, which
 * records it in Entregas and MensajesEntregados and shows the main window. A failure shows up as
 * message boxes that the fixture records in Mensajes, and SigueAbierto checks the dialog that
 * stays behind. SetUp puts a marker in ServidorFirebirdActual, so a test can see whether the
 * dialog assigned a server.
 */
#include <QDir>
#include <QFile>
#include <QTest>
#include <memory>

#include "app/PruebaDeDialogos.h"
#include "app/dialogs/DlgLogin.h"
#include "controls/basic/ButtonQov.h"
#include "controls/edits/DBComboBoxQov.h"
#include "controls/edits/DBEditQov.h"
#include "core/engine/VariablesGlobales.h"
#include "core/settings/XmlRegistryQov.h"
#include "fixtures/BasesDePrueba.h"
#include "fixtures/CarpetaDatos.h"
#include "fixtures/ImprimirQt.h"
#include "platform/forms/Application.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Screen.h"

namespace {

// Message templates the dialog shows; %1 is filled with the profile name, or for MensajeArchivo
// with the folder that was tried.
const QString MensajeClave = QStringLiteral(
    "El nombre de usuario o la contraseña no son válidos para el Servidor de la conexión '%1'.\r\n"
    "Escriba los datos correctamente o consulte al Administrador del sistema.");
const QString MensajeServidor = QStringLiteral(
    "No se puede hacer contacto con el Servidor de la conexión '%1'.\r\n"
    "La computadora está apagada, no es un recurso compartido, el protocolo de comunicación es inadecuado, el "
    "Servidor de datos no está instalado o los datos de la conexión están incorrectos.");
const QString MensajeArchivo = QStringLiteral(
    "No se puede accesar la base de datos 'Config.fdb' de la carpeta '%1'.\r\nConsulte al Administrador del "
    "Sistema.");
const QString MensajeRemota = QStringLiteral("Esta herramienta no permite usar conexiones remotas.");

// What the dialog handed to the main window.
struct Entrega {
  // Fields in the order of the OnEntregarSesion arguments: data folder, server, user, password.
  QString RutaDirDatos, Server, UserFB, PassFB;
  // The defaulted equality lets EXPECT_EQ compare whole hand-overs and whole vectors of them.
  bool operator==(const Entrega&) const = default;
};

// Googletest finds PrintTo by argument-dependent lookup and uses it to print an Entrega in failure
// messages.
void PrintTo(const Entrega& AEntrega, std::ostream* ASalida) {
  *ASalida << '{' << AEntrega.RutaDirDatos.toStdString() << ", " << AEntrega.Server.toStdString() << ", "
           << AEntrega.UserFB.toStdString() << ", " << AEntrega.PassFB.toStdString() << '}';
}

class InicioSesion : public PruebaDeDialogos {
 protected:
  void SetUp() override {
    PruebaDeDialogos::SetUp();
    // A marker the dialog never assigns. A local sign-in replaces it with an empty string, and a
    // refused remote profile leaves it untouched.
    ServidorFirebirdActual = QStringLiteral("(sin asignar)");
  }

  // Config of the data folder, in the older structure.
  void CrearConfig() {
    // The System folder is made first; CrearConfig gets a file path inside it.
    QDir().mkpath(datos + "System");
    CarpetaDatos::CrearConfig(datos + "System/Config.fdb", {"EMPRESA1"});
  }

  // A new sign-in dialog, shown, that writes its hand-overs down.
  std::unique_ptr<TqovDlgLogin> Mostrar() {
    // Created without an owner; the unique_ptr destroys the dialog when the test's scope ends.
    std::unique_ptr<TqovDlgLogin> dialogo(NewForm<TqovDlgLogin>(nullptr));
    dialogo->OnEntregarSesion = [this](const QString& D, const QString& S, const QString& U, const QString& P,
                                       const QStringList& AMensajes) {
      Entregas.push_back({D, S, U, P});
      MensajesEntregados = AMensajes;
      // The main window is shown as a real hand-over would show it, so SigueAbierto can check that
      // a failure leaves it hidden.
      VentanaPrincipal().Show();
    };
    dialogo->Show();
    return dialogo;
  }

  // Picks the profile, types the password and presses OK with the focus elsewhere.
  void Entrar(TqovDlgLogin& ADialogo, const QString& APerfil, const QString& AClave) {
    // A name that is not listed gives index -1; the test without profiles passes an empty name
    // this way.
    ADialogo.cmbxConexion->SetItemIndex(ADialogo.cmbxConexion->Items().indexOf(APerfil));
    ADialogo.edtPassword->SetText(AClave);
    // The focus is moved off the password, so the check after a failure sees focus that the dialog
    // itself put back.
    ADialogo.cmbxConexion->SetFocus();
    // A real mouse click through QTest, so OK runs through the widget's own event handling.
    QTest::mouseClick(ADialogo.btnAceptar, Qt::LeftButton);
  }

  // The failed sign-in left the dialog open, as it was; after a failed test session the password has the
  // focus.
  void SigueAbierto(TqovDlgLogin& ADialogo, const QString& AClave, bool AProbada = true) {
    EXPECT_TRUE(ADialogo.Visible());
    EXPECT_EQ(ADialogo.edtPassword->Text(), AClave);
    // Pass false for profiles refused before any test session, where the dialog does not move the
    // focus.
    if (AProbada) {
      EXPECT_EQ(ADialogo.focusWidget(), ADialogo.edtPassword);
    }
    EXPECT_FALSE(VentanaPrincipal().Visible());
    EXPECT_TRUE(Entregas.empty());
    // The busy cursor shown during the attempt must be restored.
    EXPECT_EQ(Screen.Cursor(), crDefault);
  }

  // Datos() ends in a separator; the first test removes it with chopped(1).
  const QString datos = carpeta.Datos();
  // The SYSDBA password of the server the tests run against.
  const QString clave = ClaveSysdbaServidor();
  std::vector<Entrega> Entregas;
  QStringList MensajesEntregados;
};

TEST_F(InicioSesion, ALocalProfileSignsInThroughThisMachinesServerWithOrWithoutAFinalSeparator) {
  CrearConfig();
  GuardarPerfil("Con separador", taLocal, {}, datos);
  GuardarPerfil("Sin separador", taLocal, {}, datos.chopped(1));
  // Both profiles hand over the same folder, with its separator, and an empty server.
  for (const QString perfil : {"Con separador", "Sin separador"}) {
    Entregas.clear();
    const auto dialogo = Mostrar();
    Entrar(*dialogo, perfil, clave);
    EXPECT_TRUE(Mensajes.isEmpty()) << Mensajes.join('|').toStdString();
    ASSERT_EQ(Entregas.size(), 1u) << perfil.toStdString();
    EXPECT_EQ(Entregas[0], (Entrega{datos, {}, "SYSDBA", clave}));
    // A local sign-in leaves no server name, which replaces the marker.
    EXPECT_EQ(ServidorFirebirdActual, QString());
    EXPECT_FALSE(dialogo->Visible());
    EXPECT_EQ(Screen.Cursor(), crDefault);
  }
  // The server checks a local profile's password too.
  Entregas.clear();
  // The previous successful hand-over showed the main window; it is hidden again so SigueAbierto
  // can check it stays hidden.
  VentanaPrincipal().Hide();
  const auto dialogo = Mostrar();
  Entrar(*dialogo, "Con separador", "incorrecta");
  EXPECT_EQ(Mensajes, QStringList{MensajeClave.arg("Con separador")});
  SigueAbierto(*dialogo, "incorrecta");
}

TEST_F(InicioSesion, OnlyProfilesOfThisMachineAreAccepted) {
  CrearConfig();
  struct Caso {
    QString Servidor;
    QStringList Mensajes;  // what the operator is told
    QString Server;        // what the main window receives, when the sign-in succeeds
    QString ServidorActual;
  };
  const Caso casos[] = {
      {"localhost/3050", {}, "localhost/3050", "localhost:3050"},
      {"127.0.0.1/3050", {}, "127.0.0.1/3050", "127.0.0.1:3050"},
      {"LOCALHOST", {}, "LOCALHOST", "LOCALHOST"},
      // Any port of this machine passes the rule and is tried; nothing listens on that one.
      {"127.0.0.1/3999", {MensajeServidor.arg("Perfil")}, {}, "127.0.0.1:3999"},
      {"respaldo-localhost.example.com", {MensajeRemota}, {}, "(sin asignar)"},
      {"127.0.0.1.example.com/3050", {MensajeRemota}, {}, "(sin asignar)"},
      {"servidor/3050", {MensajeRemota}, {}, "(sin asignar)"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.Servidor.toStdString());
    // Each case starts from an empty settings folder, so "Perfil" is the only saved profile.
    QDir(Comun()).removeRecursively();  // no file, nor history copies to repair one from
    GuardarPerfil("Perfil", taRemoto, caso.Servidor, datos);
    Mensajes.clear();
    Entregas.clear();
    ServidorFirebirdActual = QStringLiteral("(sin asignar)");
    const auto dialogo = Mostrar();
    Entrar(*dialogo, "Perfil", clave);
    EXPECT_EQ(Mensajes, caso.Mensajes);
    EXPECT_EQ(ServidorFirebirdActual, caso.ServidorActual);
    // A refused remote profile is checked without the focus rule, because no session was tried.
    if (caso.Mensajes.isEmpty())
      EXPECT_EQ(Entregas, (std::vector<Entrega>{{datos, caso.Server, "SYSDBA", clave}}));
    else
      SigueAbierto(*dialogo, clave, caso.Mensajes[0] != MensajeRemota);
    VentanaPrincipal().Hide();
  }
}

TEST_F(InicioSesion, AMissingConfigIsReportedWithTheFolderTried) {
  GuardarPerfil("Local", taLocal, {}, datos);
  const auto dialogo = Mostrar();
  Entrar(*dialogo, "Local", clave);
  // With no Config, the message names the server-prefixed System folder that was tried.
  EXPECT_EQ(Mensajes, QStringList{MensajeArchivo.arg("localhost:" + datos + "System/")});
  SigueAbierto(*dialogo, clave);
}

TEST_F(InicioSesion, AConvertedConfigIsTestedInItsArchivedCopy) {
  // Config in ODS 12 (page size 8192), its old copy not yet where the conversion leaves it.
  QDir().mkpath(datos + "System");
  // Page size 8192 gives the newer structure, so the dialog looks for the archived older copy
  // instead.
  CarpetaDatos::CrearConfig(datos + "System/Config.fdb", {"EMPRESA1"}, 8192);
  GuardarPerfil("Local", taLocal, {}, datos);
  const auto dialogo = Mostrar();
  Entrar(*dialogo, "Local", clave);
  EXPECT_EQ(Mensajes, QStringList{MensajeArchivo.arg("localhost:" + datos + "ArchivarBDAnterior2019/System/")});

  Mensajes.clear();
  QDir().mkpath(datos + "ArchivarBDAnterior2019/System");
  // Once the archived copy exists in the older structure, the same open dialog signs in on the
  // next OK.
  CarpetaDatos::CrearConfig(datos + "ArchivarBDAnterior2019/System/Config.fdb", {"EMPRESA1"});
  Entrar(*dialogo, "Local", clave);
  EXPECT_TRUE(Mensajes.isEmpty()) << Mensajes.join('|').toStdString();
  EXPECT_EQ(Entregas.size(), 1u);
}

// What the completion of stopped conversions tells at OK reaches the operator: after the error when the test
// session fails, else in the main window's log. A completion that fails says which database and why, and fails
// the same way at each OK.
TEST_F(InicioSesion, WhatTheCompletionAtOkTellsReachesTheOperator) {
  CrearConfig();
  GuardarPerfil("Local", taLocal, {}, datos);
  QDir().mkpath(datos + "ArchivarBDAnterior2019");
  const QString registro = datos + "ArchivarBDAnterior2019/EMPRESA1.conversion-pendiente";
  // A record of a stopped conversion, named after company EMPRESA1, whose contents cannot be
  // parsed as a record.
  QFile ilegible(registro);
  ASSERT_TRUE(ilegible.open(QIODevice::WriteOnly));
  ilegible.write("esto no es un registro\n");
  ilegible.close();
  const auto dialogo = Mostrar();

  Entrar(*dialogo, "Local", "incorrecta");
  ASSERT_EQ(Mensajes.size(), 1);
  // Expected five lines: two of MensajeClave, a blank line, the reason the record cannot be read,
  // and what to do.
  const QStringList lineas = Mensajes[0].split("\r\n");
  ASSERT_EQ(lineas.size(), 5) << Mensajes[0].toStdString();
  EXPECT_EQ(lineas.mid(0, 2).join("\r\n"), MensajeClave.arg("Local"));
  EXPECT_EQ(lineas[2], "");
  // The record that cannot be read names its company, why, and what to do.
  EXPECT_EQ(lineas[3], "El registro '" + registro +
                           "' de una conversión anterior de la empresa EMPRESA1 no se puede leer: El archivo \"" +
                           registro + "\" no es el registro de una conversión.");
  EXPECT_TRUE(lineas[4].startsWith("Sin él no se sabe si la conversión se interrumpió antes o después"))
      << lineas[4].toStdString();
  SigueAbierto(*dialogo, "incorrecta");

  Mensajes.clear();
  Entrar(*dialogo, "Local", clave);
  EXPECT_TRUE(Mensajes.isEmpty()) << Mensajes.join('|').toStdString();
  ASSERT_EQ(Entregas.size(), 1u);
  // On success the same two lines reach the main window as one entry, joined by "\n\r".
  EXPECT_EQ(MensajesEntregados, QStringList{lineas[3] + "\n\r" + lineas[4]});
  // The record is left in place, so the next OK fails the same way.
  EXPECT_TRUE(QFile::exists(registro));
}

TEST_F(InicioSesion, WithoutProfilesOkReportsTheMissingProfile) {
  QStringList errores;
  // With no profile the error goes through Application->OnException instead of a message box.
  Application->OnException = [&](const QString& AMensaje) { errores << AMensaje; };
  const auto dialogo = Mostrar();
  EXPECT_EQ(dialogo->cmbxConexion->ItemCount(), 0);
  Entrar(*dialogo, {}, clave);
  // The empty profile name leaves two spaces between the sentences.
  EXPECT_EQ(errores, QStringList{"Error al seleccionar conexión.  no existe."});
  EXPECT_TRUE(dialogo->Visible());
  EXPECT_EQ(Screen.Cursor(), crDefault);
}

TEST_F(InicioSesion, TheProfileSignedInWithIsChosenAgainNextTime) {
  CrearConfig();
  // Saved out of order to check that the combo sorts them.
  for (const QString perfil : {"beta", "Alfa", "Gama"}) GuardarPerfil(perfil, taLocal, {}, datos);
  {
    const auto dialogo = Mostrar();
    // Sorted without regard to case, and the first one is chosen when no profile was saved as the
    // last used.
    EXPECT_EQ(dialogo->cmbxConexion->Items(), QStringList({"Alfa", "beta", "Gama"}));
    EXPECT_EQ(dialogo->cmbxConexion->Text(), "Alfa");
    Entrar(*dialogo, "Gama", clave);
    ASSERT_EQ(Entregas.size(), 1u);
  }
  TxmlRegistry registro;
  // The user and profile of the last sign-in are kept per user, under HKEY_CURRENT_USER.
  registro.SetRootKey(HKEY_CURRENT_USER);
  ASSERT_TRUE(registro.OpenKey("\\Software\\Tarvolin\\Drevalino", false));
  EXPECT_EQ(registro.ReadString("Usuario"), "SYSDBA");
  EXPECT_EQ(registro.ReadString("Conexión"), "Gama");
  // A fresh dialog picks the saved profile.
  EXPECT_EQ(Mostrar()->cmbxConexion->Text(), "Gama");

  // A saved profile that is gone leaves the first one chosen, without a word.
  TqovConexiones conexiones;
  QStringList nombres;
  // Loaded first so Delete removes "Gama" from the saved list before Save writes it back.
  conexiones.GetNames(nombres);
  conexiones.Delete("Gama");
  conexiones.Save();
  EXPECT_EQ(Mostrar()->cmbxConexion->Text(), "Alfa");
  EXPECT_TRUE(Mensajes.isEmpty());
}

TEST_F(InicioSesion, OkWantsAPasswordOfUpTo32Characters) {
  const auto dialogo = Mostrar();
  EXPECT_EQ(dialogo->edtUsuario->Text(), "SYSDBA");
  EXPECT_EQ(dialogo->focusWidget(), dialogo->edtPassword);
  // OK stays disabled while the password is empty.
  EXPECT_FALSE(dialogo->btnAceptar->Enabled());
  QTest::keyClicks(dialogo->edtPassword, "a");
  EXPECT_TRUE(dialogo->btnAceptar->Enabled());
  dialogo->edtPassword->SetText({});
  EXPECT_FALSE(dialogo->btnAceptar->Enabled());
  const QString larga = "Una clave de Firebird 3 bastante larga";  // 38 characters
  QTest::keyClicks(dialogo->edtPassword, larga);
  // 38 characters typed, 32 kept.
  EXPECT_EQ(dialogo->edtPassword->Text(), larga.left(32));
}

TEST_F(InicioSesion, TheLabelsAcceleratorsMoveTheFocusWithoutTyping) {
  const auto dialogo = Mostrar();
  dialogo->activateWindow();
  // Alt accelerators are delivered only to the active window.
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialogo.get()));
  QTest::keyClicks(dialogo->edtPassword, "clave");
  // Alt+X goes to the profile combo, Alt+C back to the password, and neither types a letter.
  QTest::keyClick(dialogo->edtPassword, Qt::Key_X, Qt::AltModifier);
  EXPECT_EQ(dialogo->focusWidget(), dialogo->cmbxConexion);
  QTest::keyClick(dialogo->cmbxConexion, Qt::Key_C, Qt::AltModifier);
  EXPECT_EQ(dialogo->focusWidget(), dialogo->edtPassword);
  EXPECT_EQ(dialogo->edtPassword->Text(), "clave");
}

// Ending the program cannot be undone in the process: the test runs in a process of its own.
TEST_F(InicioSesion, CancelWhileTheMainWindowIsHiddenEndsTheProgram) {
  // With "threadsafe", Googletest runs the death test in a freshly started copy of the test
  // program.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Exit code 0 only when Escape hid the dialog, terminated the application and handed nothing
  // over.
  EXPECT_EXIT(
      {
        const auto dialogo = Mostrar();
        QTest::keyClick(dialogo->edtPassword, Qt::Key_Escape);
        std::exit(!dialogo->Visible() && Application->Terminated() && Entregas.empty() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
