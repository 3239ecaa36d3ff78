/*
 * Tests the profile dialog TMttoConexionesFormConver, which MostrarMttoConexiones shows over a
 * host form that carries a combo. Mostrar loads the fixture's TqovConexiones and sets
 * AlMostrarDialogo. When the fixture's modal hook meets the dialog, it updates the dialog's
 * actions and runs the test's lambda, and Mostrar returns the modal result. Message boxes are
 * recorded in Mensajes and answered with BotonMensaje. Each test checks the outcome in three
 * places: the combo, the in-memory list, and a fresh load of the settings file through Guardado or
 * PerfilesGuardados.
 */
#include <QDir>
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <memory>

#include "app/PruebaDeDialogos.h"
#include "app/dialogs/DlgLogin.h"
#include "app/dialogs/MttoConexionesFrmConver.h"
#include "controls/basic/ButtonQov.h"
#include "controls/edits/DBComboBoxQov.h"
#include "controls/edits/DBEditQov.h"
#include "fixtures/BasesDePrueba.h"
#include "fixtures/CarpetaConFallas.h"
#include "fixtures/CarpetaDatos.h"
#include "fixtures/ImprimirQt.h"
#include "platform/forms/ActnList.h"
#include "platform/forms/Label.h"
#include "platform/forms/Menus.h"

namespace {

class MttoConexiones : public PruebaDeDialogos {
 protected:
  MttoConexiones() {
    // The combo is a child of anfitrion, which owns it.
    combo = new TComboBox(&anfitrion);
    combo->SetParent(&anfitrion);
    combo->SetStyle(csDropDownList);
  }

  // Shows the profile dialog over the list, which is loaded first, and the combo; AEnDialogo answers it.
  int Mostrar(bool AEsAlta, const std::function<void(TMttoConexionesFormConver&)>& AEnDialogo) {
    QStringList nombres;
    conexiones.GetNames(nombres);
    AlMostrarDialogo = [&](QWidget& AVentana) {
      // A reference cast, so any other modal window throws std::bad_cast instead of being driven
      // as the profile dialog.
      auto& dialogo = dynamic_cast<TMttoConexionesFormConver&>(AVentana);
      // No idle loop runs while the test drives the modal dialog, so the enabled state of its
      // actions is computed here first.
      UpdateActions(dialogo);
      AEnDialogo(dialogo);
    };
    // Returns the dialog's modal result, mrOk or mrCancel.
    return MostrarMttoConexiones(&anfitrion, &conexiones, AEsAlta, combo);
  }

  // Updates the dialog's actions as the idle loop does, then presses OK.
  static void Aceptar(TMttoConexionesFormConver& ADialogo) {
    UpdateActions(ADialogo);
    QTest::mouseClick(ADialogo.btnAceptar, Qt::LeftButton);
  }

  // The profile as a fresh load of the settings file gives it.
  static TDatosConexion Guardado(const QString& ANombre) {
    // A separate object, so the values come from the file and not from the fixture's list.
    TqovConexiones guardadas;
    QStringList nombres;
    guardadas.GetNames(nombres);
    guardadas.SetConexionActual(ANombre);
    return {guardadas.TipoAcceso(), guardadas.ServerName(), guardadas.Protocolo(), guardadas.DirDatos()};
  }

  TForm anfitrion{nullptr};
  TComboBox* combo;
  TqovConexiones conexiones;
};

TEST_F(MttoConexiones, ANewProfileStartsLocalWithTheDefaultDataFolder) {
  const int resultado = Mostrar(true, [](TMttoConexionesFormConver& d) {
    EXPECT_EQ(d.Caption(), "Nueva conexión");
    EXPECT_EQ(d.cmbxTipoAcceso->Text(), "Local");
    EXPECT_EQ(d.edtNombre->Text(), "Local");
    EXPECT_FALSE(d.edtNombre->NoEditable());
    EXPECT_EQ(d.edtDirDatos->Text(), "/srv/Tarvolin datos/");
    EXPECT_EQ(d.cmbxNombreServer->Text(), "");
    EXPECT_FALSE(d.cmbxNombreServer->Enabled());
    EXPECT_FALSE(d.lblNombreServer->Enabled());
    EXPECT_EQ(d.cmbxProtocolo->Text(), "TCP/IP");
    EXPECT_FALSE(d.btnEliminar->Visible());
    // No help topic is tied to OK in a new profile.
    EXPECT_EQ(d.btnAceptar->HelpContext(), 0);
    Aceptar(d);
  });
  EXPECT_EQ(resultado, mrOk);
  EXPECT_TRUE(Mensajes.isEmpty());
  // The new name is added to the combo and chosen in it.
  EXPECT_EQ(combo->Items(), QStringList{"Local"});
  EXPECT_EQ(combo->Text(), "Local");
  const TDatosConexion guardado = Guardado("Local");
  EXPECT_EQ(guardado.TipoAcceso, taLocal);
  EXPECT_EQ(guardado.ServerName, "");
  EXPECT_EQ(guardado.DirDatos, "/srv/Tarvolin datos/");
}

TEST_F(MttoConexiones, ARemoteProfileKeepsServerAndProtocolAndItsFolderGetsItsSeparator) {
  struct Caso {
    QString Carpeta, Guardada;
  };
  for (const Caso& caso :
       {Caso{"/srv/datos", "/srv/datos/"}, Caso{"C:\\Datos", "C:\\Datos\\"}, Caso{"/srv/datos/", "/srv/datos/"}}) {
    QDir(Comun()).removeRecursively();  // no file, nor history copies to repair one from
    conexiones.Clear();
    combo->SetItems({});
    const int resultado = Mostrar(true, [&](TMttoConexionesFormConver& d) {
      // Index 1 is remote, index 0 local.
      d.cmbxTipoAcceso->SetItemIndex(1);
      UpdateActions(d);
      EXPECT_TRUE(d.cmbxNombreServer->Enabled());
      EXPECT_TRUE(d.lblProtocolo->Enabled());
      EXPECT_FALSE(d.actnAceptar->Enabled());  // no server yet
      d.cmbxNombreServer->SetText("servidor/3050");
      // Protocol index 2 is saved as prSPX.
      d.cmbxProtocolo->SetItemIndex(2);
      // Back to local: the server is emptied and the protocol reset; then remote again.
      d.cmbxTipoAcceso->SetItemIndex(0);
      UpdateActions(d);
      EXPECT_EQ(d.cmbxNombreServer->Text(), "");
      EXPECT_EQ(d.cmbxProtocolo->Text(), "TCP/IP");
      d.cmbxTipoAcceso->SetItemIndex(1);
      d.cmbxNombreServer->SetText("servidor/3050");
      d.cmbxProtocolo->SetItemIndex(2);
      d.edtNombre->SetText("Matriz");
      d.edtDirDatos->SetText(caso.Carpeta);
      Aceptar(d);
      EXPECT_EQ(d.edtDirDatos->Text(), caso.Guardada);
    });
    EXPECT_EQ(resultado, mrOk);
    const TDatosConexion guardado = Guardado("Matriz");
    EXPECT_EQ(guardado.TipoAcceso, taRemoto);
    // Typed as "servidor/3050", saved in colon form.
    EXPECT_EQ(guardado.ServerName, "servidor:3050");
    EXPECT_EQ(guardado.Protocolo, prSPX);
    EXPECT_EQ(guardado.DirDatos, caso.Guardada);
  }
}

TEST_F(MttoConexiones, ANewProfileNamedAsAListedOneIsRefused) {
  GuardarPerfil("Matriz", taLocal, {}, "/srv/matriz/");
  combo->SetItems({"Matriz"});
  const int resultado = Mostrar(true, [&](TMttoConexionesFormConver& d) {
    // Names are compared without regard to case, so "matriz" clashes with "Matriz".
    d.edtNombre->SetText("matriz");
    d.edtNombre->SetFocus();
    // The focus leaves the name, so the next check sees the dialog return it there.
    d.edtDirDatos->SetFocus();
    Aceptar(d);
    EXPECT_EQ(Mensajes, QStringList{"La conexión \"matriz\" ya se encuentra registrada."});
    EXPECT_TRUE(d.Visible());
    EXPECT_EQ(d.focusWidget(), d.edtNombre);
    d.btnCancelar->Click();
  });
  EXPECT_EQ(resultado, mrCancel);
  EXPECT_EQ(PerfilesGuardados(), QStringList{"Matriz"});
  EXPECT_EQ(Guardado("Matriz").DirDatos, "/srv/matriz/");
}

TEST_F(MttoConexiones, AnEditedProfileIsSavedWithItsServerInTheColonForm) {
  GuardarPerfil("Matriz", taRemoto, "srv/3050", "/srv/matriz/");
  combo->SetItems({"Matriz"});
  QStringList nombres;
  conexiones.GetNames(nombres);
  // In edit mode the dialog opens the list's current profile.
  conexiones.SetConexionActual("Matriz");
  const int resultado = Mostrar(false, [](TMttoConexionesFormConver& d) {
    EXPECT_EQ(d.Caption(), "Abrir conexión");
    EXPECT_TRUE(d.btnEliminar->Visible());
    EXPECT_TRUE(d.edtNombre->NoEditable());
    EXPECT_EQ(d.edtNombre->Text(), "Matriz");
    EXPECT_EQ(d.cmbxTipoAcceso->Text(), "Remota");
    EXPECT_EQ(d.cmbxNombreServer->Text(), "srv:3050");
    d.edtDirDatos->SetText("/srv/otra");
    Aceptar(d);
  });
  EXPECT_EQ(resultado, mrOk);
  EXPECT_EQ(combo->Items(), QStringList{"Matriz"});
  EXPECT_EQ(combo->Text(), "Matriz");
  const TDatosConexion guardado = Guardado("Matriz");
  EXPECT_EQ(guardado.ServerName, "srv:3050");
  EXPECT_EQ(guardado.DirDatos, "/srv/otra/");
}

TEST_F(MttoConexiones, DeletingAsksFirst) {
  GuardarPerfil("Matriz", taLocal, {}, "/srv/matriz/");
  GuardarPerfil("Sucursal", taLocal, {}, "/srv/sucursal/");
  combo->SetItems({"Matriz", "Sucursal"});
  combo->SetItemIndex(0);
  QStringList nombres;
  conexiones.GetNames(nombres);
  const QString pregunta = "¿Desea eliminar permanentemente la conexión Matriz?";

  // The deletion question is answered No, so the dialog stays open and is cancelled.
  BotonMensaje = "No";
  conexiones.SetConexionActual("Matriz");
  EXPECT_EQ(Mostrar(false,
                    [](TMttoConexionesFormConver& d) {
                      d.btnEliminar->Click();
                      EXPECT_TRUE(d.Visible());
                      d.btnCancelar->Click();
                    }),
            mrCancel);
  EXPECT_EQ(Mensajes, QStringList{pregunta});
  EXPECT_EQ(combo->Items(), QStringList({"Matriz", "Sucursal"}));
  EXPECT_EQ(PerfilesGuardados(), QStringList({"Matriz", "Sucursal"}));

  // Answered Yes: the profile is deleted and the dialog closes with mrOk.
  BotonMensaje = "Yes";
  conexiones.SetConexionActual("Matriz");
  EXPECT_EQ(Mostrar(false, [](TMttoConexionesFormConver& d) { d.btnEliminar->Click(); }), mrOk);
  EXPECT_EQ(Mensajes, QStringList({pregunta, pregunta}));
  EXPECT_EQ(combo->Items(), QStringList{"Sucursal"});
  // Deleting the chosen item leaves nothing chosen in the combo.
  EXPECT_EQ(combo->ItemIndex(), -1);
  EXPECT_EQ(PerfilesGuardados(), QStringList{"Sucursal"});
}

TEST_F(MttoConexiones, AProfileTheSettingsFileDoesNotTakeIsAnErrorAndIsNotListed) {
  GuardarPerfil("Matriz", taLocal, {}, "/srv/matriz/");
  combo->SetItems({"Matriz"});
  const QString carpetaAjustes = Comun() + "/Tarvolin";
  // While it exists, the settings folder cannot be written.
  auto inmutable = std::make_unique<Inmutable>(carpetaAjustes);
  const int resultado = Mostrar(true, [&](TMttoConexionesFormConver& d) {
    d.edtNombre->SetText("Sucursal");
    Aceptar(d);
    // The message gives the reason too.
    ASSERT_EQ(Mensajes.size(), 1);
    EXPECT_TRUE(Mensajes[0].startsWith("No es posible registrar la conexión \"Sucursal\".\r\nNo se puede "))
        << Mensajes[0].toStdString();
    EXPECT_TRUE(d.Visible());
    EXPECT_EQ(combo->Items(), QStringList{"Matriz"});
    QStringList nombres;
    conexiones.GetNames(nombres);
    // The failed save also left the in-memory list unchanged.
    EXPECT_EQ(nombres, QStringList{"Matriz"});
    // Once the file can be written, the same OK saves it.
    inmutable.reset();
    Aceptar(d);
  });
  EXPECT_EQ(resultado, mrOk);
  // The second OK saved without a further message.
  EXPECT_EQ(Mensajes.size(), 1);
  EXPECT_EQ(combo->Items(), QStringList({"Matriz", "Sucursal"}));
  EXPECT_EQ(PerfilesGuardados(), QStringList({"Matriz", "Sucursal"}));
}

// On a full disk (a tmpfs of its own where the test may mount one), an edit and a deletion fail with the
// system's reason and leave the profile as it was saved, in the list and the combo; once there is room, adding
// another profile writes nothing of them.
TEST_F(MttoConexiones, AChangeThatCannotBeSavedLeavesTheProfileAsSavedAndTheNextSaveWritesNothingOfIt) {
  CarpetaConFallas fallas(Comun() + "/Tarvolin", true);
  GuardarPerfil("Base", taLocal, {}, "/srv/base/");
  GuardarPerfil("Sucursal", taLocal, {}, "/srv/sucursal/");
  combo->SetItems({"Base", "Sucursal"});
  combo->SetItemIndex(0);
  QStringList nombres;
  conexiones.GetNames(nombres);
  // From here on every write to the settings folder fails for lack of room.
  fallas.Llenar(0);
  // Answers the deletion question, so the deletion is attempted.
  BotonMensaje = "Yes";
  const struct {
    const char* caso;
    std::function<void(TMttoConexionesFormConver&)> cambiar;
    // A failed edit keeps the dialog open and ends in mrCancel; a failed deletion still closes it
    // with mrOk.
    int resultado;
    QString mensaje;
  } casos[] = {
      {"edit",
       [](TMttoConexionesFormConver& d) {
         d.edtDirDatos->SetText("/srv/nueva");
         Aceptar(d);
         EXPECT_TRUE(d.Visible());
         d.btnCancelar->Click();
       },
       mrCancel, "No es posible registrar la conexión \"Base\".\r\nNo se puede escribir el archivo "},
      {"deletion", [](TMttoConexionesFormConver& d) { d.btnEliminar->Click(); }, mrOk,
       "No es posible eliminar la conexión \"Base\".\r\nNo se puede escribir el archivo "},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    Mensajes.clear();
    conexiones.SetConexionActual("Base");
    EXPECT_EQ(Mostrar(false, caso.cambiar), caso.resultado);
    ASSERT_FALSE(Mensajes.isEmpty());
    EXPECT_TRUE(Mensajes.last().startsWith(caso.mensaje)) << Mensajes.last().toStdString();
    // Either system text is accepted as the reason.
    EXPECT_TRUE(Mensajes.last().contains(QRegularExpression("No space left on device|File too large")))
        << Mensajes.last().toStdString();
    EXPECT_EQ(combo->Items(), QStringList({"Base", "Sucursal"}));
    EXPECT_EQ(combo->Text(), "Base");
    // Read again to show that the failed change left the list as saved.
    conexiones.GetNames(nombres);
    EXPECT_EQ(nombres, QStringList({"Base", "Sucursal"}));
    conexiones.SetConexionActual("Base");
    EXPECT_EQ(conexiones.DirDatos(), "/srv/base/");
  }
  // With room again, the next save must not carry the edit that failed.
  fallas.Liberar();
  EXPECT_EQ(Mostrar(true,
                    [](TMttoConexionesFormConver& d) {
                      d.edtNombre->SetText("Otra");
                      d.edtDirDatos->SetText("/srv/otra/");
                      Aceptar(d);
                    }),
            mrOk);
  EXPECT_EQ(PerfilesGuardados(), QStringList({"Base", "Sucursal", "Otra"}));
  EXPECT_EQ(Guardado("Base").DirDatos, "/srv/base/");
}

TEST_F(MttoConexiones, AProfileCreatedFromTheSignInIsChosenThereAndFoundByItsOk) {
  QDir().mkpath(carpeta.Datos() + "System");
  CarpetaDatos::CrearConfig(carpeta.Datos() + "System/Config.fdb", {"EMPRESA1"});
  const std::unique_ptr<TqovDlgLogin> login(NewForm<TqovDlgLogin>(nullptr));
  login->Show();
  AlMostrarDialogo = [&](QWidget& AVentana) {
    auto& d = dynamic_cast<TMttoConexionesFormConver&>(AVentana);
    d.edtNombre->SetText("Nueva");
    d.edtDirDatos->SetText(carpeta.Datos());
    Aceptar(d);
  };
  // The sign-in's New item opens the profile dialog, which the lambda above fills and accepts.
  login->miNuevo->Click();
  // The new profile is chosen in the sign-in combo.
  EXPECT_EQ(login->cmbxConexion->Text(), "Nueva");
  // The password is wrong: the server says so, so the profile was found and tried.
  login->edtPassword->SetText("incorrecta");
  QTest::mouseClick(login->btnAceptar, Qt::LeftButton);
  EXPECT_EQ(Mensajes, QStringList{"El nombre de usuario o la contraseña no son válidos para el Servidor de la "
                                  "conexión 'Nueva'.\r\nEscriba los datos correctamente o consulte al "
                                  "Administrador del sistema."});
}

}  // namespace

namespace {

TEST_F(MttoConexiones, NamesWithUnderscoresAndAccentsAreSavedAsTypedAndNeverChangeAnotherProfile) {
  GuardarPerfil("Oficina 1", taLocal, {}, "/srv/oficina 1/");
  const struct {
    QString nombre;
    bool aceptada;
  } casos[] = {{"Sucursal_2", true},
               {"Compañía", true},
               {"Sucursal Perú", true},
               {" Oficina 1", false},
               {"Oficina_1", false}};  // the same element as "Oficina 1"
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre.toStdString());
    Mensajes.clear();
    // Refilled from the saved profiles, since each accepted case adds one.
    combo->SetItems(PerfilesGuardados());
    TqovConexiones nuevas;
    QStringList nombres;
    nuevas.GetNames(nombres);
    // The file's bytes before the attempt, to show that a refusal writes nothing.
    const QByteArray antes = Leer(ArchivoComun());
    AlMostrarDialogo = [&](QWidget& AVentana) {
      auto& d = dynamic_cast<TMttoConexionesFormConver&>(AVentana);
      d.edtNombre->SetText(caso.nombre);
      // The name is trimmed so the folder gets no leading space.
      d.edtDirDatos->SetText("/srv/" + caso.nombre.trimmed() + "/");
      Aceptar(d);
      // Cancel is pressed only when OK was refused.
      if (!Mensajes.isEmpty()) d.btnCancelar->Click();
    };
    EXPECT_EQ(MostrarMttoConexiones(&anfitrion, &nuevas, true, combo), caso.aceptada ? mrOk : mrCancel);
    if (caso.aceptada) {
      EXPECT_EQ(Mensajes, QStringList());
      EXPECT_EQ(Guardado(caso.nombre).DirDatos, "/srv/" + caso.nombre + "/");
    } else {
      // A refusal gives two messages: the invalid name, then that the profile could not be
      // registered.
      EXPECT_EQ(Mensajes, QStringList({"El nombre de la conexión no es válido.",
                                       "No es posible registrar la conexión \"" + caso.nombre + "\"."}));
      EXPECT_EQ(Leer(ArchivoComun()), antes);
    }
    EXPECT_EQ(Guardado("Oficina 1").DirDatos, "/srv/oficina 1/");
  }
  // Listed in the order they were saved.
  EXPECT_EQ(PerfilesGuardados(), QStringList({"Oficina 1", "Sucursal_2", "Compañía", "Sucursal Perú"}));
}

}  // namespace
