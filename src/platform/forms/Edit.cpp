/*
 * Maps the edit interface of TCustomEdit onto QLineEdit. Text changes run Change under RunHandler,
 * keys go through ProcessKey with Qt's own handling as the fallback, and password mode keeps the
 * text from the clipboard.
 */
#include "platform/forms/Edit.h"

#include <QKeyEvent>
#include <QResizeEvent>

#include "platform/forms/Application.h"

TEdit::TEdit(TComponent* AOwner) : QLineEdit(), TCustomEdit(this, AOwner) {
  SetBounds(0, 0, 121, 21);
  connect(this, &QLineEdit::textChanged, this, [this] { RunHandler([this] { Change(); }); });
}

// With a selection, SelStart is where the selection starts, whichever side the caret is on.
int TEdit::SelStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }

void TEdit::SetSelLength(int AValue) { setSelection(SelStart(), AValue); }

void TEdit::SetPasswordChar(QChar AValue) {
  FPasswordChar = AValue;
  // A null character gives normal echo. Any other character selects Qt's password mode, but the
  // character itself is not handed to Qt.
  setEchoMode(AValue.isNull() ? QLineEdit::Normal : QLineEdit::Password);
}

void TEdit::SetBorderStyle(TFormBorderStyle AValue) {
  if (AValue == BorderStyle()) return;
  setFrame(AValue != bsNone);
  // The platform makes the edit's window anew, which is sized again.
  QResizeEvent tamano(size(), size());
  // A resize event with equal old and new sizes lays the edit out again without changing its size.
  QCoreApplication::sendEvent(this, &tamano);
}

void ClearLineEditUndo(QLineEdit& AEdit) {
  // Setting the text anew starts a new undo history.
  const QSignalBlocker bloqueo(&AEdit);
  const int caret = AEdit.cursorPosition();
  const bool modificado = AEdit.isModified();
  AEdit.setText(AEdit.text());
  AEdit.setCursorPosition(caret);
  AEdit.setModified(modificado);
}

void TEdit::CutToClipboard() {
  if (!IsPassword()) cut();
}

void TEdit::CopyToClipboard() {
  if (!IsPassword()) copy();
}

void TEdit::keyPressEvent(QKeyEvent* AEvent) {
  ProcessKey(*AEvent, [this](QKeyEvent& AKey) { QLineEdit::keyPressEvent(&AKey); });
}
