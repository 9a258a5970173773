#pragma once
// Checks of what a window shows, for the tests that also save its picture: a colour where it
// must be, texts shown whole.

#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace screenchecks {

// Pixels of exactly this colour inside area of the image.
inline int CountPixels(const QImage& image, const QRect& area, const QColor& colour) {
  const QRect inside = area & image.rect();
  int count = 0;
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x)
      if (image.pixelColor(x, y).rgb() == colour.rgb()) ++count;
  return count;
}

// Pixels inside area that differ from the background: what is drawn there.
inline int CountDrawnPixels(const QImage& image, const QRect& area, const QColor& background) {
  const QRect inside = area & image.rect();
  return inside.width() * inside.height() - CountPixels(image, inside, background);
}

// The room a line edit gives its text (its contents less the margins it keeps).
inline int TextRoom(const QLineEdit& edit) {
  QStyleOptionFrame option;
  option.initFrom(&edit);
  option.lineWidth =
      edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
  const QRect contents = edit.style()
                             ->subElementRect(QStyle::SE_LineEditContents, &option, &edit)
                             .marginsRemoved(edit.textMargins());
  constexpr int kInnerMargin = 2;  // each side, kept by QLineEdit itself
  return contents.width() - 2 * kInnerMargin;
}

// The line edit shows its whole text, none of it scrolled or cut off.
inline bool ShowsWholeText(const QLineEdit& edit) {
  return edit.fontMetrics().horizontalAdvance(edit.displayText()) <= TextRoom(edit);
}

inline bool ShowsWholeText(const QLabel& label) {
  return label.fontMetrics().horizontalAdvance(label.text()) <= label.contentsRect().width();
}

// A window placed where its design puts it, at least as large as the design (larger where its
// texts need the room).
inline bool PlacedAtLeast(const QRect& actual, const QRect& design) {
  return actual.topLeft() == design.topLeft() && actual.width() >= design.width() &&
         actual.height() >= design.height();
}

}  // namespace screenchecks
