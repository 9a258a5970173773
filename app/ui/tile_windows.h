#pragma once
// Tile Horizontally of the MDI area: the open tool windows in columns of full-height rows, two
// or three windows one above the other across the whole width, more in a grid whose last column
// takes the remainder.

#include <QRect>
#include <QSize>

#include <vector>

class QMdiArea;

// The places of `count` windows in an area of `area`, in the order the windows are taken.
std::vector<QRect> HorizontalTiles(int count, QSize area);

// Arranges the area's shown, not minimised windows so.
void TileHorizontally(QMdiArea& area);
