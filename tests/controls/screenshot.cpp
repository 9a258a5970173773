/*
 * Renders a widget to a PNG, creating the target folder first because saving does not; returns
 * false on failure.
 */
#include "tests/controls/screenshot.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace controlstest {

bool save_screenshot(QWidget& widget, const QString& name) {
  const QString folder = QStringLiteral(KORVEX_SCREENSHOT_DIR);
  QDir().mkpath(folder);
  return widget.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

}  // namespace controlstest
