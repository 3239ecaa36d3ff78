/*
 * Builds and runs the sign-in dialog. The constructor lays out the controls, loads the saved
 * profile names into the list and fixes the user to SYSDBA. FormCreate makes the Firebird helper,
 * and FormShow selects the profile remembered in the user's settings. OK checks that the profile
 * is local and lets the helper finish stopped conversions, collecting its messages through Log. It
 * then chooses where Config lives, opens and closes a test session, saves the chosen profile, and
 * hands the session data to OnEntregarSesion before closing. FormClose drops the helper and ends
 * the application unless a visible main window exists.
 */
#include "app/dialogs/DlgLogin.h"

#include "app/dialogs/MttoConexionesFrmConver.h"
#include "controls/basic/ButtonQov.h"
#include "controls/basic/EnterAsTabQov.h"
#include "controls/dialogs/DialogosQov.h"
#include "controls/edits/DBComboBoxQov.h"
#include "controls/edits/DBEditQov.h"
#include "core/engine/VariablesGlobales.h"
#include "core/session/ExceptionBaseDatos.h"
#include "core/session/SesionBDFirebird.h"
#include "core/settings/ConexionesQov.h"
#include "core/settings/XmlRegistryQov.h"
#include "core/util/CadenaConexion.h"
#include "core/util/EquipoLocal.h"
#include "platform/forms/Application.h"
#include "platform/forms/ComboBox.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/Menus.h"
#include "platform/forms/Screen.h"
#include "platform/rtl/ResourceModule.h"

namespace {

// Settings key under the current user, opened both when reading and when saving. ValorConexion
// holds the profile name read back at show time; ValorUsuario is written after a successful OK.
const QString ClaveDrevalino = QStringLiteral("\\Software\\Tarvolin\\Drevalino");
const QString ValorUsuario = QStringLiteral("Usuario");
const QString ValorConexion = QStringLiteral("Conexión");
// Line breaks of the test session's messages.
const QString CrLf = QStringLiteral("\r\n");

// Creates a menu item with AOwner as owner, names and captions it, appends it to AMenu, and
// returns it so the caller can attach OnClick.
TMenuItem* NuevoItem(TPopupMenu& AMenu, TComponent* AOwner, const char* ANombre, const QString& ACaption) {
  auto* item = new TMenuItem(AOwner);
  item->SetName(QString::fromLatin1(ANombre));
  item->SetCaption(ACaption);
  AMenu.Add(item);
  return item;
}

// The wait cursor while it lives.
class CursorDeEspera {
 public:
  // Sets the SQL wait cursor on construction and restores the default cursor on destruction, so
  // every return path of OK, early or through an exception, leaves the normal cursor.
  CursorDeEspera() { Screen.SetCursor(crSQLWait); }
  ~CursorDeEspera() { Screen.SetCursor(crDefault); }
  CursorDeEspera(const CursorDeEspera&) = delete;
  CursorDeEspera& operator=(const CursorDeEspera&) = delete;
};

}  // namespace

// Fixed layout in client pixels. The OK and Cancel buttons and the enter-as-tab control come from
// the base template; here they only get positions and handlers.
TqovDlgLogin::TqovDlgLogin(TComponent* AOwner) : TqovDlgTemplateFormConver(AOwner) {
  SetCaption(QStringLiteral("Bienvenido"));
  SetClientWidth(383);
  SetClientHeight(200);
  SetBorderIcons(biSystemMenu);
  SetPosition(poScreenCenter);

  imgLogo = NuevoControl<TImage>(*this, "imgLogo");
  imgLogo->SetBounds(-1, 0, 384, 76);
  imgLogo->SetStretch(true);
  lblInfo = NuevaEtiqueta(*this, "lblInfo", {}, 86);
  lblInfo->SetWordWrap(true);
  lblInfo->SetWidth(277);
  lblInfo->SetCaption(QStringLiteral("Escriba los datos de usuario Tarvolin para iniciar la sesión."));
  lblUsuario = NuevaEtiqueta(*this, "lblUsuario", QStringLiteral("&Nombre de usuario:"), 117);
  lblConexion = NuevaEtiqueta(*this, "lblConexion", QStringLiteral("Cone&xión:"), 145);
  lblPassword = NuevaEtiqueta(*this, "lblPassword", QStringLiteral("&Contraseña:"), 173);

  edtUsuario = NuevoControl<TqovDBEdit>(*this, "edtUsuario");
  edtUsuario->SetBounds(112, 113, 173, 21);
  edtUsuario->SetTabOrder(0);
  // The user box is shown but is neither editable nor reachable by tab. The end of the constructor
  // fixes its text to SYSDBA, so the first stop in practice is the profile list.
  edtUsuario->SetNoEditable(true);
  edtUsuario->SetReadOnly(true);
  edtUsuario->SetTabStop(false);
  edtUsuario->SetColor(clBtnFace);
  edtUsuario->SetMaxLength(31);
  lblUsuario->SetFocusControl(edtUsuario);

  ppmnConexion = new TPopupMenu(this);
  ppmnConexion->SetName(QStringLiteral("ppmnConexion"));
  miAbrir = NuevoItem(*ppmnConexion, this, "miAbrir", QStringLiteral("&Abrir conexión"));
  miAbrir->OnClick = [this](QObject* Sender) { miAbrirClick(Sender); };
  miNuevo = NuevoItem(*ppmnConexion, this, "miNuevo", QStringLiteral("&Nueva conexión"));
  miNuevo->OnClick = [this](QObject* Sender) { miNuevoClick(Sender); };

  cmbxConexion = NuevoControl<TqovDBComboBox>(*this, "cmbxConexion");
  cmbxConexion->SetBounds(112, 141, 173, 21);
  cmbxConexion->SetTabOrder(1);
  cmbxConexion->SetStyle(csDropDownList);
  cmbxConexion->SetDropDownCount(8);
  cmbxConexion->SetDropDownWidth(171);
  // Its own menu, which the shared menus do not replace.
  cmbxConexion->SetPopupMenuStd(false);
  cmbxConexion->SetPopupMenu(ppmnConexion);
  // Its accelerator moves to the list; without a focus control it would type into the focused box.
  lblConexion->SetFocusControl(cmbxConexion);

  // Firebird 3.0 passwords reach 32 characters.
  edtPassword = NuevoControl<TqovDBEdit>(*this, "edtPassword");
  edtPassword->SetBounds(112, 169, 173, 21);
  edtPassword->SetTabOrder(2);
  edtPassword->SetMaxLength(32);
  edtPassword->SetPasswordChar(QLatin1Char('*'));
  edtPassword->OnChange = [this](QObject* Sender) { edtPasswordChange(Sender); };
  lblPassword->SetFocusControl(edtPassword);

  btnAceptar->SetBounds(301, 86, 75, 22);
  btnAceptar->SetTabOrder(3);
  btnAceptar->OnClick = [this](QObject* Sender) { btnAceptarClick(Sender); };
  btnCancelar->SetBounds(301, 114, 75, 22);
  btnCancelar->SetTabOrder(4);
  btnCancelar->OnClick = [this](QObject* Sender) { btnCancelarClick(Sender); };
  entrtbDlg->SetLeft(328);
  entrtbDlg->SetTop(156);
  OnClose = [this](QObject* Sender, TCloseAction& Action) { FormClose(Sender, Action); };

  // The list shows profile names sorted case-insensitively, and the first one is preselected here;
  // FormShow may replace it with the remembered profile. An empty store leaves the list with no
  // selection.
  FConexiones = std::make_unique<TqovConexiones>();
  QStringList nombres;
  FConexiones->GetNames(nombres);
  nombres.sort(Qt::CaseInsensitive);
  LlenarConexiones(nombres);
  if (cmbxConexion->ItemCount() > 0) cmbxConexion->SetItemIndex(0);
  // The password starts empty, so ActualizarBotonAceptar keeps OK disabled until one is typed.
  edtPassword->SetText({});
  edtUsuario->SetText(QStringLiteral("SYSDBA"));
}

TqovDlgLogin::~TqovDlgLogin() = default;

// FFirebirdProc is created here, not in the constructor, and OK dereferences it, so OK relies on
// FormCreate having run; FormClose releases it.
void TqovDlgLogin::FormCreate(QObject* Sender) {
  TqovDlgTemplateFormConver::FormCreate(Sender);
  CargarImagenRecurso(*imgLogo, QStringLiteral("InicioSesion"));
  btnAceptar->SetHelpContext(0);
  btnCancelar->SetHelpContext(0);
  FFirebirdProc = std::make_unique<TqovFirebirdProc>();
}

void TqovDlgLogin::FormShow(QObject* Sender) {
  TqovDlgTemplateFormConver::FormShow(Sender);
  // Aligns each edit after its label once the form is shown, then focuses the password, since the
  // user cannot be changed.
  AlinearTrasEtiquetas(*this, {{lblUsuario, edtUsuario}, {lblConexion, cmbxConexion}, {lblPassword, edtPassword}});
  edtPassword->SetFocus();
  ActualizarBotonAceptar();
  // Runs last, so the remembered profile replaces the constructor's first-item choice; it also
  // resets the cursor to the default.
  LeerConfiguracionUsuario();
}

// Releases the helper, then ends the program when there is no main form or it is hidden. OK calls
// OnEntregarSesion before Close, so a handler that shows the main window keeps the program
// running.
void TqovDlgLogin::FormClose(QObject* /*Sender*/, TCloseAction& /*Action*/) {
  FFirebirdProc.reset();
  const TForm* principal = Application->MainForm();
  if (!principal || !principal->Visible()) Application->Terminate();
}

void TqovDlgLogin::btnAceptarClick(QObject* /*Sender*/) {
  const CursorDeEspera espera;
  QString carpetaDatos;
  QString servidor;
  {
    TqovConexiones conexiones;
    QStringList nombres;
    conexiones.GetNames(nombres);
    conexiones.SetConexionActual(GetNombreConexion());
    const QString servidorPerfil = conexiones.ServerName();
    // A non-local profile passes only when its server is this machine; on this return the wait
    // cursor is restored by its destructor.
    if (conexiones.TipoAcceso() != taLocal && !EsServidorDeEsteEquipo(servidorPerfil))
      return MostrarErrorLogin(QStringLiteral("Esta herramienta no permite usar conexiones remotas."));
    ServidorFirebirdActual = servidorPerfil;
    carpetaDatos = conexiones.DirDatos();
    // Firebird wants host/port rather than host:port, so for example "srv:3050" becomes
    // "srv/3050"; an empty server name stays empty.
    servidor = QString(servidorPerfil).replace(QLatin1Char(':'), QLatin1Char('/'));
  }
  // Adds a trailing slash so the relative paths below join correctly: "D:/datos" becomes
  // "D:/datos/". An empty folder stays empty, and the paths below then stay relative.
  if (!carpetaDatos.isEmpty() && !carpetaDatos.endsWith(QLatin1Char('/'))) carpetaDatos += QLatin1Char('/');
  // Config's old file is archived, where the test connects, only once what a stopped conversion left is finished.
  FMensajesMotor.clear();
  // The dialog itself is passed as the caller, and its Log appends to FMensajesMotor, which was
  // cleared just before so that only this OK's messages are kept.
  FFirebirdProc->CompletarConversionesPendientes(*this, carpetaDatos);
  // Example: with data folder "D:/datos/", Config is checked at "D:/datos/System/Config.fdb". When
  // EsODS12 answers true for it, the test uses "D:/datos/ArchivarBDAnterior2019/System/" instead.
  const QString carpetaConfig =
      FFirebirdProc->EsODS12(*this, carpetaDatos + QStringLiteral("System/Config.fdb"), QStringLiteral("Config"))
          ? carpetaDatos + QStringLiteral("ArchivarBDAnterior2019/System/")
          : carpetaDatos + QStringLiteral("System/");

  // A profile without server reaches this machine's server too, which checks the password.
  TqovParametrosDeSesion parametros;
  // Only the Config database is tested, with the user box's SYSDBA and the typed password.
  parametros.SetUsuario(edtUsuario->Text());
  parametros.SetPassword(edtPassword->Text());
  parametros.SetDatabasePath(CadenaConexion(servidor, carpetaConfig));
  parametros.SetNombreBD(QStringLiteral("Config"));
  // GuardarConfiguracionUsuario catches its own errors, so failures that land here come from the
  // test session; the settings are saved only when the test passes.
  try {
    ProbarConexion(parametros);
    GuardarConfiguracionUsuario();
  } catch (const Exception& e) {
    // What the completion did, or could not do, may be why the test failed; the next OK does not tell it again.
    MostrarErrorLogin(ConMensajesDelMotor(e.Message()));
    edtPassword->SetFocus();
    return;
  }
  // The user handed over is the literal SYSDBA, matching the fixed user box. When no handler is
  // set, the dialog simply closes.
  if (OnEntregarSesion)
    OnEntregarSesion(carpetaDatos, servidor, QStringLiteral("SYSDBA"), edtPassword->Text(), FMensajesMotor);
  Close();
}

void TqovDlgLogin::btnCancelarClick(QObject* /*Sender*/) { Close(); }

void TqovDlgLogin::edtPasswordChange(QObject* /*Sender*/) { ActualizarBotonAceptar(); }

// Makes the profile shown in the list current in the store, so the profile dialog opened in edit
// mode loads that profile's fields. It edits the shared FConexiones and the list in place.
void TqovDlgLogin::miAbrirClick(QObject* /*Sender*/) {
  FConexiones->SetConexionActual(GetNombreConexion());
  MostrarMttoConexiones(this, FConexiones.get(), false, cmbxConexion);
}

// New-profile mode needs no current profile; a profile added there goes into the same store and
// list.
void TqovDlgLogin::miNuevoClick(QObject* /*Sender*/) {
  MostrarMttoConexiones(this, FConexiones.get(), true, cmbxConexion);
}

void TqovDlgLogin::Log(const QString& AMensaje) { FMensajesMotor << AMensaje; }

void TqovDlgLogin::ProcessMessages() { Application->ProcessMessages(); }

// The helper's work at OK cannot be cancelled from this dialog.
bool TqovDlgLogin::GetCancelar() { return false; }

void TqovDlgLogin::MostrarAnimacionAvance(const QString& /*ATexto*/) {}

void TqovDlgLogin::ReportarBDConvertida(const QString& /*ABD*/) {}

void TqovDlgLogin::OcultarAnimacionAvance() {}

// The profile is identified by the list's text, so an empty list gives an empty name.
QString TqovDlgLogin::GetNombreConexion() const { return cmbxConexion->Text(); }

// Loads the PNG resource named ANombre from this module's resources into the image.
void TqovDlgLogin::CargarImagenRecurso(TImage& AImagen, const QString& ANombre) {
  TResourceStream recurso(HInstance(), ANombre, QStringLiteral("PNG"));
  AImagen.Picture().WICImage().LoadFromStream(recurso);
}

void TqovDlgLogin::MostrarErrorLogin(const QString& ATexto) { MostrarError(nullptr, ATexto); }

// OK is enabled only when both the user and the password are non-empty; with the user fixed to
// SYSDBA, this follows the password box.
void TqovDlgLogin::ActualizarBotonAceptar() {
  btnAceptar->SetEnabled(!edtUsuario->Text().isEmpty() && !edtPassword->Text().isEmpty());
}

void TqovDlgLogin::LlenarConexiones(const QStringList& ANombres) { cmbxConexion->SetItems(ANombres); }

// Selects the remembered profile when it is still in the list, otherwise the first one; with no
// profiles the selection is left as it is.
void TqovDlgLogin::SeleccionarConexion(const QString& ANombre) {
  const int indice = cmbxConexion->Items().indexOf(ANombre);
  if (indice >= 0)
    cmbxConexion->SetItemIndex(indice);
  else if (cmbxConexion->ItemCount() > 0)
    cmbxConexion->SetItemIndex(0);
}

// A failure to read the settings is shown but does not stop the dialog; the cursor is reset to the
// default either way.
void TqovDlgLogin::LeerConfiguracionUsuario() {
  TxmlRegistry registro;
  registro.SetRootKey(HKEY_CURRENT_USER);
  try {
    if (registro.OpenKey(ClaveDrevalino, true)) {
      SeleccionarConexion(registro.ReadString(ValorConexion));
      registro.CloseKey();
    }
  } catch (const Exception&) {
    MostrarError(this, QStringLiteral("No se pudo recuperar la confíguración del usuario."));
  }
  Screen.SetCursor(crDefault);
}

// Called only after a successful test. It writes the user and the chosen profile name, and it
// shows any failure rather than throwing, so the sign-in still proceeds.
void TqovDlgLogin::GuardarConfiguracionUsuario() {
  TxmlRegistry registro;
  registro.SetRootKey(HKEY_CURRENT_USER);
  try {
    if (registro.OpenKey(ClaveDrevalino, true)) {
      registro.WriteString(ValorUsuario, edtUsuario->Text());
      registro.WriteString(ValorConexion, GetNombreConexion());
      registro.CloseKey();
    }
  } catch (const Exception&) {
    MostrarError(this, QStringLiteral("No se pudo guardar la confíguración del usuario."));
  }
}

// Example: error "E" with one message "a" + "\n\r" + "b" gives "E", a blank line, then "a" and "b"
// on lines of their own. With no messages, AError comes back unchanged.
QString TqovDlgLogin::ConMensajesDelMotor(const QString& AError) const {
  QString texto = AError;
  if (!FMensajesMotor.isEmpty()) texto += CrLf;
  for (const QString& mensaje : FMensajesMotor)
    for (const QString& linea : mensaje.split(QStringLiteral("\n\r"), Qt::SkipEmptyParts)) texto += CrLf + linea;
  return texto;
}

// Only database exceptions from Conectar are translated. Each mapped code is rethrown as a new
// TqovExceptionBaseDatos that keeps the code and names the database file and folder or the
// profile; any other code becomes a plain Exception carrying the engine's message.
void TqovDlgLogin::ProbarConexion(const TqovParametrosDeSesion& AParametros) {
  TqovSesionBDFirebird sesion;
  sesion.SetNombre(QStringLiteral("TemporalConfig"));
  sesion.SetParametrosDeSesion(AParametros);
  try {
    sesion.Conectar();
  } catch (const TqovExceptionBaseDatos& e) {
    const QString clase = QStringLiteral("TqovDlgLogin");
    const QString operacion = QStringLiteral("Conectar");
    switch (e.CodigoError()) {
      case CodigoErrorBD::ArchivoInaccesible:
        throw TqovExceptionBaseDatos(QStringLiteral("No se puede accesar la base de datos '") + AParametros.NombreBD() +
                                         QStringLiteral(".fdb' de la carpeta '") + AParametros.DatabasePath() +
                                         QStringLiteral("'.") + CrLf +
                                         QStringLiteral("Consulte al Administrador del Sistema."),
                                     e.CodigoError(), clase, operacion, {});
      case CodigoErrorBD::UsuarioOClaveInvalidos:
        throw TqovExceptionBaseDatos(
            QStringLiteral("El nombre de usuario o la contraseña no son válidos para el Servidor de la conexión '") +
                GetNombreConexion() + QStringLiteral("'.") + CrLf +
                QStringLiteral("Escriba los datos correctamente o consulte al Administrador del sistema."),
            e.CodigoError(), clase, operacion, {});
      case CodigoErrorBD::ServidorInalcanzable:
        throw TqovExceptionBaseDatos(
            QStringLiteral("No se puede hacer contacto con el Servidor de la conexión '") + GetNombreConexion() +
                QStringLiteral("'.") + CrLf +
                QStringLiteral("La computadora está apagada, no es un recurso compartido, el protocolo de "
                               "comunicación es inadecuado, el Servidor de datos no está instalado o los datos de "
                               "la conexión están incorrectos."),
            e.CodigoError(), clase, operacion, {});
      default:
        throw Exception(QStringLiteral("Ocurrió un error al validar el usuario y contraseña: ") + e.Message());
    }
  }
  // Reached only when Conectar succeeded; the test commits and disconnects, so it leaves no open
  // session.
  sesion.CommitTransaction(*this);
  sesion.Desconectar();
}
