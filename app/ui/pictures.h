#pragma once
// The program's pictures, drawn at run time so no image files need shipping: tool-bar
// symbols, the link-state pictures and the Control Window's four mode pictures.

#include <QIcon>
#include <QPixmap>

enum class ToolPicture {
  LoadWorkspace,
  Tile,
  CaptureSetup,
  CaptureWindow,
  XTrailer,
  Counter,
  Dashboard,
  Alarm
};

QIcon ToolIcon(ToolPicture picture);

// Link pictures by their image-list index: 19 the 100 Mbit/s link, 22 and 25 the 10 Mbit/s
// link, 23 and 26 link down; 7 the resources root, 18 the adapter, 20 a port.
QIcon LinkIcon(int index);

// A mode picture ("TAP", "PG", "NIC A", "NIC B") of the given size.
QPixmap ModePicture(const QString& mode, QSize size);
