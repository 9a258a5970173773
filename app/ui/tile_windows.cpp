/*
 * Computes a grid of rectangles and moves the visible, not minimised MDI windows into it, front
 * window first.
 */
#include "app/ui/tile_windows.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include <cmath>

std::vector<QRect> HorizontalTiles(int count, QSize area) {
  std::vector<QRect> tiles;
  if (count <= 0) return tiles;
  // A grid of about sqrt(count) on each side, its long side down the area.
  const int columns = static_cast<int>(std::sqrt(static_cast<double>(count)));
  // Whole-number division leaves a remainder for the last column: 7 windows give 2 columns and 3
  // rows, so the columns hold 3 and 4.
  const int rows = count / columns;
  const int width = area.width() / columns;
  for (int column = 0; column < columns; ++column) {
    const int in_column = column == columns - 1 ? count - column * rows : rows;
    // Each column divides the height by its own count, so windows in a fuller last column are
    // shorter.
    const int height = area.height() / in_column;
    for (int row = 0; row < in_column; ++row)
      tiles.emplace_back(column * width, row * height, width, height);
  }
  return tiles;
}

void TileHorizontally(QMdiArea& area) {
  // The window in front takes the first place.
  std::vector<QMdiSubWindow*> windows;
  const QList<QMdiSubWindow*> stack = area.subWindowList(QMdiArea::StackingOrder);
  // StackingOrder lists the topmost window last, hence the reverse walk.
  for (auto it = stack.rbegin(); it != stack.rend(); ++it)
    if ((*it)->isVisible() && !(*it)->isMinimized()) windows.push_back(*it);
  const std::vector<QRect> tiles =
      HorizontalTiles(static_cast<int>(windows.size()), area.viewport()->size());
  for (size_t i = 0; i < windows.size(); ++i) {
    // A maximised window must return to its normal state before it can take a tile's geometry.
    if (windows[i]->isMaximized()) windows[i]->showNormal();
    windows[i]->setGeometry(tiles[i]);
  }
}
