/*
 * Implements a number box that keeps a value, the raw text being edited and a formatted view of
 * the value. Gaining the focus swaps in the raw text, and losing it swaps the formatted text back.
 * Printable keys are tested before the edit sees them; other changes, such as deletions and
 * pastes, are judged afterwards in Change. Two flags tell Change where a text came from: showing_
 * for the control's own texts and key_accepted_ for keys already tested.
 */
#include "controls/number_edit.h"

#include "controls/number_text.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace controls {
namespace {

// Focus that goes to a menu or another window comes back to the same edit.
bool edit_ends(const QFocusEvent& event) {
  return event.reason() != Qt::PopupFocusReason && event.reason() != Qt::ActiveWindowFocusReason;
}

}  // namespace

TNumberEdit::TNumberEdit(QWidget* parent) : QLineEdit(parent) {
  ShowText(raw_text_);
  SetShowFormatted(true);
  connect(this, &QLineEdit::textChanged, this, &TNumberEdit::Change);
}

void TNumberEdit::SetShowFormatted(bool formatted) {
  show_formatted_ = formatted;
  setAlignment((formatted ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

// Texts the control shows itself are no edits.
void TNumberEdit::ShowText(const std::string& text) {
  showing_ = true;
  setText(QString::fromStdString(text));
  showing_ = false;
}

void TNumberEdit::SetValue(double value) {
  // A value outside the bounds is ignored, not clamped. NaN fails both comparisons of IsInField
  // and is ignored as well.
  if (value == value_ || !IsInField(value)) return;
  value_ = value;
  raw_text_ = FloatToStr(value);
  ShowText(hasFocus() ? raw_text_ : FormatFloat(format_, value_));
}

void TNumberEdit::focusInEvent(QFocusEvent* event) {
  if (show_formatted_) {
    ShowText(raw_text_);
    SetShowFormatted(false);
  }
  QLineEdit::focusInEvent(event);
}

void TNumberEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (!edit_ends(*event)) return;
  raw_text_ = text().toStdString();
  // Formats value_, not the text: value_ has followed the accepted edits, so nothing needs parsing
  // here.
  ShowText(FormatFloat(format_, value_));
  SetShowFormatted(true);
}

void TNumberEdit::keyPressEvent(QKeyEvent* event) {
  const QString typed = event->text();
  const bool printable = typed.size() == 1 && typed[0].unicode() >= 32 &&
                         typed[0].unicode() != 127 && !(event->modifiers() & Qt::ControlModifier);
  if (printable) {
    // The text as it would be with the key: at the caret, or over the selection.
    QString candidate = text();
    if (hasSelectedText())
      candidate.replace(selectionStart(), selectedText().size(), typed);
    else
      candidate.insert(cursorPosition(), typed);
    const auto number = StrToFloat(candidate.toStdString());
    // The key is dropped unless the whole resulting text is a number in bounds: with a maximum of
    // 100, typing 5 after "20" would make 205 and does nothing.
    if (!number || !IsInField(*number)) return;
    key_accepted_ = true;
    value_ = *number;
    raw_text_ = candidate.toStdString();
  }
  // The edit emits textChanged from within this call, so Change runs while key_accepted_ is still
  // set.
  QLineEdit::keyPressEvent(event);
  key_accepted_ = false;  // a key the edit did not take changes nothing
}

void TNumberEdit::Change() {
  if (showing_) return;
  if (key_accepted_) {
    key_accepted_ = false;
    emit OnChange();
    return;
  }
  const std::string now = text().toStdString();
  // An empty text is no number but is let stand as 0, so that the user can clear the box and type
  // afresh.
  if (now.empty()) {
    raw_text_.clear();
    value_ = 0;
    return;
  }
  const auto number = StrToFloat(now);
  if (number && IsInField(*number)) {
    value_ = *number;
    raw_text_ = now;
    emit OnChange();
    return;
  }
  // Puts the last good text back. This enters Change again, where the restored text is taken like
  // another edit.
  setText(QString::fromStdString(raw_text_));
}

}  // namespace controls
