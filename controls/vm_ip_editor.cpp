/*
 * Edits an IPv4 address in four digit boxes separated by dots, readable as one text or as single
 * octets. Keys pass a filter that lets digits through and uses the dot to move on; each change of
 * a box then runs through FieldChange, which corrects the number and signals. Texts set by the
 * program take the same path with setting_text_ raised, which keeps the focus where it is. A text
 * the boxes cannot show exactly is kept beside them and returned by GetIP until an edit replaces
 * it.
 */
#include "controls/vm_ip_editor.h"

#include "controls/control_styles.h"
#include "controls/convert_error.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <vector>

namespace controls {
namespace {

constexpr int kFieldLeft[4] = {0, 35, 70, 105};
constexpr int kFieldWidth[4] = {30, 30, 30, 200};  // the last one is clipped by the panel
// Each dot begins where a box ends: 35 + 30 = 65 for the second, leaving 5 pixels before the next
// box at 70.
constexpr int kDotLeft[3] = {30, 65, 100};

// One to three digits of a value up to 255: a box shows it and keeps it as it is.
bool IsOctetText(const std::string& part) {
  // The length limit also keeps std::stoi within range. "007" passes and "256" does not.
  if (part.empty() || part.size() > 3) return false;
  for (const char c : part)
    if (c < '0' || c > '9') return false;
  return std::stoi(part) <= 255;
}

// The parts between the dots; more than four parts mean a text of no address.
std::vector<std::string> DottedParts(const std::string& text) {
  // Starting with one part makes an empty text one empty part; "1..2" gives "1", "" and "2".
  std::vector<std::string> parts(1);
  for (const char c : text) {
    if (c == '.')
      parts.emplace_back();
    else
      parts.back() += c;
  }
  return parts;
}

}  // namespace

TVMIPEditor::TVMIPEditor(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  setLineWidth(2);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  white.setColor(QPalette::Base, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);
  for (int i = 0; i < 4; ++i) {
    auto* field = new QLineEdit(QStringLiteral("0"), this);
    field->setMaxLength(3);
    field->setFrame(false);
    field->setFont(FixedFont());
    field->setTextMargins(0, 0, 0, 0);
    field->installEventFilter(this);
    // Fires for typed and program-set texts alike, while textEdited below fires for the user's
    // edits only.
    connect(field, &QLineEdit::textChanged, this, [this, i] { FieldChange(i); });
    connect(field, &QLineEdit::textEdited, this, [this] {
      modified_ = true;
      // From the first edit on, the boxes are the address.
      kept_text_.reset();
    });
    fields_[static_cast<std::size_t>(i)] = field;
  }
  for (int i = 0; i < 3; ++i) {
    auto* dot = new QLabel(QStringLiteral("."), this);
    dot->setFont(FixedFont());
    dot->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    dots_[static_cast<std::size_t>(i)] = dot;
  }
  resize(140, 23);
}

void TVMIPEditor::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  Layout();
}

// Clamping keeps widths from going negative: in a client 136 wide the last box gets 31 pixels, in
// one narrower than 105 it gets none.
void TVMIPEditor::Layout() {
  const QRect client = contentsRect();
  // Inside the frame: a box reaching beyond it would paint over its edge.
  for (std::size_t i = 0; i < fields_.size(); ++i)
    fields_[i]->setGeometry(client.left() + kFieldLeft[i], client.top(),
                            std::clamp(client.width() - kFieldLeft[i], 0, kFieldWidth[i]),
                            client.height());
  // A dot as wide as its glyph's cell in the font, centred where the 5-pixel gap is.
  for (std::size_t i = 0; i < dots_.size(); ++i) {
    // A 9-pixel glyph starts (9 - 5) / 2 = 2 pixels left of the gap.
    const int width = std::max(5, dots_[i]->fontMetrics().horizontalAdvance('.'));
    dots_[i]->setGeometry(client.left() + kDotLeft[i] - (width - 5) / 2, client.top(), width,
                          client.height());
  }
}

std::string TVMIPEditor::GetIP() const {
  if (kept_text_) return *kept_text_;
  std::string ip;
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    if (i > 0) ip += '.';
    ip += fields_[i]->text().toStdString();
  }
  return ip;
}

void TVMIPEditor::SetIP(const std::string& text) {
  std::vector<std::string> parts = DottedParts(text);
  const bool shown_as_is =
      parts.size() == 4 && std::all_of(parts.begin(), parts.end(), IsOctetText);
  // Missing parts become empty and show as 0; parts after the fourth are dropped.
  parts.resize(4);
  modified_ = false;
  // Set before the boxes, since each one signals by itself. A handler calling GetIP gets the kept
  // text in full, but without one it may see old and new boxes mixed.
  kept_text_ = shown_as_is ? std::nullopt : std::optional<std::string>(text);
  // Every box counts as changed, also one that held its part already.
  for (int i = 0; i < 4; ++i) {
    const std::string& part = parts[static_cast<std::size_t>(i)];
    const QString box = IsOctetText(part) ? QString::fromStdString(part) : QStringLiteral("0");
    if (fields_[static_cast<std::size_t>(i)]->text() != box) {
      SetFieldText(i, box);
    } else {
      // Setting an equal text emits no textChanged, so the change is run by hand under the same
      // flag.
      setting_text_ = true;
      FieldChange(i);
      setting_text_ = false;
    }
  }
}

// Texts set by the program leave the box's caret at its start, as the user's focus rules
// expect: only typing moves the focus on.
void TVMIPEditor::SetFieldText(int index, const QString& text) {
  // A correction inside FieldChange can nest in another call; only the outermost one may lower the
  // flag.
  const bool outer = !setting_text_;
  setting_text_ = true;
  fields_[static_cast<std::size_t>(index)]->setText(text);
  if (outer) setting_text_ = false;
}

void TVMIPEditor::FocusField(int index, bool select) {
  QLineEdit* field = fields_[static_cast<std::size_t>(index)];
  field->setFocus(Qt::OtherFocusReason);
  // Three characters are the most a box holds, so the next digit typed replaces them all.
  if (select) field->setSelection(0, 3);
}

void TVMIPEditor::FieldChange(int index) {
  QLineEdit* field = fields_[static_cast<std::size_t>(index)];
  const bool last = index == 3;
  // The third typed digit moves on to the next box; shorter numbers need the dot or Tab.
  if (!last && !setting_text_ && field->cursorPosition() == 3) FocusField(index + 1, true);
  try {
    if (field->text().isEmpty()) {
      SetFieldText(index, QStringLiteral("0"));
      if (field->hasFocus()) field->selectAll();  // typing replaces the 0
    } else if (decimal_int_or_throw(field->text().toStdString()) > 255) {
      // The correction is a text change too, so a nested FieldChange signals the 255 before this
      // call goes on.
      SetFieldText(index, QStringLiteral("255"));
      if (!last) FocusField(index + 1, false);
    }
  } catch (const EConvertError& e) {
    report_convert_error(e);
    // A text that is no number is reported and leaves without OnIPChange.
    return;
  }
  emit OnIPChange();
}

// True eats the key. The editing and focus keys listed first pass before their text is looked at,
// as some of them carry a control character that the digit test would refuse.
bool TVMIPEditor::FieldKeyPress(int index, const QKeyEvent& key) {
  switch (key.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Delete:
    case Qt::Key_Backspace: return false;
    default: break;
  }
  const QString text = key.text();
  if (text.isEmpty()) return false;  // navigation keys
  if (text == QLatin1String(".")) {
    // In the last box the dot is eaten without a move.
    if (index < 3) FocusField(index + 1, true);
    return true;
  }
  return !(text.size() == 1 && text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9'));
}

// Rewrites the number in its plain form when the focus leaves, so "007" becomes "7". This counts
// as a program change and touches neither modified_ nor kept_text_.
void TVMIPEditor::FieldExit(int index) {
  QLineEdit* field = fields_[static_cast<std::size_t>(index)];
  try {
    SetFieldText(index, QString::number(decimal_int_or_throw(field->text().toStdString())));
  } catch (const EConvertError& e) {
    report_convert_error(e);
  }
}

bool TVMIPEditor::eventFilter(QObject* watched, QEvent* event) {
  for (int i = 0; i < 4; ++i) {
    if (watched != fields_[static_cast<std::size_t>(i)]) continue;
    if (event->type() == QEvent::KeyPress) return FieldKeyPress(i, *static_cast<QKeyEvent*>(event));
    // The event still goes on to the box, which needs it to end its own focus state.
    if (event->type() == QEvent::FocusOut) FieldExit(i);
    break;
  }
  return QFrame::eventFilter(watched, event);
}

// On failure the octet keeps the value read last, and that is what GetIPField then returns. The
// index must be 0 to 3.
bool TVMIPEditor::ReadOctet(int index) {
  try {
    octets_[static_cast<std::size_t>(index)] = static_cast<uint8_t>(
        decimal_int_or_throw(fields_[static_cast<std::size_t>(index)]->text().toStdString()));
    return true;
  } catch (const EConvertError& e) {
    report_convert_error(e);
    return false;
  }
}

uint8_t TVMIPEditor::GetIPField(int index) {
  ReadOctet(index);
  return octets_[static_cast<std::size_t>(index)];
}

void TVMIPEditor::SetIPField(int index, uint8_t value) {
  if (!ReadOctet(index) || octets_[static_cast<std::size_t>(index)] == value) return;
  octets_[static_cast<std::size_t>(index)] = value;
  // Dropped before the box changes, so a handler of the change already reads the boxes.
  kept_text_.reset();
  SetFieldText(index, QString::number(value));
}

}  // namespace controls
