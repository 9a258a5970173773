/*
 * Keeps the offset edit numeric and in range. The validator strips other characters as text goes
 * in, leaving the edit lowers a number that is too large, and value() converts what stands there.
 * A failed conversion shown on leaving is remembered in reported_, so value() can mark its own
 * error for the same text as already shown.
 */
#include "portsetup/di_offset_edit.h"

#include "controls/convert_error.h"

#include <QValidator>

namespace portsetup {
namespace {

// Drops every character but the digits, wherever it comes from.
class DigitsOnly : public QValidator {
 public:
  using QValidator::QValidator;
  // Cleans the input instead of refusing it and moves the cursor along: "1a2b" with the cursor at
  // 3 becomes "12" with the cursor at 2.
  State validate(QString& input, int& pos) const override {
    QString digits;
    int kept_before_cursor = 0;
    for (int i = 0; i < input.size(); ++i) {
      if (input[i] < QChar('0') || input[i] > QChar('9')) continue;
      digits += input[i];
      if (i < pos) ++kept_before_cursor;
    }
    input = digits;
    pos = kept_before_cursor;
    return Acceptable;
  }
};

}  // namespace

DiOffsetEdit::DiOffsetEdit(QWidget* parent) : QLineEdit("0", parent) {
  setObjectName("edtDI_Offset");
  setValidator(new DigitsOnly(this));
  connect(this, &QLineEdit::textChanged, this, [this] { reported_.reset(); });
}

uint16_t DiOffsetEdit::value() const {
  try {
    return static_cast<uint16_t>(controls::decimal_int_or_throw(text().toStdString()));
  } catch (controls::EConvertError& error) {
    error.already_reported = reported_ == text();
    // The mark serves one call: a second value() on the same bad text throws unmarked.
    reported_.reset();
    throw;
  }
}

void DiOffsetEdit::edtDI_OffsetExit() {
  try {
    if (controls::decimal_int_or_throw(text().toStdString()) > kLargestDiOffset)
      setText(QString::number(kLargestDiOffset));
  } catch (const controls::EConvertError& error) {
    controls::report_convert_error(error);
    reported_ = text();
  }
}

void DiOffsetEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  edtDI_OffsetExit();
}

}  // namespace portsetup
