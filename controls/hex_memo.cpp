/*
 * Turns Qt's input, scrolling and clipboard traffic into calls on model_, which calls back through
 * HexMemoView to repaint, set up the scroll bars and follow the caret. The vertical position
 * belongs to the model: the bar sends it requests, and ScrollBarsChanged copies TopLine back. The
 * horizontal position is kept here in horz_offset_, which is zero or negative. While
 * ScrollBarsChanged sets the bars, updating_bars_ keeps their signals from coming back as user
 * input. The cell sizes link pixels to lines and columns.
 */
#include "controls/hex_memo.h"

#include "controls/code_page.h"

#include <QApplication>
#include <QClipboard>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <cstdlib>

namespace controls {
namespace {

constexpr int kHoverMs = 40;  // pointer rest before the selection grows at an edge
constexpr int kWheelNotch = 120;

HexKey key_of(int key) {
  switch (key) {
    case Qt::Key_PageUp: return HexKey::PageUp;
    case Qt::Key_PageDown: return HexKey::PageDown;
    case Qt::Key_End: return HexKey::End;
    case Qt::Key_Home: return HexKey::Home;
    case Qt::Key_Left: return HexKey::Left;
    case Qt::Key_Up: return HexKey::Up;
    case Qt::Key_Right: return HexKey::Right;
    case Qt::Key_Down: return HexKey::Down;
    default: return HexKey::None;
  }
}

}  // namespace

THexMemo::THexMemo(QWidget* parent) : QAbstractScrollArea(parent) {
  model_.SetView(this);
  select_color_ = palette().color(QPalette::Highlight);
  SetBorderStyle(TFormBorderStyle::bsSingle);
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setCursor(Qt::IBeamCursor);
  // Qt no longer erases the viewport before painting, so paintEvent has to fill every pixel it is
  // asked for.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setAutoFillBackground(false);
  viewport()->setAcceptDrops(true);
  horizontalScrollBar()->setSingleStep(cell_width_);
  // The view jumps when the thumb is released instead of following it.
  verticalScrollBar()->setTracking(false);
  connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, &THexMemo::VerticalAction);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
    if (!updating_bars_) model_.VScroll(HexVScroll::ThumbPosition, value);
  });
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
    if (updating_bars_) return;
    horz_offset_ = -value;
    viewport()->update();
  });
  // Each mouse move restarts this single shot, so it fires only once the pointer has rested;
  // AutoScrollTick then restarts it itself.
  hover_timer_.setSingleShot(true);
  hover_timer_.setInterval(kHoverMs);
  connect(&hover_timer_, &QTimer::timeout, this, &THexMemo::AutoScrollTick);
  connect(&blink_timer_, &QTimer::timeout, this, [this] {
    caret_on_ = !caret_on_;
    RedrawLine(model_.LineOfCaret());
  });
  MeasureCells();
  resize(121, 97);
  SetScrollBars(TScrollStyle::ssBoth);
}

// Detaches the view first, so the model cannot call back into a widget that is being destroyed.
THexMemo::~THexMemo() { model_.SetView(nullptr); }

void THexMemo::Change() { emit OnChange(); }
void THexMemo::OffsetChange() { emit OnOffsetChange(); }

void THexMemo::SetSelectColor(const QColor& color) {
  if (color == select_color_) return;
  select_color_ = color;
  RepaintAll();
}

void THexMemo::SetAddressColor(const QColor& color) {
  if (color == address_color_) return;
  address_color_ = color;
  RepaintAll();
}

void THexMemo::SetBorderStyle(TFormBorderStyle style) {
  border_style_ = style;
  ApplyBorderStyle(*this, style);
}

void THexMemo::SetScrollBars(TScrollStyle bars) {
  scroll_bars_ = bars;
  const bool horizontal = bars == TScrollStyle::ssHorizontal || bars == TScrollStyle::ssBoth;
  const bool vertical = bars == TScrollStyle::ssVertical || bars == TScrollStyle::ssBoth;
  setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  ScrollBarsChanged();
  RepaintAll();
}

void THexMemo::CopyData(int32_t start, int32_t end) {
  std::vector<uint8_t> bytes;
  // A refused range leaves the clipboard as it was.
  if (!model_.CopyRange(start, end, bytes)) return;
  QString text;
  text.reserve(static_cast<qsizetype>(bytes.size()));
  for (const uint8_t b : bytes) text.append(QChar(byte_to_char(b)));
  QApplication::clipboard()->setText(text);
}

void THexMemo::PasteData(int32_t offset) {
  const QString text = QApplication::clipboard()->text();
  std::vector<uint8_t> bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  // A character without a byte becomes '?' and is not dropped, so each UTF-16 unit pastes as
  // exactly one byte and later bytes keep their places.
  for (const QChar c : text) bytes.push_back(char_to_byte(c.unicode()).value_or('?'));
  model_.PasteBytes(offset, bytes.data(), bytes.size());
}

void THexMemo::MeasureCells() {
  const QFontMetrics metrics(font());
  // A platform without fonts measures 0: keep the cells usable.
  const int width = metrics.horizontalAdvance(QLatin1Char('W'));
  const int height = metrics.height();
  // MouseAt and the resize code divide by these sizes, so neither may be zero.
  cell_width_ = width > 0 ? width : 6;
  cell_height_ = height > 0 ? height : 12;
  horizontalScrollBar()->setSingleStep(cell_width_);
}

void THexMemo::RepaintAll() { viewport()->update(); }

void THexMemo::RedrawLine(int32_t line) {
  const int32_t row = line - model_.TopLine();
  // A row equal to VisibleLines is let through because it may be partly visible: a height of 100
  // with cells of 12 gives 8 whole lines, and row 8 still shows 4 pixels.
  if (row < 0 || row > model_.VisibleLines()) return;
  viewport()->update(0, row * cell_height_, viewport()->width(), cell_height_);
}

void THexMemo::ScrollBarsChanged() {
  updating_bars_ = true;
  QScrollBar* vertical = verticalScrollBar();
  // The bar's value is the top line, so 100 lines with 20 visible end at 80, with the last line at
  // the bottom.
  vertical->setRange(0, std::max(0, model_.TotalLines() - model_.VisibleLines()));
  vertical->setPageStep(std::max(1, model_.VisibleLines()));
  vertical->setValue(model_.TopLine());
  // The range is kept even without a visible bar, so the caret can still pull the view along.
  QScrollBar* horizontal = horizontalScrollBar();
  const int page = viewport()->width();
  const int maximum = model_.LineChars() * cell_width_ + cell_width_;
  // With 70 characters, cells of 6 and a page of 300, the width is 426 and the range ends at 127.
  horizontal->setRange(0, std::max(0, maximum - page + 1));
  horizontal->setPageStep(std::max(1, page));
  horizontal->setValue(-horz_offset_);
  // setValue clamps to the new range, so the offset is read back: -200 becomes -127 when the range
  // now ends at 127.
  horz_offset_ = -horizontal->value();
  updating_bars_ = false;
}

void THexMemo::VerticalAction(int action) {
  HexVScroll code;
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub: code = HexVScroll::LineUp; break;
    case QAbstractSlider::SliderSingleStepAdd: code = HexVScroll::LineDown; break;
    case QAbstractSlider::SliderPageStepSub: code = HexVScroll::PageUp; break;
    case QAbstractSlider::SliderPageStepAdd: code = HexVScroll::PageDown; break;
    default: return;  // thumb moves arrive as the value on release
  }
  model_.VScroll(code);
  // Qt has already moved the slider position by its own step and applies it after this signal;
  // setting it to the model's top line makes that the value applied.
  verticalScrollBar()->setSliderPosition(model_.TopLine());
}

void THexMemo::CaretMoved() {
  caret_on_ = true;
  const int32_t c = model_.CaretOffset() % model_.LineWidth();
  const int column = model_.DigitIndex() > 0 ? model_.DigitColumn(c) : model_.CharColumn(c);
  const int x = column * cell_width_ + 2;
  const int width = viewport()->width();
  QScrollBar* horizontal = horizontalScrollBar();
  // Setting the bar updates horz_offset_ through valueChanged. With a width of 300, cells of 6 and
  // x at 320, the bar goes to 32 and the caret lands at 288, two cells from the right edge.
  if (horz_offset_ + x < 0)
    horizontal->setValue(x);
  else if (horz_offset_ + x > width)
    horizontal->setValue(x + 2 * cell_width_ - width);
}

void THexMemo::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  model_.SetVisibleLines(viewport()->height() / cell_height_);
}

void THexMemo::changeEvent(QEvent* event) {
  QAbstractScrollArea::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    MeasureCells();
    model_.SetVisibleLines(viewport()->height() / cell_height_);
  }
}

void THexMemo::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers mods = event->modifiers();
  int host_key = event->key();
  emit OnKeyDown(host_key, mods);
  if (host_key == 0) return;
  // A key changed by a receiver affects this lookup and the Delete test below; typed characters
  // still come from the event's own text.
  const HexKey key = key_of(host_key);
  if (key != HexKey::None) {
    model_.KeyDown(key, mods & Qt::ControlModifier, mods & Qt::ShiftModifier);
    return;
  }
  // Characters only: no Ctrl or Alt chords, no Delete.
  const QString text = event->text();
  if (text.isEmpty() || (mods & (Qt::ControlModifier | Qt::AltModifier)) ||
      host_key == Qt::Key_Delete || (text[0].unicode() >= 1 && text[0].unicode() <= 31)) {
    // An ignored key goes on to the parent widget, which lets Enter, Escape and shortcuts work
    // around the view.
    event->ignore();
    return;
  }
  // Characters without a byte are skipped here, whereas PasteData replaces them.
  for (const QChar c : text)
    if (const auto byte = char_to_byte(c.unicode())) model_.KeyPress(*byte);
}

void THexMemo::MouseAt(bool extend, QPoint pos) {
  // The reverse of CellX: with cells of 6 and an offset of -12, column 5 starts at pixel 20, and
  // (20 + 12 - 2) / 6 gives 5 again.
  const int col = (pos.x() - horz_offset_ - 2) / cell_width_;
  const int row = pos.y() / cell_height_;
  model_.MouseAtOffset(extend, col, row);
}

void THexMemo::mousePressEvent(QMouseEvent* event) {
  // Buttons and modifiers are stored because AutoScrollTick runs from a timer and has no event to
  // read them from.
  mouse_buttons_ = event->buttons();
  mouse_modifiers_ = event->modifiers();
  const QPoint pos = event->position().toPoint();
  if (event->button() == Qt::LeftButton) {
    if (!hasFocus()) setFocus(Qt::MouseFocusReason);
    mouse_selecting_ = true;
    mouse_pos_ = pos;
    MouseAt(false, mouse_pos_);
  }
  emit OnMouseDown(event->button(), event->modifiers(), pos);
}

void THexMemo::mouseMoveEvent(QMouseEvent* event) {
  mouse_buttons_ = event->buttons();
  mouse_modifiers_ = event->modifiers();
  if (!mouse_selecting_) return;
  mouse_pos_ = event->position().toPoint();
  MouseAt(event->buttons() & Qt::LeftButton, mouse_pos_);
  hover_timer_.start();
}

void THexMemo::mouseReleaseEvent(QMouseEvent* event) {
  mouse_buttons_ = event->buttons();
  mouse_selecting_ = false;
  hover_timer_.stop();
  emit OnMouseUp(event->button(), event->modifiers(), event->position().toPoint());
}

void THexMemo::AutoScrollTick() {
  if (!mouse_selecting_) return;
  const bool only_left = mouse_buttons_ == Qt::LeftButton && mouse_modifiers_ == Qt::NoModifier;
  const int y = mouse_pos_.y();
  // Repeats the last position while the pointer rests at or beyond the top or bottom edge, so the
  // selection keeps growing without mouse movement. The timer is restarted either way until the
  // button is released.
  if (only_left && (y <= 0 || y / cell_height_ >= model_.VisibleLines())) MouseAt(true, mouse_pos_);
  hover_timer_.start();
}

void THexMemo::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  if (delta == 0) {
    event->ignore();
    return;
  }
  // Fine-grained wheels send small deltas: what does not make a line yet is kept.
  if ((delta > 0) != (wheel_rest_ > 0)) wheel_rest_ = 0;
  wheel_rest_ += delta * QApplication::wheelScrollLines();
  // A usual wheel notch is 120. At 3 lines per notch, a delta of 30 adds 90 and scrolls nothing; a
  // second makes 180, which scrolls one line and keeps 60. Division truncates toward zero, so both
  // directions behave alike.
  const int lines = wheel_rest_ / kWheelNotch;
  wheel_rest_ -= lines * kWheelNotch;
  for (int i = 0; i < std::abs(lines); ++i)
    model_.VScroll(lines > 0 ? HexVScroll::LineUp : HexVScroll::LineDown);
}

void THexMemo::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  caret_on_ = true;
  // The flash time covers a full on and off cycle, so each half gets one tick; at zero or less the
  // timer is not started and the caret stays lit.
  if (QApplication::cursorFlashTime() > 0) blink_timer_.start(QApplication::cursorFlashTime() / 2);
  RedrawLine(model_.LineOfCaret());
  // Not when its window comes back to the front or a menu closes: the focus never left then.
  if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
    emit OnEnter();
}

void THexMemo::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  blink_timer_.stop();
  caret_on_ = false;
  RedrawLine(model_.LineOfCaret());
}

void THexMemo::dragEnterEvent(QDragEnterEvent* event) { dragMoveEvent(event); }

void THexMemo::dragMoveEvent(QDragMoveEvent* event) {
  // Refusing must come before the signal, since afterwards it would undo a receiver's acceptance.
  event->ignore();
  emit OnDragOver(event);
}

void THexMemo::dropEvent(QDropEvent* event) { emit OnDragDrop(event); }

}  // namespace controls
