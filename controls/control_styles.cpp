/*
 * Turns a border style into a Qt frame style and a pixel size into a fixed-pitch font.
 */
#include "controls/control_styles.h"

#include <QFont>
#include <QFrame>

namespace controls {

void ApplyBorderStyle(QFrame& frame, TFormBorderStyle style) {
  frame.setFrameStyle(style == TFormBorderStyle::bsSingle ? QFrame::StyledPanel | QFrame::Sunken
                                                          : QFrame::NoFrame);
}

QFont FixedFont(int pixels) {
  QFont font(QStringLiteral("Courier New"));
  font.setStyleHint(QFont::TypeWriter);
  // Qt accepts only sizes above zero here, so a negative value also keeps the default.
  if (pixels > 0) font.setPixelSize(pixels);
  return font;
}

}  // namespace controls
