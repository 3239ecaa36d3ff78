/*
 * Builds the fixture that every dialog test derives from. The constructor starts the test
 * application and points the working folder at a gstat test tool. SetUp hides the main form,
 * starts the control library and installs one hook that answers every modal window. The static
 * helpers save, list and fetch profiles through fresh TqovConexiones objects, so each call reads
 * the settings file.
 */
#include "app/PruebaDeDialogos.h"

#include "controls/dialogs/MessageForm.h"
#include "controls/inicio/InicioControlesQov.h"
#include "fixtures/AplicacionDePrueba.h"
#include "fixtures/BasesDePrueba.h"
#include "platform/forms/Application.h"
#include "platform/forms/Button.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/forms/ModalSeam.h"

PruebaDeDialogos::PruebaDeDialogos() {
  AplicacionDePrueba();
  carpeta.UsarGstat(HerramientaDePrueba("gstat-ods11"));
}

void PruebaDeDialogos::SetUp() {
  CarpetasAjustes::SetUp();
  // Hidden here so a test can tell that a successful sign-in is what shows it.
  VentanaPrincipal().Hide();
  InicializarControlesQov();
  OnModalShown = [this](QWidget& AVentana) {
    auto* mensaje = dynamic_cast<TMessageForm*>(&AVentana);
    if (!mensaje) {
      if (AlMostrarDialogo) AlMostrarDialogo(AVentana);
      return;
    }
    // The text is read from the box's label named "Message".
    Mensajes << mensaje->findChild<TLabel*>(QStringLiteral("Message"))->Caption();
    // With BotonMensaje null, or naming a button the box lacks, nothing is clicked.
    if (auto* boton = BotonMensaje ? mensaje->findChild<TButton*>(QLatin1String(BotonMensaje)) : nullptr)
      boton->Click();
  };
}

void PruebaDeDialogos::GuardarPerfil(const QString& ANombre, TTipoAcceso ATipo, const QString& AServidor,
                                     const QString& ACarpeta) {
  TqovConexiones conexiones;
  QStringList nombres;
  // The saved names are read before Add, so the new profile joins the saved ones.
  conexiones.GetNames(nombres);
  ASSERT_TRUE(conexiones.Add(ANombre, ATipo, AServidor, prTCP, ACarpeta));
  conexiones.Save();
}

QStringList PruebaDeDialogos::PerfilesGuardados() {
  TqovConexiones conexiones;
  QStringList nombres;
  conexiones.GetNames(nombres);
  return nombres;
}

TForm& PruebaDeDialogos::VentanaPrincipal() {
  // The main form is created on first use.
  if (!Application->MainForm()) Application->CreateForm<TForm>();
  return *Application->MainForm();
}
