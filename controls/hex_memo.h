#pragma once
#include "controls/control_styles.h"
#include "controls/hex_memo_model.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QPoint>
#include <QTimer>

#include <string>

class QDragMoveEvent;
class QDropEvent;
class QPainter;

namespace controls {

// The hex view and editor shown by every hex display of the program: an address column, the
// bytes as digits and as characters, a caret, a selection, typing over digits or characters.
// The bytes, layout and input logic live in HexMemoModel; this class paints it in character
// cells of a fixed size and turns Qt's keys, clicks, wheel and scroll bars into model input.
class THexMemo : public QAbstractScrollArea, private HexMemoView {
  Q_OBJECT

 public:
  explicit THexMemo(QWidget* parent = nullptr);
  ~THexMemo() override;

  // The operations the hosts call.
  void EditBuffer(uint8_t* bytes, uint32_t count, bool borrow) {
    model_.EditBuffer(bytes, count, borrow);
  }
  void EditBuffer(const uint8_t* bytes, uint32_t count) { model_.EditBuffer(bytes, count); }
  void Clear() { model_.Clear(); }
  void SetSelStart(int32_t offset) { model_.SetSelStart(offset); }
  void SetSelEnd(int32_t offset) { model_.SetSelEnd(offset); }
  void SetSelectColor(const QColor& color);
  void CopyData(int32_t start, int32_t end);
  void PasteData(int32_t offset);
  void ReplaceData(const uint8_t* bytes, int32_t count, int32_t offset) {
    model_.ReplaceData(bytes, count, offset);
  }
  void SaveToFile(const std::string& name) const { model_.SaveToFile(name); }
  void LoadFromFile(const std::string& name) { model_.LoadFromFile(name); }
  int32_t Find(const uint8_t* pattern, int32_t start, int32_t end, int32_t length,
               bool matchCase) const {
    return model_.Find(pattern, start, end, length, matchCase);
  }
  int32_t Find(uint16_t value, int32_t start, int32_t end) const {
    return model_.Find(value, start, end);
  }
  int32_t Find(uint32_t value, int32_t start, int32_t end) const {
    return model_.Find(value, start, end);
  }
  uint8_t GetByteAtCaret() const { return model_.GetByteAtCaret(); }
  uint16_t GetWordAtCaret() const { return model_.GetWordAtCaret(); }
  uint32_t GetDwordAtCaret() const { return model_.GetDwordAtCaret(); }
  double GetFloatAtCaret() const { return model_.GetFloatAtCaret(); }
  void SelectAll() { model_.SelectAll(); }
  void SetDataOffset(int32_t offset) { model_.SetDataOffset(offset); }
  int32_t GetLinePos(int32_t line) const { return model_.GetLinePos(line); }
  // Copy of the selection and paste at its start (what copy and paste requests do).
  void CopySelection() { CopyData(model_.SelStart(), model_.SelEnd()); }
  void PasteAtSelection() { PasteData(model_.SelStart()); }

  int32_t SelStart() const { return model_.SelStart(); }
  int32_t SelEnd() const { return model_.SelEnd(); }
  int32_t CaretOffset() const { return model_.CaretOffset(); }
  uint32_t DataSize() const { return model_.DataSize(); }
  bool Modified() const { return model_.Modified(); }

  // Properties.
  void SetAddressFormat(TDigitFormat format) { model_.SetAddressFormat(format); }
  void SetCodeFormat(TDigitFormat format) { model_.SetCodeFormat(format); }
  void SetLabelType(TLabelType type) { model_.SetLabelType(type); }
  void SetAddressVisible(bool visible) { model_.SetAddressVisible(visible); }
  void SetVisibleType(TVisibleType type) { model_.SetVisibleType(type); }
  void SetReadOnly(bool readOnly) { model_.SetReadOnly(readOnly); }
  void SetBorderStyle(TFormBorderStyle style);
  TFormBorderStyle BorderStyle() const { return border_style_; }
  void SetScrollBars(TScrollStyle bars);
  TScrollStyle ScrollBars() const { return scroll_bars_; }
  void SetAddressColor(const QColor& color);
  QColor AddressColor() const { return address_color_; }
  QColor SelectColor() const { return select_color_; }
  // There are no flat scroll bars here: asking for them leaves the property false.
  void SetFlatScrollBars(bool) {}
  bool FlatScrollBars() const { return false; }

  // The edit-control style requests and every other model operation.
  HexMemoModel& Model() { return model_; }
  const HexMemoModel& Model() const { return model_; }

  int CellWidth() const { return cell_width_; }
  int CellHeight() const { return cell_height_; }
  int HorzOffset() const { return horz_offset_; }

 signals:
  void OnChange();
  void OnOffsetChange();
  // The events the hosts handle. Positions are in the byte area, as the view hit-tests them.
  // A press or release of any button, after the view took it.
  void OnMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos);
  void OnMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos);
  // Before the view acts on the key (a Qt::Key); a receiver may change it, and 0 keeps the
  // key from the view. Connect directly: the key is passed by reference.
  void OnKeyDown(int& key, Qt::KeyboardModifiers shift);
  // The focus came to the view from another control.
  void OnEnter();
  // A drag entering or moving over the view arrives refused; a receiver that takes it accepts
  // the event. Only an accepted drag can be dropped.
  void OnDragOver(QDragMoveEvent* event);
  void OnDragDrop(QDropEvent* event);

 protected:
  // After every typed edit (then Modified is set) and after every caret move.
  void Change() override;
  void OffsetChange() override;

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void RepaintAll() override;
  void RedrawLine(int32_t line) override;
  void ScrollBarsChanged() override;
  void CaretMoved() override;

  void MeasureCells();
  void MouseAt(bool extend, QPoint pos);
  void AutoScrollTick();
  void VerticalAction(int action);
  void DrawLine(QPainter& painter, int32_t row) const;
  void DrawCells(QPainter& painter, const std::string& text, int from, int to, int y,
                 const QColor& background, const QColor& foreground) const;
  int CellX(int column) const { return horz_offset_ + 2 + column * cell_width_; }

  HexMemoModel model_;
  TFormBorderStyle border_style_ = TFormBorderStyle::bsSingle;
  TScrollStyle scroll_bars_ = TScrollStyle::ssBoth;
  QColor address_color_ = Qt::black;
  QColor select_color_;
  QColor caret_shadow_color_ = Qt::black;
  int cell_width_ = 6;
  int cell_height_ = 12;
  int horz_offset_ = 0;
  bool updating_bars_ = false;

  bool mouse_selecting_ = false;
  QPoint mouse_pos_;
  Qt::MouseButtons mouse_buttons_;
  Qt::KeyboardModifiers mouse_modifiers_;
  QTimer hover_timer_;
  int wheel_rest_ = 0;

  QTimer blink_timer_;
  bool caret_on_ = false;
};

}  // namespace controls
