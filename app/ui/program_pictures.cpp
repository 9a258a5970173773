/*
 * Draws the program's emblem and a splash picture that contains it. The emblem is laid out in
 * fractions of its box, so one routine serves each icon size as well as the 80-pixel copy on the
 * splash. The splash adds a gradient background and two lines of text placed from its height.
 * Nothing is cached, and the GUI application must exist first.
 */
#include "app/ui/program_pictures.h"

#include "core/about_texts.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

// Two ports joined through the tester: the motif of both pictures.
void DrawPorts(QPainter& g, const QRectF& box) {
  const qreal w = box.width();
  const qreal h = box.height();
  const QRectF left(box.left() + w * 0.08, box.top() + h * 0.35, w * 0.24, h * 0.3);
  const QRectF right(box.right() - w * 0.32, box.top() + h * 0.35, w * 0.24, h * 0.3);
  // The pen scales with the box but never drops below one pixel: a 16-pixel icon has w = 15, and
  // 15 / 40 would be too thin.
  g.setPen(QPen(QColor(20, 40, 70), qMax<qreal>(1.0, w / 40)));
  // The line runs from centre to centre and must come before the boxes, which then cover its ends.
  g.drawLine(left.center(), right.center());
  g.setBrush(QColor(60, 170, 90));
  g.drawRoundedRect(left, w * 0.04, w * 0.04);
  g.setBrush(QColor(230, 150, 40));
  g.drawRoundedRect(right, w * 0.04, w * 0.04);
}

}  // namespace

QPixmap ProgramPicture(QSize size) {
  QPixmap p(size);
  p.fill(Qt::transparent);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  const QRectF box(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
  QLinearGradient fill(box.topLeft(), box.bottomRight());
  fill.setColorAt(0, QColor(70, 120, 190));
  fill.setColorAt(1, QColor(30, 60, 120));
  g.setBrush(fill);
  g.setPen(QColor(20, 40, 80));
  g.drawRoundedRect(box, size.width() / 6.0, size.height() / 6.0);
  DrawPorts(g, box);
  return p;
}

QIcon ProgramIcon() {
  QIcon icon;
  // Each size is drawn afresh, so small icons are not blurred by scaling down a large one.
  for (int side : {16, 24, 32, 48, 64}) icon.addPixmap(ProgramPicture(QSize(side, side)));
  return icon;
}

QPixmap SplashPicture(QSize size) {
  QPixmap p(size);
  QPainter g(&p);
  g.setRenderHint(QPainter::Antialiasing);
  QLinearGradient fill(0, 0, 0, size.height());
  fill.setColorAt(0, QColor(24, 52, 98));
  fill.setColorAt(1, QColor(8, 20, 44));
  // This opaque fill covers the whole pixmap, whose contents are undefined until now.
  g.fillRect(p.rect(), fill);

  const int w = size.width();
  const int h = size.height();
  g.drawPixmap(QRect(w / 2 - 40, h / 6, 80, 80), ProgramPicture(QSize(80, 80)));
  QFont title = g.font();
  title.setPixelSize(h / 7);
  title.setBold(true);
  g.setFont(title);
  g.setPen(Qt::white);
  // With h = 333 the emblem covers y 55 to 135, the title band 145 to 200 and the subtitle band
  // 200 to 227.
  g.drawText(QRect(0, h / 6 + 90, w, h / 6), Qt::AlignHCenter | Qt::AlignVCenter, kProductName);
  QFont subtitle = g.font();
  subtitle.setPixelSize(h / 20);
  subtitle.setBold(false);
  g.setFont(subtitle);
  g.setPen(QColor(180, 200, 230));
  g.drawText(QRect(0, h / 6 + 90 + h / 6, w, h / 12), Qt::AlignHCenter | Qt::AlignVCenter,
             "Two-port Ethernet test and analysis");
  return p;
}
