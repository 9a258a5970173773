// Painting of the hex view: every character sits in its own cell, so the columns the mouse
// hits are the columns drawn, whatever the font's own advances.
#include "controls/code_page.h"
#include "controls/hex_memo.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace controls {
namespace {

double luminance(const QColor& c) {
  return 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF();
}

// Selected text is drawn in the complement of the selection colour; where the two are too
// alike to read (mid-tone colours), in black or white instead.
QColor selected_text_color(const QColor& select) {
  const QColor inverse(static_cast<QRgb>(~select.rgb() & 0xFFFFFFu) | 0xFF000000u);
  const double background = luminance(select);
  if (std::abs(luminance(inverse) - background) >= 0.4) return inverse;
  return background > 0.5 ? QColor(Qt::black) : QColor(Qt::white);
}

}  // namespace

void THexMemo::DrawCells(QPainter& painter, const std::string& text, int from, int to, int y,
                         const QColor& background, const QColor& foreground) const {
  from = std::max(from, 0);
  to = std::min(to, static_cast<int>(text.size()));
  if (from >= to) return;
  if (background.isValid())
    painter.fillRect(CellX(from), y, (to - from) * cell_width_, cell_height_, background);
  painter.setPen(foreground);
  const int baseline = y + QFontMetrics(painter.font()).ascent();
  for (int c = from; c < to; ++c) {
    const auto byte = static_cast<uint8_t>(text[static_cast<std::size_t>(c)]);
    if (byte != ' ') painter.drawText(CellX(c), baseline, QString(QChar(byte_to_char(byte))));
  }
}

void THexMemo::DrawLine(QPainter& painter, int32_t row) const {
  const int32_t line = model_.TopLine() + row;
  const HexLine formatted = model_.Format(line);
  const std::string& text = formatted.text;
  const int y = row * cell_height_;
  const int length = static_cast<int>(text.size());
  const int address = model_.AddressVisible() ? model_.AddressChars() : 0;
  const QColor text_color = palette().color(QPalette::Text);
  DrawCells(painter, text, 0, address, y, QColor(), address_color_);
  DrawCells(painter, text, address, length, y, QColor(), text_color);

  const int32_t first = model_.GetLinePos(line);
  const int32_t width = model_.LineWidth();
  const int32_t sel_start = model_.SelStart();
  const int32_t sel_end = model_.SelEnd();
  if (sel_start != sel_end && sel_end > first && sel_start <= first + width) {
    const int32_t s = std::max(sel_start, first) - first;
    const int32_t e = std::min(sel_end, first + width) - first;
    const QColor inverse = selected_text_color(select_color_);
    if (model_.DigitPartShown())
      DrawCells(painter, text, model_.DigitColumn(s), model_.DigitColumn(e), y, select_color_,
                inverse);
    if (model_.CharPartShown())
      DrawCells(painter, text, model_.CharColumn(s), model_.CharColumn(e), y, select_color_,
                inverse);
  }

  if (!hasFocus() || formatted.caret_column < 0) return;
  const QColor mark_text = palette().color(QPalette::HighlightedText);
  const int digit_index = model_.DigitIndex();
  const int32_t c = model_.CaretOffset() - first;
  // The caret: a solid block that blinks; the same byte in the other part gets a fixed mark.
  const auto caret_block = [&](int column) {
    if (caret_on_)
      DrawCells(painter, text, column, column + 1, y, text_color, palette().color(QPalette::Base));
  };
  if (model_.DigitPartShown()) {
    if (digit_index > 0)
      caret_block(formatted.caret_column + digit_index - 1);
    else
      DrawCells(painter, text, formatted.caret_column, formatted.caret_column + model_.Digits(), y,
                caret_shadow_color_, mark_text);
  }
  if (model_.CharPartShown()) {
    const int column = model_.CharColumn(c);
    if (digit_index == 0)
      caret_block(column);
    else
      DrawCells(painter, text, column, column + 1, y, caret_shadow_color_, mark_text);
  }
}

void THexMemo::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  painter.setFont(font());
  painter.fillRect(event->rect(), palette().color(QPalette::Base));
  if (!model_.Data() || model_.DataSize() == 0) return;
  // Whole lines only; the partial row at the bottom stays empty.
  const int32_t rows = std::min(model_.VisibleLines(), model_.TotalLines() - model_.TopLine());
  const int32_t first_row = event->rect().top() / cell_height_;
  const int32_t last_row = std::min(rows - 1, event->rect().bottom() / cell_height_);
  for (int32_t row = std::max(first_row, 0); row <= last_row; ++row) DrawLine(painter, row);
}

}  // namespace controls
