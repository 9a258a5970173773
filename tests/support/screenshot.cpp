/*
 * Renders a widget off screen and writes it as a PNG, creating the output folder first if needed.
 */
#include "tests/support/screenshot.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace testsupport {

bool SaveScreenshot(QWidget& widget, const QString& name) {
  const QString folder = QStringLiteral(KORVEX_SCREENSHOT_DIR);
  QDir().mkpath(folder);
  return widget.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

}  // namespace testsupport
