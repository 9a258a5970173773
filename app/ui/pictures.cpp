/*
 * Paints tool symbols, link icons and mode sketches with QPainter, building a new picture on each
 * call and keeping no state between calls. The two icon functions choose a colour by enum value or
 * index and pass it to a shared painter, either a lettered tile or a plug, and both painters start
 * from the same transparent square. Mode sketches are painted separately at the caller's size.
 * QPixmap needs the GUI application, so call none of this before it exists.
 */
#include "app/ui/pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kIcon = 20;

QPixmap canvas() {
  QPixmap p(kIcon, kIcon);
  // A new QPixmap has undefined contents, so without this fill the area around the shape would
  // show garbage.
  p.fill(Qt::transparent);
  return p;
}

QIcon glyph(const QColor& color, const QString& text) {
  QPixmap p = canvas();
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setBrush(color);
  g.setPen(color.darker(150));
  // The half-pixel offsets centre the one-pixel outline on whole pixels: the tile runs from 1.5 to
  // 18.5.
  g.drawRoundedRect(QRectF(1.5, 1.5, kIcon - 3, kIcon - 3), 4, 4);
  QFont f = g.font();
  // Two letters such as "CS" need the smaller size to fit the 17-pixel tile.
  f.setPixelSize(text.size() > 1 ? 9 : 12);
  f.setBold(true);
  g.setFont(f);
  g.setPen(Qt::white);
  g.drawText(p.rect(), Qt::AlignCenter, text);
  return QIcon(p);
}

// A port plug: green for 100 Mbit/s, amber for 10 Mbit/s, grey with a cross when down.
QIcon plug(const QColor& color, bool down) {
  QPixmap p = canvas();
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  g.setPen(QPen(color.darker(160), 1.2));
  g.setBrush(color);
  g.drawRect(QRectF(3.5, 5.5, 13, 10));
  g.setBrush(color.darker(130));
  g.drawRect(QRectF(7.5, 15.5, 5, 3));
  if (down) {
    g.setPen(QPen(QColor(200, 30, 30), 2));
    g.drawLine(4, 4, 16, 16);
    g.drawLine(16, 4, 4, 16);
  }
  return QIcon(p);
}

}  // namespace

QIcon ToolIcon(ToolPicture picture) {
  switch (picture) {
    case ToolPicture::LoadWorkspace: return glyph(QColor(70, 110, 170), "W");
    case ToolPicture::Tile: return glyph(QColor(110, 110, 110), "T");
    case ToolPicture::CaptureSetup: return glyph(QColor(40, 130, 90), "CS");
    case ToolPicture::CaptureWindow: return glyph(QColor(40, 110, 160), "CW");
    case ToolPicture::XTrailer: return glyph(QColor(150, 90, 40), "XT");
    case ToolPicture::Counter: return glyph(QColor(120, 60, 150), "#");
    case ToolPicture::Dashboard: return glyph(QColor(170, 120, 30), "D");
    case ToolPicture::Alarm: return glyph(QColor(190, 50, 50), "!");
  }
  // Reached only by a value outside the named pictures; the caller then gets a null icon.
  return {};
}

QIcon LinkIcon(int index) {
  switch (index) {
    case 19: return plug(QColor(60, 170, 70), false);
    case 22:
    case 25: return plug(QColor(230, 170, 40), false);
    case 7: return glyph(QColor(90, 90, 120), "R");
    case 18: return glyph(QColor(40, 90, 150), "K");
    case 20: return plug(QColor(150, 150, 150), false);
    // Catches 23 and 26 and also every index not listed above, so an unknown state shows as down.
    default: return plug(QColor(170, 170, 170), true);
  }
}

QPixmap ModePicture(const QString& mode, QSize size) {
  QPixmap p(size);
  p.fill(QColor(250, 250, 252));
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(p.rect()).adjusted(2, 2, -2, -2);
  // Two port boxes joined the way the mode joins them.
  const QRectF a(r.left() + 4, r.top() + 8, r.width() * 0.3, r.height() * 0.35);
  // Mirrors box a: at 120 x 80, r spans 2 to 118, a covers x 6 to 40.8 and b covers 79.2 to 114.
  const QRectF b(r.right() - 4 - r.width() * 0.3, r.top() + 8, r.width() * 0.3, r.height() * 0.35);
  g.setPen(QPen(QColor(60, 60, 80), 1.2));
  g.setBrush(QColor(200, 215, 235));
  g.drawRoundedRect(a, 3, 3);
  g.drawRoundedRect(b, 3, 3);
  g.setPen(QPen(QColor(40, 90, 150), 2));
  const qreal y = a.center().y();
  if (mode == "TAP") {
    g.drawLine(QPointF(a.right(), y), QPointF(b.left(), y));
    // The tap's branch leaves the middle of the link and stops 2 pixels above the label, which
    // starts at bottom - 20.
    g.drawLine(QPointF(r.center().x(), y), QPointF(r.center().x(), r.bottom() - 22));
  } else if (mode == "PG") {
    g.drawLine(QPointF(a.right(), y - 4), QPointF(b.left(), y - 4));
    g.drawLine(QPointF(b.left(), y + 4), QPointF(a.right(), y + 4));
  } else {
    // "NIC A" hangs the line under the left box; any other text reaching this branch uses the
    // right one.
    const QRectF& nic = mode.endsWith('A') ? a : b;
    g.drawLine(QPointF(nic.center().x(), nic.bottom()), QPointF(nic.center().x(), r.bottom() - 22));
  }
  QFont f = g.font();
  f.setPixelSize(14);
  f.setBold(true);
  g.setFont(f);
  g.setPen(QColor(30, 30, 50));
  g.drawText(QRectF(r.left(), r.bottom() - 20, r.width(), 18), Qt::AlignCenter, mode);
  return p;
}
