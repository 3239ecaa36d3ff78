/*
 * Runs the connection-profile dialog, in new or edit mode, over a shared profile store and an
 * output list. MostrarMttoConexiones creates it, gives it the store and the list, calls
 * Inicializar to fill the fields and the server choices, and shows it modally. The action list's
 * update keeps server and protocol usable only for remote profiles, and Accept's update enables it
 * only when enough data is given. Accept and Delete first snapshot the store and the list with
 * Antes, then change both and save through Guardar. On failure, Volver puts both back.
 */
#include "app/dialogs/MttoConexionesFrmConver.h"

#include <QSysInfo>
#include <memory>

#include "app/dialogs/UNetResources.h"
#include "controls/basic/ButtonQov.h"
#include "controls/dialogs/DialogosQov.h"
#include "controls/edits/DBComboBoxQov.h"
#include "controls/edits/DBEditQov.h"
#include "platform/forms/ActnList.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Label.h"
#include "platform/rtl/Exception.h"

namespace {

// A new profile's data folder: site data, where the system keeps the suite's data.
const QString CarpetaDatosPorOmision = QStringLiteral("/srv/Tarvolin datos/");

// Builds a combo in the form's edit column. A non-empty item list starts with its first item
// selected, so the access type starts as Local and the protocol as the first entry.
TqovDBComboBox* NuevoCombo(TForm& AForma, const char* ANombre, int ATop, TComboBoxStyle AEstilo,
                           const QStringList& AItems) {
  auto* combo = NuevoControl<TqovDBComboBox>(AForma, ANombre);
  combo->SetBounds(108, ATop, 209, 21);
  combo->SetStyle(AEstilo);
  combo->SetItems(AItems);
  if (!AItems.isEmpty()) combo->SetItemIndex(0);
  return combo;
}

TqovDBEdit* NuevaEdicion(TForm& AForma, const char* ANombre, int ATop) {
  auto* edicion = NuevoControl<TqovDBEdit>(AForma, ANombre);
  edicion->SetBounds(108, ATop, 209, 21);
  edicion->SetTipoNombre(true);
  return edicion;
}

// Between a message and the reason that follows it.
const QString SaltoDeLinea = QStringLiteral("\r\n");

QString Entrecomillado(const QString& ANombre) { return QLatin1Char('"') + ANombre + QLatin1Char('"'); }

// The folder ends with its separator: "/" when it holds one, else "\".
QString ConSeparadorFinal(const QString& ACarpeta) {
  // Example: "C:\datos" becomes "C:\datos\" and "/srv/x" becomes "/srv/x/". A folder holding any
  // "/" gets "/" even if it also holds "\".
  const QChar separador = ACarpeta.contains(QLatin1Char('/')) ? QLatin1Char('/') : QLatin1Char('\\');
  return ACarpeta.endsWith(separador) ? ACarpeta : ACarpeta + separador;
}

}  // namespace

TMttoConexionesFormConver::TMttoConexionesFormConver(TComponent* AOwner) : TDlgTemplateForm(AOwner) {
  SetCaption(QStringLiteral("Nueva conexión"));
  SetClientWidth(415);
  SetClientHeight(151);
  SetBorderIcons(biSystemMenu);

  cmbxTipoAcceso =
      NuevoCombo(*this, "cmbxTipoAcceso", 8, csDropDownList, {QStringLiteral("Local"), QStringLiteral("Remota")});
  lblTipoAcceso = NuevaEtiqueta(*this, "lblTipoAcceso", QStringLiteral("&Tipo de conexión:"), 12);
  lblTipoAcceso->SetFocusControl(cmbxTipoAcceso);
  edtNombre = NuevaEdicion(*this, "edtNombre", 36);
  lblNombre = NuevaEtiqueta(*this, "lblNombre", QStringLiteral("&Nombre:"), 40);
  lblNombre->SetFocusControl(edtNombre);
  cmbxNombreServer = NuevoCombo(*this, "cmbxNombreServer", 64, csDropDown, {});
  lblNombreServer = NuevaEtiqueta(*this, "lblNombreServer", QStringLiteral("&Servidor:"), 68);
  lblNombreServer->SetFocusControl(cmbxNombreServer);
  cmbxProtocolo = NuevoCombo(*this, "cmbxProtocolo", 92, csDropDownList,
                             {QStringLiteral("TCP/IP"), QStringLiteral("NetBeui"), QStringLiteral("SPX")});
  lblProtocolo = NuevaEtiqueta(*this, "lblProtocolo", QStringLiteral("&Protocolo:"), 96);
  lblProtocolo->SetFocusControl(cmbxProtocolo);
  edtDirDatos = NuevaEdicion(*this, "edtDirDatos", 120);
  lblDirDatos = NuevaEtiqueta(*this, "lblDirDatos", QStringLiteral("&Carpeta de datos:"), 124);
  lblDirDatos->SetFocusControl(edtDirDatos);
  // Server and protocol, with their labels, serve remote profiles only.
  cmbxNombreServer->SetEtiqueta(lblNombreServer);
  cmbxProtocolo->SetEtiqueta(lblProtocolo);
  cmbxNombreServer->SetEnabled(false);
  cmbxProtocolo->SetEnabled(false);
  cmbxTipoAcceso->SetTabOrder(0);
  edtNombre->SetTabOrder(1);
  cmbxNombreServer->SetTabOrder(2);
  cmbxProtocolo->SetTabOrder(3);
  edtDirDatos->SetTabOrder(4);

  btnAceptar->SetBounds(332, 8, 75, 22);
  btnAceptar->SetTabOrder(5);
  btnCancelar->SetBounds(332, 36, 75, 22);
  btnCancelar->SetTabOrder(6);
  btnEliminar = NuevoControl<TqovButton>(*this, "btnEliminar");
  btnEliminar->SetBounds(332, 64, 75, 22);
  btnEliminar->SetCaption(QStringLiteral("&Eliminar..."));
  btnEliminar->SetTabOrder(7);
  btnEliminar->SetVisible(false);
  btnEliminar->OnClick = [this](QObject* Sender) { btnEliminarClick(Sender); };

  actnlstQov = new TActionList(this);
  actnlstQov->SetName(QStringLiteral("actnlstQov"));
  actnlstQov->OnUpdate = [this](TAction* Action, bool& Handled) { actnlstQovUpdate(Action, Handled); };
  actnAceptar = new TAction(this);
  actnAceptar->SetName(QStringLiteral("actnAceptar"));
  actnAceptar->SetActionList(actnlstQov);
  actnAceptar->SetCaption(QStringLiteral("&Aceptar"));
  actnAceptar->OnExecute = [this](QObject* Sender) { actnAceptarExecute(Sender); };
  actnAceptar->OnUpdate = [this](QObject* Sender) { actnAceptarUpdate(Sender); };
  btnAceptar->SetAction(actnAceptar);
  // OK runs the action and does not close the dialog by itself; actnAceptarExecute sets mrOk only
  // when the profile was added and saved.
  btnAceptar->SetModalResult(mrNone);
}

void TMttoConexionesFormConver::FormCreate(QObject* Sender) {
  TDlgTemplateForm::FormCreate(Sender);
  btnAceptar->SetHelpContext(0);
  btnCancelar->SetHelpContext(0);
  btnEliminar->SetHelpContext(0);
}

void TMttoConexionesFormConver::FormShow(QObject* Sender) {
  TDlgTemplateForm::FormShow(Sender);
  AlinearTrasEtiquetas(*this, {{lblTipoAcceso, cmbxTipoAcceso},
                               {lblNombre, edtNombre},
                               {lblNombreServer, cmbxNombreServer},
                               {lblProtocolo, cmbxProtocolo},
                               {lblDirDatos, edtDirDatos}});
}

// Must run after SetConexiones, because edit mode reads the store's current profile. New mode
// fills a default name and folder. Edit mode changes the caption, shows Delete and locks the name,
// so that Accept replaces the same profile.
void TMttoConexionesFormConver::Inicializar(bool AEsAlta) {
  FEsAlta = AEsAlta;
  if (FEsAlta) {
    edtNombre->SetText(QStringLiteral("Local"));
    edtDirDatos->SetText(CarpetaDatosPorOmision);
  } else {
    SetCaption(QStringLiteral("Abrir conexión"));
    btnEliminar->SetVisible(true);
  }
  edtNombre->SetNoEditable(!FEsAlta);
  QStringList servidores;
  // Servers found on the network fill the server choices, and this machine's own host name is
  // removed from them.
  ObtenerServidoresRed(servidores);
  cmbxNombreServer->SetItems(servidores);
  if (const int propio = cmbxNombreServer->IndexOfItem(QSysInfo::machineHostName()); propio >= 0)
    cmbxNombreServer->DeleteItem(propio);
  if (FEsAlta) return;
  // Index 0 is Local and index 1 is Remote, matching the items built in the constructor.
  cmbxTipoAcceso->SetItemIndex(FConexiones->TipoAcceso() == taLocal ? 0 : 1);
  edtNombre->SetText(FConexiones->ConexionActual());
  cmbxNombreServer->SetText(FConexiones->ServerName());
  const int protocolo = FConexiones->Protocolo();
  // Stored protocol values map straight to list indexes; a value outside prTCP..prSPX shows as the
  // first entry.
  cmbxProtocolo->SetItemIndex(protocolo >= prTCP && protocolo <= prSPX ? protocolo : 0);
  edtDirDatos->SetText(FConexiones->DirDatos());
}

// Remote means the second item of the access list; the update handlers and Accept all test this
// index.
bool TMttoConexionesFormConver::Remota() const { return cmbxTipoAcceso->ItemIndex() == 1; }

void TMttoConexionesFormConver::actnlstQovUpdate(TAction* /*Action*/, bool& /*Handled*/) {
  const bool remota = Remota();
  cmbxNombreServer->SetEnabled(remota);
  cmbxProtocolo->SetEnabled(remota);
  // Switching to Local clears the server and resets the protocol, so a saved local profile carries
  // an empty server and the first protocol.
  if (remota) return;
  cmbxNombreServer->SetText({});
  cmbxProtocolo->SetItemIndex(0);
}

void TMttoConexionesFormConver::actnAceptarUpdate(QObject* /*Sender*/) {
  const int acceso = cmbxTipoAcceso->ItemIndex();
  // Example: name "Local", folder "/srv/x/", and access Remote with a blank server leave OK
  // disabled; choosing Local enables it. Text made only of spaces counts as empty.
  actnAceptar->SetEnabled(!edtNombre->Text().trimmed().isEmpty() && !edtDirDatos->Text().trimmed().isEmpty() &&
                          (acceso == 0 || (acceso == 1 && !cmbxNombreServer->Text().trimmed().isEmpty())));
}

void TMttoConexionesFormConver::actnAceptarExecute(QObject* /*Sender*/) {
  const QString nombre = edtNombre->Text();
  // Duplicate names are refused only when adding. In edit mode the name is locked, and the old
  // entry is deleted before it is added again.
  if (FEsAlta && FcmbxOutput->IndexOfItem(nombre) >= 0) {
    MostrarError(
        this, QStringLiteral("La conexión ") + Entrecomillado(nombre) + QStringLiteral(" ya se encuentra registrada."));
    edtNombre->SetFocus();
    return;
  }
  // The snapshot is taken before any change, so both failure paths can restore the store and the
  // list.
  const TAntes antes = Antes();
  if (!FEsAlta) EliminarConexion(nombre);
  const TTipoAcceso tipo = Remota() ? taRemoto : taLocal;
  // The folder gets its trailing separator before it is stored, and the edit box then shows the
  // stored form.
  edtDirDatos->SetText(ConSeparadorFinal(edtDirDatos->Text()));
  const QString servidor = cmbxNombreServer->Text();
  // The protocol index is cast straight to TProtocolo, the same direct mapping Inicializar uses in
  // the other direction, so the item order must match the enum.
  const auto protocolo = static_cast<TProtocolo>(cmbxProtocolo->ItemIndex());
  const QString noRegistrada =
      QStringLiteral("No es posible registrar la conexión ") + Entrecomillado(nombre) + QStringLiteral(".");
  // When Add is refused, the deletion done for edit mode is undone before the error is shown.
  if (!FConexiones->Add(nombre, tipo, servidor, protocolo, edtDirDatos->Text())) {
    Volver(antes);
    return MostrarError(this, noRegistrada);
  }
  // The name is appended at the end of the output list and selected, so the login dialog shows it;
  // the list's sorted order is not kept.
  FcmbxOutput->AddItem(nombre);
  FcmbxOutput->SetItemIndex(FcmbxOutput->ItemCount() - 1);
  FcmbxOutput->SelectAll();
  // Saving comes last. On failure, the store and the list are restored first, and the save's error
  // text follows the message.
  if (const QString razon = Guardar(); !razon.isEmpty()) {
    Volver(antes);
    return MostrarError(this, noRegistrada + SaltoDeLinea + razon);
  }
  SetModalResult(mrOk);
}

void TMttoConexionesFormConver::btnEliminarClick(QObject* /*Sender*/) {
  const QString nombre = edtNombre->Text();
  if (PreguntarSiNo(this, QStringLiteral("¿Desea eliminar permanentemente la conexión ") + nombre + QStringLiteral("?"),
                    true) != mrYes)
    return;
  const TAntes antes = Antes();
  EliminarConexion(nombre);
  if (const QString razon = Guardar(); !razon.isEmpty()) {
    Volver(antes);
    MostrarError(this, QStringLiteral("No es posible eliminar la conexión ") + Entrecomillado(nombre) +
                           QStringLiteral(".") + SaltoDeLinea + razon);
  }
  SetModalResult(mrOk);
}

// When the name being removed is the selected item, the list's selection is cleared first; the
// name is then removed from the list, when there is one, and from the store.
void TMttoConexionesFormConver::EliminarConexion(const QString& ANombre) {
  if (FcmbxOutput) {
    const int indice = FcmbxOutput->IndexOfItem(ANombre);
    if (indice >= 0) {
      if (indice == FcmbxOutput->ItemIndex()) FcmbxOutput->SetItemIndex(-1);
      FcmbxOutput->DeleteItem(indice);
    }
  }
  FConexiones->Delete(ANombre);
}

// Without an output list, the snapshot keeps empty items and index -1.
TMttoConexionesFormConver::TAntes TMttoConexionesFormConver::Antes() const {
  TAntes antes{FConexiones->Estado(), {}, -1};
  if (FcmbxOutput) {
    antes.Items = FcmbxOutput->Items();
    antes.Indice = FcmbxOutput->ItemIndex();
  }
  return antes;
}

// Restores the store from its saved state, and also the list's items and selection when a list
// exists.
void TMttoConexionesFormConver::Volver(const TAntes& AAntes) {
  FConexiones->Restaurar(AAntes.Lista);
  if (!FcmbxOutput) return;
  FcmbxOutput->SetItems(AAntes.Items);
  FcmbxOutput->SetItemIndex(AAntes.Indice);
}

// Turns a save failure into its message so callers can roll back; an empty result means the save
// succeeded.
QString TMttoConexionesFormConver::Guardar() {
  try {
    FConexiones->Save();
  } catch (const Exception& e) {
    return e.Message();
  }
  return {};
}

// The store and the list must be set before Inicializar reads them. The dialog is freed on return,
// and the modal result is returned: mrOk when Accept succeeded or a deletion was confirmed.
int MostrarMttoConexiones(TComponent* AOwner, TqovConexiones* AConexiones, bool AEsAlta, TComboBox* ACombo) {
  const std::unique_ptr<TMttoConexionesFormConver> dialogo(NewForm<TMttoConexionesFormConver>(AOwner));
  dialogo->SetConexiones(AConexiones);
  dialogo->SetcmbxOutput(ACombo);
  dialogo->Inicializar(AEsAlta);
  return dialogo->ShowModal();
}
