/*
 * Implements the control part that form-layer widgets mix in: bounds in the system's pixels,
 * colour, popup menu, anchors, tab order and scaling, all applied to the widget that Widget()
 * returns. Two event filters join the control to Qt. One sits on the widget and turns focus and
 * enabled changes into DoEnter, DoExit and EnabledChanged. The other is created only once anchors
 * are set; it sits on the parent and calls ApplyAnchors on each parent resize. Anchoring works
 * from a reference taken by RecordAnchorRules: the control's geometry and its parent's size,
 * recorded again on every SetBounds, SetParent and SetAnchors.
 */
#include "platform/forms/Control.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <algorithm>
#include <climits>
#include <vector>

#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/forms/Menus.h"
#include "platform/forms/Screen.h"

// Follows the resizes of the control's parent, for the anchors.
class TControl::TFiltroAnclas : public QObject {
 public:
  // The filter is parented to the control's widget (see SetAnchors), so it is destroyed with the
  // widget.
  TFiltroAnclas(TControl& AControl, QObject* AParent) : QObject(AParent), FControl(AControl) {}

  bool eventFilter(QObject* AObjeto, QEvent* AEvento) override {
    // Only the current parent's resizes count; returning false lets the parent still handle the
    // event.
    if (AEvento->type() == QEvent::Resize && AObjeto == FControl.Parent()) FControl.ApplyAnchors();
    return false;
  }

 private:
  TControl& FControl;
};

// Passes the widget's focus and enabled-state changes on to the control, under RunHandler.
class TControl::TFiltroEventos : public QObject {
 public:
  explicit TFiltroEventos(TControl& AControl) : FControl(AControl) {}

  bool eventFilter(QObject* AObjeto, QEvent* AEvento) override {
    // Events of any other object pass on untouched.
    if (AObjeto != FControl.Widget()) return false;
    switch (AEvento->type()) {
      case QEvent::FocusIn:
        RunHandler([this] { FControl.DoEnter(); });
        break;
      case QEvent::FocusOut:
        RunHandler([this] { FControl.DoExit(); });
        break;
      case QEvent::EnabledChange:
        RunHandler([this] { FControl.EnabledChanged(); });
        break;
      default:
        break;
    }
    return false;
  }

 private:
  TControl& FControl;
};

// The widget must already be constructed, since its focus policy is read here; it becomes the base
// that SetTabStop widens or narrows.
TControl::TControl(QWidget* ASelf, TComponent* AOwner)
    : TComponent(ASelf, AOwner), FFocusPolicy(ASelf->focusPolicy()), FFiltroEventos(new TFiltroEventos(*this)) {
  ASelf->installEventFilter(FFiltroEventos);
}

// The filter goes with the control part, before the widget itself is destroyed.
TControl::~TControl() { delete FFiltroEventos; }

void TControl::DoEnter() {
  if (OnEnter) OnEnter(Self());
}

void TControl::DoExit() {
  if (OnExit) OnExit(Self());
}

void TControl::SetParent(QWidget* AParent) {
  // A new widget is hidden but not explicitly so. Only a widget hidden on purpose stays hidden,
  // because setParent hides the widget it moves.
  const bool oculto = Widget()->isHidden() && Widget()->testAttribute(Qt::WA_WState_ExplicitShowHide);
  // The anchor filter moves from the old parent to the new one.
  if (FFiltroAnclas && Parent()) Parent()->removeEventFilter(FFiltroAnclas);
  Widget()->setParent(AParent);
  if (AParent && !oculto) Widget()->show();
  if (FFiltroAnclas && AParent) AParent->installEventFilter(FFiltroAnclas);
  RecordAnchorRules();
}

QWidget* TControl::ParentControl() const {
  QWidget* padre = Parent();
  // A control in a scroll area's viewport belongs to the scroll area rather than to the viewport.
  auto* area = padre ? qobject_cast<QAbstractScrollArea*>(padre->parentWidget()) : nullptr;
  return area && area->viewport() == padre ? area : padre;
}

TForm* TControl::ParentForm() const { return dynamic_cast<TForm*>(Widget()->window()); }

int TControl::Left() const {
  // A window's position and size include its frame.
  return ToSystemPixels(Widget()->isWindow() ? Widget()->frameGeometry().x() : Widget()->x());
}

int TControl::Top() const {
  return ToSystemPixels(Widget()->isWindow() ? Widget()->frameGeometry().y() : Widget()->y());
}

int TControl::Width() const {
  return ToSystemPixels(Widget()->isWindow() ? Widget()->frameGeometry().width() : Widget()->width());
}

int TControl::Height() const {
  return ToSystemPixels(Widget()->isWindow() ? Widget()->frameGeometry().height() : Widget()->height());
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  QWidget* w = Widget();
  if (w->isWindow()) {
    // A window's bounds take in its frame, which Qt keeps apart from its client area.
    const QSize marco = w->frameGeometry().size() - w->geometry().size();
    w->resize(ToQtPixels(AWidth) - marco.width(), ToQtPixels(AHeight) - marco.height());
    w->move(ToQtPixels(ALeft), ToQtPixels(ATop));
  } else {
    w->setGeometry(ToQtPixels(ALeft), ToQtPixels(ATop), ToQtPixels(AWidth), ToQtPixels(AHeight));
  }
  // The new bounds become the anchor reference, and then controls anchored inside this one are
  // placed again.
  RecordAnchorRules();
  ApplyChildAnchors();
}

void TControl::ApplyChildAnchors() {
  for (QObject* hijo : Widget()->children())
    if (auto* c = dynamic_cast<TControl*>(hijo); c && c->FFiltroAnclas) c->ApplyAnchors();
}

// WA_ForceDisabled is set only by the widget's own setEnabled(false), not by a disabled parent.
bool TControl::Enabled() const { return !Widget()->testAttribute(Qt::WA_ForceDisabled); }

void TControl::SetEnabled(bool AValue) { Widget()->setEnabled(AValue); }

bool TControl::Visible() const { return !Widget()->isHidden(); }

void TControl::SetVisible(bool AValue) { Widget()->setVisible(AValue); }

void TControl::SetColor(TColor AValue) {
  FColor = AValue;
  QPalette paleta = Widget()->palette();
  // clDefault puts back the application palette's colour for that role.
  paleta.setColor(ColorRole(), AValue == clDefault ? QPalette().color(ColorRole()) : ColorToQColor(AValue));
  Widget()->setPalette(paleta);
  // A window-role colour shows only when the widget fills its own background.
  if (ColorRole() == QPalette::Window) Widget()->setAutoFillBackground(AValue != clDefault);
}

void TControl::SetPopupMenu(TPopupMenu* AValue) {
  if (AValue == FPopupMenu) return;
  QWidget* w = Widget();
  // If the old menu was destroyed, the QPointer is null and its connection has already gone with
  // it.
  if (FPopupMenu) QObject::disconnect(w, &QWidget::customContextMenuRequested, FPopupMenu, nullptr);
  FPopupMenu = AValue;
  w->setContextMenuPolicy(AValue ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
  if (AValue)
    QObject::connect(w, &QWidget::customContextMenuRequested, AValue,
                     [this, AValue](const QPoint& APos) { AValue->PopupFor(this, Widget()->mapToGlobal(APos)); });
}

void TControl::SetAnchors(TAnchors AValue) {
  FAnchors = AValue;
  // The filter is created once anchors first differ from left and top, and it stays after that.
  // Left and top alone would move nothing.
  if (!FFiltroAnclas && AValue != (TAnchors(akLeft) | akTop)) {
    FFiltroAnclas = new TFiltroAnclas(*this, Widget());
    if (Parent()) Parent()->installEventFilter(FFiltroAnclas);
  }
  RecordAnchorRules();
}

void TControl::RecordAnchorRules() {
  if (!Parent()) return;
  FAnchorRect = Widget()->geometry();
  FAnchorParent = Parent()->size();
}

void TControl::ApplyAnchors() {
  const TForm* forma = ParentForm();
  // While the form is scaling, anchors are left alone, because ChangeScale sets the bounds itself.
  if (!Parent() || (forma && forma->Scaling())) return;
  const QSize delta = Parent()->size() - FAnchorParent;
  QRect r = FAnchorRect;
  // Each axis: kept at the near edge, at the far edge, stretched between both, or kept centred.
  const auto eje = [](bool ACerca, bool ALejos, int& APos, int& ATam, int ADelta) {
    if (ACerca && ALejos)
      ATam += ADelta;
    else if (ALejos)
      APos += ADelta;
    else if (!ACerca)
      APos += ADelta / 2;
  };
  int x = r.x(), y = r.y(), w = r.width(), h = r.height();
  eje(FAnchors.testFlag(akLeft), FAnchors.testFlag(akRight), x, w, delta.width());
  eje(FAnchors.testFlag(akTop), FAnchors.testFlag(akBottom), y, h, delta.height());
  // A parent shrunk below the reference can drive the size negative, so it is clamped at zero.
  Widget()->setGeometry(x, y, std::max(0, w), std::max(0, h));
}

bool TControl::TabStop() const { return Widget()->focusPolicy() & Qt::TabFocus; }

void TControl::SetTabStop(bool AValue) {
  // TabStop true adds tab focus to the widget's own policy, and false removes only that.
  Widget()->setFocusPolicy(AValue ? static_cast<Qt::FocusPolicy>(FFocusPolicy | Qt::TabFocus)
                                  : static_cast<Qt::FocusPolicy>(FFocusPolicy & ~Qt::TabFocus));
}

void TControl::SetTabOrder(int AValue) {
  FTabOrder = AValue;
  if (!Parent()) return;
  std::vector<TControl*> hermanos;
  for (QObject* hijo : Parent()->children())
    if (auto* c = dynamic_cast<TControl*>(hijo)) hermanos.push_back(c);
  std::stable_sort(hermanos.begin(), hermanos.end(), [](const TControl* A, const TControl* B) {
    // An unset order (negative) sorts last. The stable sort keeps children order among equal keys.
    const auto clave = [](const TControl* C) { return C->FTabOrder < 0 ? INT_MAX : C->FTabOrder; };
    return clave(A) < clave(B);
  });
  // Chaining consecutive pairs orders the whole sibling list.
  for (size_t i = 1; i < hermanos.size(); ++i) QWidget::setTabOrder(hermanos[i - 1]->Widget(), hermanos[i]->Widget());
}

bool TControl::CanFocus() const {
  const QWidget* w = Widget();
  // Visibility is judged within the control's window, so a control on a form not yet shown can
  // still count.
  return w->focusPolicy() != Qt::NoFocus && w->isEnabled() && w->isVisibleTo(w->window());
}

void TControl::SetFocus() { Widget()->setFocus(Qt::OtherFocusReason); }

bool TControl::DialogKey(int /*AKey*/, TShiftState /*AShift*/) { return false; }

void TControl::ScaleForPPI(int ANewPPI) {
  const TForm* forma = ParentForm();
  // The factor runs from the form's current resolution, or from the screen's when there is no
  // form.
  ChangeScale(ANewPPI, forma ? forma->CurrentPPI() : Screen.PixelsPerInch());
}

void TControl::ChangeScale(int M, int D) {
  if (M == D) return;
  const int x = MulDiv(Left(), M, D);
  const int y = MulDiv(Top(), M, D);
  // The far edges are scaled and the sizes taken as differences, so controls that touched before
  // scaling still touch after it.
  SetBounds(x, y, MulDiv(Left() + Width(), M, D) - x, MulDiv(Top() + Height(), M, D) - y);
  // Only a font set on the widget itself is scaled; an inherited font follows its parent.
  if (Widget()->testAttribute(Qt::WA_SetFont)) {
    QFont fuente = Widget()->font();
    SetFontHeight(fuente, MulDiv(FontHeight(fuente), M, D));
    Widget()->setFont(fuente);
  }
}

// QWidget is the first base, so it is built before TControl reads its focus policy.
TGraphicControl::TGraphicControl(TComponent* AOwner) : QWidget(), TControl(this, AOwner) {
  setFocusPolicy(Qt::NoFocus);
}
