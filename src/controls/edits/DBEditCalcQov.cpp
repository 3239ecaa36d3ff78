#include "controls/edits/DBEditCalcQov.h"

#include <qdrawutil.h>

#include <QPainter>
#include <QRegularExpression>
#include <QStyle>

#include "controls/calculator/CalculadoraForm.h"
#include "platform/forms/Application.h"
#include "platform/forms/ClassNames.h"
#include "platform/forms/Form.h"
#include "platform/forms/Screen.h"
#include "platform/forms/VirtualKeys.h"
#include "platform/rtl/FloatFormat.h"
#include "platform/rtl/FormatSettings.h"

namespace {

// The glyph of the button in the library's 16-pixel image list.
constexpr int ImagenCalcBtn = 254;

// The text as a number: plain, or with the process's thousands separators between groups of three
// digits; 0 when it is no number.
double LeerNumero(QString ATexto) {
  const QString miles = QRegularExpression::escape(FormatSettings.ThousandSeparator);
  const QString decimal = QRegularExpression::escape(FormatSettings.DecimalSeparator);
  const QRegularExpression agrupado(QStringLiteral("^-?\\d{1,3}(%1\\d{3})+(%2\\d*)?$").arg(miles, decimal));
  if (agrupado.match(ATexto).hasMatch()) ATexto.remove(FormatSettings.ThousandSeparator);
  long double valor = 0;
  return TryStrToFloat(ATexto, valor) ? static_cast<double>(valor) : 0;
}

}  // namespace

namespace DBEditCalcQov {

TwwEditComboButton::TwwEditComboButton(TqovDBEditCalc& AEdit) : TwwComboButton(&AEdit), FEdit(AEdit) {}

void TwwEditComboButton::Paint(QPainter& APainter) {
  if (FEdit.skipUpdate) return;
  const QRect r = rect();
  bool porOmision = true;
  FEdit.FMouseInButtonControl = MouseInControl();
  const bool resaltado = MouseInControl() || FEdit.hasFocus() || FEdit.PadreDeClase(u"TwwDBGrid");
  const bool flechaTransparente = FEdit.ButtonEffects().Transparent() && FEdit.ButtonStyle() == cbsDownArrow;
  if ((Glyph().isNull() || resaltado) && !flechaTransparente) FEdit.DrawButton(APainter, r, porOmision);
  if (porOmision) {
    SetEllipsis(FEdit.ButtonStyle() == cbsEllipsis);
    TwwComboButton::Paint(APainter);
  }
  if (resaltado || !FEdit.ButtonEffects().Flat()) qDrawShadeRect(&APainter, r, palette(), isDown(), 1);
}

TBtnWinControl::TBtnWinControl(TqovDBEditCalc& AEdit) : QWidget(), TControl(this, &AEdit), EditControl(AEdit) {}

void TBtnWinControl::paintEvent(QPaintEvent* /*AEvent*/) {
  if (EditControl.skipUpdate || EditControl.ButtonEffects().Transparent()) return;
  QPainter(this).fillRect(rect(), EditControl.palette().color(QPalette::Base));
}

void TBtnWinControl::leaveEvent(QEvent* AEvent) {
  QWidget::leaveEvent(AEvent);
  if (!EditControl.ButtonEffects().Flat() || EditControl.hasFocus()) return;
  if (EditControl.ButtonEffects().Transparent() && EditControl.parentWidget())
    EditControl.parentWidget()->update(EditControl.AreaEnPadre());
  update();
}

void TwwEditButtonEffects::Refresh() {
  TwwButtonEffects::Refresh();
  FEdit.ActualizarGlifo();
}

}  // namespace DBEditCalcQov

using namespace DBEditCalcQov;

TqovDBEditCalc::TqovDBEditCalc(TComponent* AOwner)
    : TqovDBEdit(AOwner),
      FImageList(new TqovImgLst16(this)),
      FBtnControl(new TBtnWinControl(*this)),
      FButton(new TwwEditComboButton(*this)),
      FButtonEffects(std::make_unique<TwwEditButtonEffects>(*this, *FButton)) {
  FBtnControl->SetParent(this);
  FBtnControl->setCursor(Qt::ArrowCursor);
  FButton->SetWidth(AnchoAutomatico());
  FButton->SetParent(FBtnControl);
  ActualizarGlifo();
  connect(FButton, &QAbstractButton::clicked, this, [this] { RunHandler([this] { BtnClick(FButton); }); });
  connect(FButton, &QAbstractButton::pressed, this, [this] { RepintarFondo(); });
  UbicarBoton();
}

TqovDBEditCalc::~TqovDBEditCalc() = default;

void TqovDBEditCalc::SetButtonStyle(TwwComboButtonStyle AValue) {
  if (AValue == FButtonStyle) return;
  FButtonStyle = AValue;
  ActualizarGlifo();
  FButton->update();
}

void TqovDBEditCalc::ActualizarGlifo() {
  const bool plano = FButtonEffects->Flat() || FButtonEffects->Transparent();
  if (FButtonStyle == cbsDownArrow && plano) return FButton->SetGlyph(FButton->DropDownGlyph());
  QPixmap glifo = QPixmap::fromImage(FImageList->Image(ImagenCalcBtn));
  glifo.setDevicePixelRatio(FButton->devicePixelRatioF());
  FButton->SetGlyph(glifo);
}

void TqovDBEditCalc::DrawButton(QPainter& APainter, const QRect& ARect, bool& ADefaultDraw) const {
  if (FButtonStyle == cbsCustom) return;
  ADefaultDraw = false;
  const bool plano = FButton->Flat() && !FButton->MouseInControl() && !hasFocus();
  if (FButtonStyle == cbsEllipsis)
    return FButton->DrawEllipsis(APainter, ARect, isEnabled(), plano, FButtonEffects->Transparent());
  if (!plano) FButton->DrawPanel(APainter, ARect, FButton->isDown());
  const int margen = ARect.width() / 4;
  FButton->DrawDropDownArrow(APainter, ARect.adjusted(margen, margen, -margen, -margen), isEnabled());
}

bool TqovDBEditCalc::PadreDeClase(QStringView AClase) const {
  const QWidget* padre = ParentControl();
  return padre && InheritsFromClassName(*padre, AClase);
}

QRect TqovDBEditCalc::AreaEnPadre() const { return FBtnControl->geometry().translated(pos()); }

void TqovDBEditCalc::RepintarFondo() {
  if (!FButtonEffects->Transparent() || !parentWidget()) return;
  skipUpdate = true;
  parentWidget()->repaint(AreaEnPadre());
  skipUpdate = false;
}

int TqovDBEditCalc::AnchoAutomatico() const {
  return qMax(ToSystemPixels(style()->pixelMetric(QStyle::PM_ScrollBarExtent)), 15);
}

void TqovDBEditCalc::SetButtonWidth(int AValue) {
  if (AValue == FButtonWidth) return;
  FButtonWidth = AValue;
  FButton->SetWidth(AValue != 0 ? AValue : AnchoAutomatico());
  UbicarBoton();
}

void TqovDBEditCalc::SetShowButton(bool AValue) {
  if (AValue == FShowButton) return;
  FShowButton = AValue;
  FBtnControl->SetVisible(AValue);
  SetEditRect();
  Invalidate();
}

void TqovDBEditCalc::Loaded() {
  if (FButtonWidth == 0) FButton->SetWidth(AnchoAutomatico());
  if (Parent() || Owner()) UbicarBoton();
  TqovDBEdit::Loaded();
}

void TqovDBEditCalc::Invalidate() {
  TqovDBEdit::Invalidate();
  FButton->Invalidate();
}

void TqovDBEditCalc::UbicarBoton() {
  // The container, as wide as the button, fills the client area's height at its right edge (the edit has no
  // edit frame of its own, which would move it 2 pixels in): in the client area's terms its left side is at
  // the edit's width - its own - 4 inside the 3-D border, at the edit's width - its own without a border.
  const int ancho = FButton->Width();
  const int izquierda = Width() - ancho - (hasFrame() ? 4 : 0);
  FBtnControl->SetBounds(Borde() + izquierda, Borde(), ancho, AltoCliente());
  // Without a border the button's top edge lies above the container.
  if (hasFrame())
    FButton->SetBounds(0, 0, ancho, FBtnControl->Height());
  else
    FButton->SetBounds(0, -2, ancho, FBtnControl->Height() + 1);
  SetEditRect();
}

void TqovDBEditCalc::SetEditRect() {
  // Without a border the text keeps 1 pixel off the edges. In a grid it lines up with the text of the cells
  // instead, but in a data inspector (a grid too), which keeps the 1 pixel.
  int izquierda = hasFrame() ? 0 : 1;
  int arriba = izquierda;
  if (!hasFrame() && !PadreDeClase(u"TwwDataInspector") && PadreDeClase(u"TCustomGrid")) {
    izquierda = 2;
    arriba = PadreDeClase(u"TwwDBGrid") ? 1 : 2;
  }
  const int derecha = FShowButton ? FBtnControl->Left() - Borde() - 1 : AnchoCliente() - 10;
  const int abajo = AltoCliente() + 1;
  FEditRect = QRect(izquierda, arriba, derecha - izquierda, abajo - arriba);
  // The text is laid out inside the client area: what lies beyond it needs no margin.
  setTextMargins(ToQtPixels(izquierda), ToQtPixels(arriba), ToQtPixels(qMax(0, AnchoCliente() - derecha)),
                 ToQtPixels(qMax(0, AltoCliente() - abajo)));
}

void TqovDBEditCalc::resizeEvent(QResizeEvent* AEvent) {
  TqovDBEdit::resizeEvent(AEvent);
  UbicarBoton();
}

bool TqovDBEditCalc::event(QEvent* AEvent) {
  const bool resultado = TqovDBEdit::event(AEvent);
  // The text's rectangle depends on the control the edit is placed in.
  if (AEvent->type() == QEvent::ParentChange) SetEditRect();
  return resultado;
}

void TqovDBEditCalc::BtnClick(QObject* /*Sender*/) { EditarConCalculadora(QChar()); }

void TqovDBEditCalc::EditarConCalculadora(QChar AOperador) {
  double valor = LeerNumero(Text());
  SetFocus();
  if (Bounded()) DataLink().Edit();
  if (MostrarCalculadora(ParentForm(), AOperador, valor) != mrOk) return SelectAll();
  // A result is written only where the operator could have typed it.
  if (!NoEditable() && !ReadOnly() && (!Bounded() || Editando())) {
    SetText(FloatToStrF(valor, TFloatFormat::General, 15, 0));
    if (Bounded()) DataLink().Modified();
    SetModified(true);
  }
  SelectAll();
}

void TqovDBEditCalc::KeyDown(int& AKey, TShiftState AShift) {
  if ((AKey == VK_DOWN && AShift.testFlag(ssAlt)) || (AKey == VK_F4 && AShift == TShiftState())) {
    EditarConCalculadora(QChar());
    AKey = 0;
  }
  TqovDBEdit::KeyDown(AKey, AShift);
}

void TqovDBEditCalc::KeyPress(QChar& AKey) {
  const QString texto = Text();
  const bool signo = texto == QLatin1String("-");
  bool abrir = false;
  if (AKey == QLatin1Char('*') || AKey == QLatin1Char('+') || AKey == QLatin1Char('/'))
    abrir = !texto.isEmpty() && !signo;
  else if (AKey == QLatin1Char('-'))
    abrir = !signo && texto.size() != SelLength() && (texto.contains(AKey) || SelStart() != 0);
  if (!abrir) return TqovDBEdit::KeyPress(AKey);
  const QChar operador = AKey;
  AKey = QChar();
  EditarConCalculadora(operador);
}
