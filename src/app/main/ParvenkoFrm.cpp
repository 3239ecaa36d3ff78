/*
 * Builds the main window's components in code and implements its company-list loading and the
 * engine's caller interface. CrearComponentes creates every control with fixed bounds. It also
 * opens an in-memory table with a flag field (S or N) and a short company name, binds it to the
 * grid through a data source and wires each event to its handler. Showing the window queues
 * CargarAlMostrar, which loads companies through the engine between IniciarCarga and
 * TerminarCarga. The FCargando flag they set is read by DoClose, Log, ProcessMessages and the
 * flag's change handler. The selected count is adjusted row by row by that handler and reset as a
 * whole by SeleccionarTodas.
 */
#include "app/main/ParvenkoFrm.h"

#include <QHeaderView>

#include "controls/basic/ButtonQov.h"
#include "controls/basic/LabelQov.h"
#include "controls/grids/DBGridDetalleQov.h"
#include "controls/icons/ImgLstQov.h"
#include "platform/data/MemTable.h"
#include "platform/forms/Application.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Edit.h"
#include "platform/forms/GroupBox.h"
#include "platform/forms/Label.h"
#include "platform/forms/Memo.h"
#include "platform/forms/Menus.h"
#include "platform/forms/ProgressBar.h"
#include "platform/forms/Screen.h"
#include "platform/forms/StatusBar.h"
#include "platform/forms/Timer.h"
#include "platform/os/Paths.h"

namespace {

// Names a new component of the window and places it.
template <class T>
T* Nuevo(TForm* AForma, const char* ANombre, QWidget* APadre = nullptr) {
  // Created with the form as its owner, and given the name the header's member bears.
  T* componente = new T(AForma);
  componente->SetName(QString::fromLatin1(ANombre));
  // Only controls get a parent; menus, timers and dialogs are not placed. A null APadre puts the
  // control directly on the form.
  if constexpr (std::is_base_of_v<TControl, T>) componente->SetParent(APadre ? APadre : AForma);
  return componente;
}

// The folder of the installed older server's gbak: under PROGRAMFILES when it is set (without its " (x86)"),
// else where the older Firebird servers install on Linux.
QString CarpetaGbakInstalado() {
  const QString programas = qEnvironmentVariable("PROGRAMFILES");
  // An unset or empty variable means the Linux location.
  if (programas.isEmpty()) return QStringLiteral("/opt/firebird/bin/");
  QString carpeta = programas;
  // Every occurrence is removed, in any letter case: "C:\Program Files (x86)" becomes "C:\Program
  // Files" before the server folder is joined.
  carpeta.remove(QStringLiteral(" (x86)"), Qt::CaseInsensitive);
  // The final '/' lets callers append the tool name directly, as CargarEmpresas does with "gbak".
  return JoinPath(carpeta, QStringLiteral("Firebird/Firebird_2_5/bin")) + QLatin1Char('/');
}

}  // namespace

TParvenkoFrm::TParvenkoFrm(TComponent* AOwner) : TForm(AOwner) { CrearComponentes(); }

TParvenkoFrm::~TParvenkoFrm() = default;

void TParvenkoFrm::CrearComponentes() {
  SetCaption(QStringLiteral("Convertir bases de datos a Firebird 3.0"));
  SetFont(MakeFont(QStringLiteral("Tahoma"), -11));
  SetPosition(poScreenCenter);
  SetClientWidth(753);
  SetClientHeight(514);

  lblInfo = Nuevo<TLabel>(this, "lblInfo");
  lblInfo->SetAutoSize(false);
  lblInfo->SetBounds(8, 8, 402, 26);
  lblInfo->SetWordWrap(true);
  lblInfo->SetCaption(
      QStringLiteral("Esta herramienta convierte las bases de datos de los servidores Firebird 1.5 - 2.5 a la versión "
                     "3.0 que requiere Tarvolin 2019."));

  gbGbak = Nuevo<TGroupBox>(this, "gbGbak");
  gbGbak->SetBounds(8, 40, 409, 73);
  gbGbak->SetCaption(QStringLiteral(" Ubicación de la herramienta gbak del Firebird actual"));
  lblGbak = Nuevo<TLabel>(this, "lblGbak", gbGbak);
  // Keeps the label's current size and sets only its position.
  lblGbak->SetBounds(12, 20, lblGbak->Width(), lblGbak->Height());
  lblGbak->SetCaption(QStringLiteral("&Gbak actual:"));
  edtGbak = Nuevo<TEdit>(this, "edtGbak", gbGbak);
  edtGbak->SetBounds(12, 39, 305, 21);
  lblGbak->SetFocusControl(edtGbak);
  btnExaminar = Nuevo<TButton>(this, "btnExaminar", gbGbak);
  btnExaminar->SetBounds(323, 37, 75, 25);
  btnExaminar->SetCaption(QStringLiteral("&Examinar"));
  btnExaminar->OnClick = [this](QObject*) { btnExaminarClick(); };

  btnMigrarBD = Nuevo<TqovButton>(this, "btnMigrarBD");
  btnMigrarBD->SetBounds(425, 8, 75, 22);
  btnMigrarBD->SetCaption(QStringLiteral("&Convertir"));
  btnMigrarBD->OnClick = [this](QObject*) { btnMigrarBDClick(); };
  btnCancelar = Nuevo<TqovButton>(this, "btnCancelar");
  btnCancelar->SetBounds(425, 36, 75, 22);
  btnCancelar->SetCaption(QStringLiteral("C&ancelar"));
  btnCancelar->OnClick = [this](QObject*) { btnCancelarClick(); };

  tblBasesDatos = new TMemTable(this);
  tblBasesDatos->setObjectName(QStringLiteral("tblBasesDatos"));
  tblBasesDatos->FieldDefs() = {{QStringLiteral("SELECCIONADO"), ftString, 1},
                                {QStringLiteral("NOMBRE_CORTO"), ftString, 50}};
  // Open for good: the engine empties and fills it, and its fields stay the window's.
  tblBasesDatos->Open();
  // Looked up once after Open and kept; the handlers and the conversion run read and write the
  // flag through these pointers.
  tblBasesDatosSELECCIONADO = &tblBasesDatos->FieldByName(QStringLiteral("SELECCIONADO"));
  tblBasesDatosNOMBRE_CORTO = &tblBasesDatos->FieldByName(QStringLiteral("NOMBRE_CORTO"));
  // Each write to the flag reaches the handler, including the row-by-row writes of
  // SeleccionarTodas and of the run's pre-check.
  tblBasesDatosSELECCIONADO->OnChange = [this](TField&) { tblBasesDatosSELECCIONADOChange(); };
  dtsrcBasesDatos = new TDataSource(this);
  dtsrcBasesDatos->setObjectName(QStringLiteral("dtsrcBasesDatos"));
  dtsrcBasesDatos->SetDataSet(tblBasesDatos);
  imgList = Nuevo<TqovImgLst16>(this, "imgList");
  ppmnDummy = Nuevo<TPopupMenu>(this, "ppmnDummy");
  CrearRejilla();

  lblTotal = Nuevo<TqovLabel>(this, "lblTotal");
  lblTotal->SetFont(MakeFont(QStringLiteral("Tahoma"), -9));
  lblTotal->SetPopupMenuStd(false);
  lblTotal->SetCaption(QStringLiteral("0 empresas"));
  lblTotal->SetBounds(8, 303, lblTotal->Width(), lblTotal->Height());
  lblTotal->SetAnchors(TAnchors(akLeft) | akBottom);

  mmLog = Nuevo<TMemo>(this, "mmLog");
  mmLog->SetBounds(8, 320, 737, 169);
  mmLog->SetAnchors(TAnchors(akLeft) | akRight | akBottom);
  mmLog->SetReadOnly(true);
  mmLog->SetScrollBars(ssVertical);

  sttsbarAvance = Nuevo<TStatusBar>(this, "sttsbarAvance");
  sttsbarAvance->AddPanel({QStringLiteral("Progreso:"), 100, psText});
  // This owner-drawn panel hosts the progress bar: DoCreate moves the bar into the status bar and
  // sttsbarAvanceDrawPanel sizes it.
  sttsbarAvance->AddPanel({QString(), 50, psOwnerDraw});
  sttsbarAvance->OnDrawPanel = [this](TStatusBar&, int APanel, const QRect& ARect) {
    sttsbarAvanceDrawPanel(APanel, ARect);
  };
  prgrsbrConvertir = Nuevo<TProgressBar>(this, "prgrsbrConvertir");

  OpenDialog = Nuevo<TOpenDialog>(this, "OpenDialog");
  OpenDialog->Title = QStringLiteral("Herramienta gbak (gbak.exe)");
  OpenDialog->Filter = QStringLiteral("Gbak|gbak");
  OpenDialog->FileName = QStringLiteral("gbak");

  tmrAvance = Nuevo<TTimer>(this, "tmrAvance");
  // It stays off until MostrarAnimacionAvance starts it.
  tmrAvance->SetEnabled(false);
  tmrAvance->SetOnTimer([this](QObject*) { tmrAvanceTimer(); });
}

void TParvenkoFrm::CrearRejilla() {
  grdBasesDatos = Nuevo<TqovDBGridDetalle>(this, "grdBasesDatos");
  grdBasesDatos->SetBounds(8, 119, 737, 178);
  grdBasesDatos->SetAnchors(TAnchors(akLeft) | akTop | akRight | akBottom);
  grdBasesDatos->SetFont(MakeFont(QStringLiteral("Tahoma"), -9));
  grdBasesDatos->SetOptions(TDBGridOptions(dgEditing) | dgTitles | dgColLines | dgRowLines | dgTabs | dgCancelOnExit |
                            dgPerfectRowFit | dgTrailingEllipsis | dgShowCellHint);
  grdBasesDatos->SetKeyOptions(dgEnterToTab);
  grdBasesDatos->SetEditControlOptions(TEditControlOptions(ecoCheckboxSingleClick) | ecoSearchOwnerForm |
                                       ecoDisableDateTimePicker);
  grdBasesDatos->SetShowHorzScrollBar(false);
  grdBasesDatos->SetFixedCols(0);
  grdBasesDatos->SetControlType({QStringLiteral("SELECCIONADO;CheckBox;S;N")});
  grdBasesDatos->SetSelected({QStringLiteral("SELECCIONADO\t4\t\tF"), QStringLiteral("NOMBRE_CORTO\t50\tEmpresa\tT")});
  grdBasesDatos->SetDataSource(dtsrcBasesDatos);
  grdBasesDatos->SetTitleButtons(true);
  grdBasesDatos->SetTitleImageList(imgList);
  grdBasesDatos->SetPopupMenu(ppmnDummy);
  grdBasesDatos->SetPopupMenuEsp(true);
  grdBasesDatos->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  grdBasesDatos->OnTitleButtonClick = [this](QObject*, const QString& ACampo) {
    grdBasesDatosTitleButtonClick(ACampo);
  };
  grdBasesDatos->OnCalcTitleImage = [this](QObject*, TField* ACampo, int& AIndice) {
    grdBasesDatosCalcTitleImage(ACampo, AIndice);
  };
}

void TParvenkoFrm::SetDatosConexion(const QString& ARutaDirDatos, const QString& AServer, const QString& AUser,
                                    const QString& APass) {
  FRutaDirDatos = ARutaDirDatos;
  FServer = AServer;
  FUserFBActual = AUser;
  FPassFBActual = APass;
}

void TParvenkoFrm::DoCreate() {
  FNumSeleccionados = 0;
  FSeleccionados = true;
  FProcesando = false;
  FCancelar = false;
  // The bar is placed in the status bar here; its bounds come from the draw of panel 1.
  prgrsbrConvertir->SetParent(sttsbarAvance);
  // The 524 x 440 minimum is scaled for the screen and converted to Qt pixels.
  setMinimumSize(ToQtPixels(ScaleValue(524)), ToQtPixels(ScaleValue(440)));
  FListaBdsConvertidas.clear();
  FLoguearBdsConvertidas = true;
  TForm::DoCreate();
}

void TParvenkoFrm::DoShow() {
  TForm::DoShow();
  // The window appears first; the list fills in afterwards, from the event loop.
  QMetaObject::invokeMethod(
      this, [this] { RunHandler([this] { CargarAlMostrar(); }); }, Qt::QueuedConnection);
}

void TParvenkoFrm::CargarAlMostrar() {
  // Closed before its turn came: there is nobody to show the list to.
  if (!isVisible()) return;
  // What the sign-in finished or undid of stopped conversions comes first, as its own block.
  for (const QString& mensaje : FMensajesAlEntrar) Log(mensaje);
  // The blank line only separates a block that was actually logged.
  if (!FMensajesAlEntrar.isEmpty()) Log(QStringLiteral(" "));
  // Converted names are collected only while FLoguearBdsConvertidas is true, that is, during this
  // first load. Later loads (after a run) leave them to ConvertirBD.
  FListaBdsConvertidas.clear();
  CargarEmpresas();
  // Cleared only after the load, because Log drops repeats of these messages while the load runs.
  FMensajesAlEntrar.clear();
  if (!FListaBdsConvertidas.isEmpty()) LogConvertidas(FListaBdsConvertidas);
  FLoguearBdsConvertidas = false;
  // A close asked during the load takes place now.
  CerrarSiSePidio();
}

void TParvenkoFrm::LogConvertidas(const QStringList& ANombres) {
  Log(QStringLiteral(
      "Las siguientes bases de datos ya están convertidas a Firebird 3.0 por lo que no es necesario convertirlas:"));
  for (const QString& nombre : ANombres) Log(QStringLiteral("+ ") + nombre);
  Log(QStringLiteral(" "));
}

void TParvenkoFrm::DoClose(TCloseAction& AAction) {
  if (FProcesando || FCargando) {
    // The engine is still at work: the load stops at the next company, the run is cancelled, and the window
    // closes once they have ended.
    AAction = caNone;
    FCerrarAlTerminar = true;
    // During a load the flag is set directly. Cancel's handler would call Close again.
    if (FCargando)
      FCancelar = true;
    else if (btnCancelar->Enabled())
      btnCancelarClick();
    return;
  }
  TForm::DoClose(AAction);
  // The base's close handling can still refuse; then the engine is kept.
  if (AAction == caNone) return;
  FFirebirdProc.reset();
  FListaBdsConvertidas.clear();
}

void TParvenkoFrm::CargarEmpresas() {
  // A fresh engine for each load, which replaces the one of the first load or of the run that ends
  // in this load.
  FFirebirdProc = std::make_unique<TqovFirebirdProc>();
  FGbakFBActual = CarpetaGbakInstalado();
  // Each load resets the path to the installed tool, so a path picked with Examinar does not
  // survive a run.
  edtGbak->SetText(FGbakFBActual + QStringLiteral("gbak"));
  IniciarCarga();
  try {
    FFirebirdProc->ObtenerEmpresasConfig(*this, *tblBasesDatos, FRutaDirDatos, FUserFBActual, FPassFBActual, FServer);
    // FCargando is still true, so the change handler ignores these writes and SeleccionarTodas
    // sets the count as a whole.
    SeleccionarTodas(true);
  } catch (...) {
    // Any failure is only logged; TerminarCarga still runs and re-enables the controls.
    Log(ExceptionMessage(std::current_exception()));
  }
  TerminarCarga();
}

void TParvenkoFrm::IniciarCarga() {
  FCargando = true;
  btnMigrarBD->SetEnabled(false);
  grdBasesDatos->SetEnabled(false);
  // At the end of a run every conversion is over: a cancel now would only cut the list short.
  if (FProcesando) btnCancelar->SetEnabled(false);
}

void TParvenkoFrm::TerminarCarga() {
  FCargando = false;
  // At the end of a run, the run's own end enables them.
  if (FProcesando) return;
  btnMigrarBD->SetEnabled(true);
  grdBasesDatos->SetEnabled(true);
}

void TParvenkoFrm::SeleccionarTodas(bool AValor) {
  // A tick the grid left in edit is posted before the loop moves the cursor.
  PublicarSeleccion();
  for (tblBasesDatos->First(); !tblBasesDatos->Eof(); tblBasesDatos->Next()) {
    tblBasesDatos->Edit();
    tblBasesDatosSELECCIONADO->SetAsString(AValor ? QStringLiteral("S") : QStringLiteral("N"));
    tblBasesDatos->Post();
  }
  FSeleccionados = AValor;
  // This absolute count replaces anything the change handler counted row by row in the loop. For
  // example, 5 rows deselected give 0.
  FNumSeleccionados = AValor ? tblBasesDatos->RecordCount() : 0;
  ActualizarTotales();
  grdBasesDatos->RefreshDisplay();
}

void TParvenkoFrm::PublicarSeleccion() {
  if (tblBasesDatos->State() == dsEdit) tblBasesDatos->Post();
}

void TParvenkoFrm::grdBasesDatosTitleButtonClick(const QString& AFieldName) {
  // A partial selection counts as not all, so the click selects every row; from all selected, it
  // clears them.
  if (AFieldName == QLatin1String("SELECCIONADO")) SeleccionarTodas(!FSeleccionados);
}

void TParvenkoFrm::grdBasesDatosCalcTitleImage(TField* AField, int& ATitleImageIndex) {
  // Only the first column (the flag) gets a title image, one of two indices chosen by whether all
  // rows are selected.
  if (AField && AField->Index() == 0) ATitleImageIndex = FSeleccionados ? 229 : 228;
}

void TParvenkoFrm::tblBasesDatosSELECCIONADOChange() {
  // While the list loads, the totals follow the rows as they come (ProcessMessages).
  if (FCargando) return;
  // Each change is taken as a flip of the value. With 3 of 4 ticked, one more tick gives 4, which
  // equals RecordCount, so the title shows all selected.
  FNumSeleccionados += tblBasesDatosSELECCIONADO->AsString() == QLatin1String("S") ? 1 : -1;
  FSeleccionados = tblBasesDatos->RecordCount() == FNumSeleccionados;
  ActualizarTotales();
  grdBasesDatos->RefreshDisplay();
}

void TParvenkoFrm::ActualizarTotales() {
  const int total = tblBasesDatos->RecordCount();
  // For example "1 empresa", or "3 empresas/2 seleccionadas"; the selected part appears only when
  // at least one row is ticked.
  QString texto = QString::number(total) + QStringLiteral(" empresa") + (total == 1 ? QString() : QStringLiteral("s"));
  if (FNumSeleccionados > 0)
    texto += QStringLiteral("/") + QString::number(FNumSeleccionados) + QStringLiteral(" seleccionada") +
             (FNumSeleccionados == 1 ? QString() : QStringLiteral("s"));
  lblTotal->SetCaption(texto);
}

void TParvenkoFrm::Log(const QString& AMensaje) {
  // The first load tries again what the sign-in could not finish, which fails the same way: told once.
  if (FCargando && FMensajesAlEntrar.contains(AMensaje)) return;
  static const QString separador = QStringLiteral("\n\r");
  // Messages use "\n\r" between lines. "A\n\rB\n\r" splits into A, B and an empty piece, which is
  // dropped, and an empty message adds no line.
  QStringList lineas = AMensaje.split(separador);
  if (lineas.last().isEmpty()) lineas.removeLast();
  for (const QString& linea : lineas) mmLog->AddLine(linea);
}

void TParvenkoFrm::ProcessMessages() {
  if (FCargando) {
    // Every company comes selected; the title image changes only once.
    FNumSeleccionados = tblBasesDatos->RecordCount();
    ActualizarTotales();
    if (!FSeleccionados) {
      FSeleccionados = true;
      grdBasesDatos->RefreshDisplay();
    }
  }
  // Pending events are handled here, so clicks on Cancel or close are seen between the engine's
  // steps.
  Application->ProcessMessages();
}

void TParvenkoFrm::MostrarAnimacionAvance(const QString& ATexto) {
  FAvance = 0;
  prgrsbrConvertir->SetMax(100);
  prgrsbrConvertir->SetPosition(0);
  // The bar advances once a second while the timer runs.
  tmrAvance->SetInterval(1000);
  tmrAvance->SetEnabled(true);
  sttsbarAvance->SetPanelText(0, ATexto);
}

void TParvenkoFrm::ReportarBDConvertida(const QString& ABD) {
  if (FLoguearBdsConvertidas) FListaBdsConvertidas << ABD;
}

void TParvenkoFrm::OcultarAnimacionAvance() {
  FAvance = 0;
  prgrsbrConvertir->SetPosition(0);
  tmrAvance->SetEnabled(false);
  sttsbarAvance->SetPanelText(0, QString());
}

void TParvenkoFrm::tmrAvanceTimer() {
  FAvance += 10;
  // Positions cycle through 0, 10 … 100; the next tick (110) wraps to 0.
  if (FAvance > 100) FAvance = 0;
  prgrsbrConvertir->SetPosition(FAvance);
}

void TParvenkoFrm::sttsbarAvanceDrawPanel(int APanel, const QRect& ARect) {
  if (APanel != 1) return;
  // The bar fills the panel but for 15 pixels on the right. It is moved only when its bounds
  // differ, so repeated draws do not lay it out again.
  const QRect destino(ARect.left(), ARect.top(), ARect.width() - 15, ARect.height());
  if (prgrsbrConvertir->BoundsRect() != destino)
    prgrsbrConvertir->SetBounds(destino.left(), destino.top(), destino.width(), destino.height());
}

void TParvenkoFrm::btnExaminarClick() {
  // The dialog opens in the installed tool's folder; cancelling it leaves the path as it was.
  OpenDialog->InitialDir = FGbakFBActual;
  if (OpenDialog->Execute()) edtGbak->SetText(OpenDialog->FileName);
}
