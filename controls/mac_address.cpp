/*
 * Implements a MAC address editor made of six line edits, with the dashes painted between them by
 * the frame itself. The address is held three ways: the text of the boxes, a byte value per box
 * and the composed text_. A changed box text, typed or set by code, reaches BoxChanged, which
 * brings value and text_ into step and emits OnChange. RefreshBoxes is the exception: it silences
 * BoxChanged and rebuilds text_ in one go. Key presses of the boxes pass through eventFilter,
 * which makes the six edits act as one control for Tab and the arrow keys.
 */
#include "controls/mac_address.h"

#include "controls/convert_error.h"
#include "platform/ui_text.h"
#include "util/hex_digit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QValidator>

namespace controls {
namespace {

// Up to two hex digits, in the box's case.
class HexPairValidator : public QValidator {
 public:
  HexPairValidator(TEditCharCase charCase, QObject* parent) : QValidator(parent), case_(charCase) {}
  // An empty or one-digit box is acceptable too, since the user passes through both while typing.
  // The input is changed in place, which is how typed digits take the box's case.
  State validate(QString& input, int&) const override {
    if (input.size() > 2) return Invalid;
    for (const QChar c : input)
      if (c.unicode() > 0x7F || !hexdigit::IsDigit(static_cast<char>(c.unicode()))) return Invalid;
    if (case_ == TEditCharCase::ecUpperCase) input = input.toUpper();
    if (case_ == TEditCharCase::ecLowerCase) input = input.toLower();
    return Acceptable;
  }

 private:
  TEditCharCase case_;
};

}  // namespace

TMacAddress::TMacAddress(QWidget* parent) : QFrame(parent) {
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  white.setColor(QPalette::Base, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::IBeamCursor);
  SetBorderStyle(TFormBorderStyle::bsSingle);
  for (int i = 0; i < 6; ++i) {
    auto* edit = new QLineEdit(this);
    edit->setFrame(false);
    edit->setAlignment(Qt::AlignCenter);
    edit->setMaxLength(2);
    edit->setTextMargins(0, 0, 0, 0);
    edit->setFocusPolicy(Qt::ClickFocus);  // Tab leaves the control, not the box
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::textChanged, this, [this, i] { BoxChanged(i); });
    boxes_[static_cast<std::size_t>(i)].edit = edit;
  }
  // Gives the boxes their validators and "00", and text_ its 17 characters. BoxChanged replaces
  // pairs inside text_ by position, so text_ must have its full length before a box can report a
  // change.
  RefreshBoxes();
  resize(182, 21);
  SetText("00-00-00-00-00-00");
}

QString TMacAddress::Cased(QString text) const {
  if (char_case_ == TEditCharCase::ecUpperCase) return text.toUpper();
  if (char_case_ == TEditCharCase::ecLowerCase) return text.toLower();
  return text;
}

// Pads short boxes on the left, so the result has 17 characters even while a box is empty or holds
// one digit: "A" becomes "0A".
std::string TMacAddress::Compose() const {
  std::string text;
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    if (i > 0) text += '-';
    QString shown = boxes_[i].edit->text();
    while (shown.size() < 2) shown.prepend(QLatin1Char('0'));
    text += shown.toStdString();
  }
  return text;
}

// Each box shows its value in lower case, then in the box's case, as a new box would.
void TMacAddress::RefreshBoxes() {
  // Keeps BoxChanged quiet, so a change of case emits no OnChange; text_ is composed once after
  // the loop instead.
  refreshing_ = true;
  for (auto& box : boxes_) {
    // The validator keeps the case it was built with, so a new one is needed here. It is set
    // before the text, because the old one would turn the digits back to the former case.
    box.edit->setValidator(new HexPairValidator(char_case_, box.edit));
    box.edit->setText(Cased(QString::asprintf("%02x", box.value)));
  }
  refreshing_ = false;
  text_ = Compose();
}

void TMacAddress::SetText(const std::string& text) {
  if (text == text_) return;
  // Boxes are filled while the text is being checked, and OnChange is emitted for a changed box
  // before the later ones are filled. A handler that reads GetText then sees new pairs in front
  // and old ones behind.
  CheckText(text);
  text_ = Compose();
}

void TMacAddress::CheckText(const std::string& text) {
  for (std::size_t p = 0; p < 17 && p < text.size(); ++p) {
    const char c = text[p];
    // Places repeat in threes: two digits, then a dash. A box is set once its second digit is
    // reached: p = 4 has 4 % 3 = 1 and 4 / 3 = 1, so box 1 takes text[3] and text[4]. Characters
    // from the 18th on are not looked at.
    const bool digit_place = p % 3 != 2;
    if (digit_place && hexdigit::IsDigit(c)) {
      if (p % 3 == 1) SetEditText(static_cast<int>(p / 3), text[p - 1], c);
    } else if (digit_place || c != '-') {
      throw EConvertError(KORVEX_TEXT_NOOP("KorvexText", " %1 is not a valid MAC string."), {text});
    }
  }
}

bool TMacAddress::SetEditText(int index, char first, char second) {
  if (!hexdigit::IsDigit(first) || !hexdigit::IsDigit(second) || index < 0 || index > 5) {
    return false;
  }
  auto& box = boxes_[static_cast<std::size_t>(index)];
  // When the shown text differs, this runs BoxChanged before it returns, so OnChange handlers run
  // inside this call.
  box.edit->setText(Cased(QString(QLatin1Char(first)) + QLatin1Char(second)));
  box.value =
      static_cast<uint8_t>(hexdigit::UncheckedValue(first) * 16 + hexdigit::UncheckedValue(second));
  return true;
}

void TMacAddress::SetField(int index, uint8_t value) {
  if (index < 0 || index > 5) return;
  auto& box = boxes_[static_cast<std::size_t>(index)];
  if (box.value == value) return;
  // Set before the text, as setText leads to BoxChanged, which updates text_ and emits OnChange.
  // An equal value has returned above and emits nothing.
  box.value = value;
  box.edit->setText(
      QString::asprintf(char_case_ == TEditCharCase::ecLowerCase ? "%02x" : "%02X", value));
}

uint8_t TMacAddress::GetField(int index) const {
  if (index < 0 || index > 5) return 0;
  return boxes_[static_cast<std::size_t>(index)].value;
}

void TMacAddress::FocusEdit(int index) {
  if (index < 0 || index > 5) return;
  boxes_[static_cast<std::size_t>(index)].edit->setFocus(Qt::OtherFocusReason);
}

void TMacAddress::BoxChanged(int index) {
  if (refreshing_) return;
  auto& box = boxes_[static_cast<std::size_t>(index)];
  const std::string shown = box.edit->text().toStdString();
  int value = 0;
  // Relies on the validator having let through hex digits alone. An empty box gives 0, "a" gives
  // 10 and "1F" gives 1 * 16 + 15 = 31.
  for (const char c : shown) value = value * 16 + hexdigit::UncheckedValue(c);
  box.value = static_cast<uint8_t>(value);
  // A box holding one digit stands in the text as that digit with a leading zero.
  const std::string pair =
      shown.size() >= 2 ? shown.substr(0, 2) : std::string(2 - shown.size(), '0') + shown;
  // A pair and its dash take three characters, so box 2 owns positions 6 and 7. An empty box
  // stands there as "00".
  text_.replace(3 * static_cast<std::size_t>(index), 2, pair);
  emit OnChange(index);
}

void TMacAddress::SetCharCase(TEditCharCase charCase) {
  if (charCase == char_case_) return;
  char_case_ = charCase;
  RefreshBoxes();
}

void TMacAddress::SetBorderStyle(TFormBorderStyle style) {
  border_style_ = style;
  ApplyBorderStyle(*this, style);
}

void TMacAddress::LayoutBoxes() {
  const QRect client = contentsRect();
  const int dash = fontMetrics().horizontalAdvance(QLatin1Char('-'));
  // Seven dash widths are set aside: one before each of the six boxes and one after the last. With
  // a client width of 182 and a dash of 7 a box gets (182 - 49) / 6 = 22, and box 1 starts at (22
  // + 7) * 1 + 7 = 36.
  const int width = (client.width() - 7 * dash) / 6;
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    const int left = (width + dash) * static_cast<int>(i) + dash;
    boxes_[i].edit->setGeometry(client.left() + left, client.top(), width, client.height());
  }
  // The dashes are painted at places taken from the boxes, so they must be redrawn when the boxes
  // move.
  update();
}

void TMacAddress::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  LayoutBoxes();
}

void TMacAddress::changeEvent(QEvent* event) {
  QFrame::changeEvent(event);
  if (event->type() == QEvent::FontChange) LayoutBoxes();  // the boxes follow the font
}

void TMacAddress::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::Text));
  const int dash = fontMetrics().horizontalAdvance(QLatin1Char('-'));
  for (std::size_t i = 0; i + 1 < boxes_.size(); ++i) {
    const QRect box = boxes_[i].edit->geometry();
    painter.drawText(QRect(box.right() + 1, box.top(), dash, box.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("-"));
  }
}

void TMacAddress::focusInEvent(QFocusEvent* event) {
  QFrame::focusInEvent(event);
  // LeaveByTab gives the frame the focus for a moment; sending it on to the first box here would
  // trap the user in the control.
  if (leaving_) return;  // passing through on the way out by Tab
  boxes_[0].edit->setFocus(Qt::OtherFocusReason);
  boxes_[0].edit->selectAll();
}

void TMacAddress::LeaveByTab(bool next) {
  leaving_ = true;
  // The step to the next widget has to start from the frame, as the boxes take no part in the Tab
  // order.
  setFocus(Qt::OtherFocusReason);
  leaving_ = false;
  focusNextPrevChild(next);
}

bool TMacAddress::BoxKey(int index, const QKeyEvent& key) {
  QLineEdit* edit = boxes_[static_cast<std::size_t>(index)].edit;
  // With a selection its start counts, not the caret. In a fully selected "00" the start is 0, so
  // Left goes to the previous box while Right stays in this one.
  const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
  switch (key.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      // Shift+Tab may arrive as Backtab or as Tab with Shift held; both go backwards.
      LeaveByTab(key.key() == Qt::Key_Tab && !(key.modifiers() & Qt::ShiftModifier));
      return true;
    case Qt::Key_Left:
      if (start == 0 && index > 0) FocusEdit(index - 1);
      // The arrow key still goes to the box it was pressed in, also when the focus has just moved
      // on.
      return false;
    case Qt::Key_Right:
      if (start >= edit->text().size() && index < 5) FocusEdit(index + 1);
      return false;
    default: return false;
  }
}

bool TMacAddress::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress)
    for (int i = 0; i < 6; ++i)
      if (watched == boxes_[static_cast<std::size_t>(i)].edit)
        return BoxKey(i, *static_cast<QKeyEvent*>(event));
  return QFrame::eventFilter(watched, event);
}

}  // namespace controls
