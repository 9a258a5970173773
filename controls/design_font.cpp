/*
 * Sets the design font on a window and measures texts so that grid columns can grow to hold them.
 * Fitting a column starts from its current width and only takes maxima, so repeated calls with
 * different samples widen it further and never shrink it.
 */
#include "controls/design_font.h"

#include "controls/fit_parts.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTableWidget>
#include <QWidget>

#include <algorithm>

namespace controls {
namespace {

int CellMargins(const QTableWidget& table) {
  // Focus margin plus one pixel on both sides, and one more for the grid line: a margin of 2 with
  // the grid shown gives 7.
  return 2 * (table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1) +
         (table.showGrid() ? 1 : 0);
}

}  // namespace

void UseDesignFont(QWidget* window) {
  QFont font = window->font();
  font.setPixelSize(kDesignFontPixels);
  window->setFont(font);
}

int TextWidth(const QWidget* widget, const QString& text) {
  const QFontMetrics metrics = widget->fontMetrics();
  int widest = 0;
  for (const QString& line : fit::WithoutMnemonics(text).split('\n'))
    widest = std::max(widest, metrics.horizontalAdvance(line));
  return widest;
}

void FitColumnToTexts(QTableWidget* table, int col, const QStringList& samples) {
  // The null check is needed here too, because the table's font is read before the other overload
  // can test the pointer.
  if (table) FitColumnToTexts(table, col, samples, table->font());
}

void FitColumnToTexts(QTableWidget* table, int col, const QStringList& samples,
                      const QFont& cell_font) {
  if (!table || col < 0 || col >= table->columnCount()) return;
  int width = table->columnWidth(col);
  const QHeaderView* header = table->horizontalHeader();
  // In a window not yet shown, isVisible() is false for every child; isHidden() tells whether the
  // header itself was hidden, so columns can be fitted before the window appears.
  if (header->isVisible() || !header->isHidden()) {
    if (const QTableWidgetItem* item = table->horizontalHeaderItem(col);
        item && !item->text().isEmpty())
      width = std::max(
          {width, header->sectionSizeHint(col),
           QFontMetrics(item->font()).horizontalAdvance(item->text()) +
               2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 2});
  }
  const QFontMetrics metrics(cell_font);
  for (const QString& text : samples)
    width = std::max(width, metrics.horizontalAdvance(text) + CellMargins(*table));
  table->setColumnWidth(col, width);
}

}  // namespace controls
