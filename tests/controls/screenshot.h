#pragma once
#include <QString>

class QWidget;

namespace controlstest {

// Saves what the widget shows as <build>/screenshots/<name>.png, so a person can look at it.
bool save_screenshot(QWidget& widget, const QString& name);

}  // namespace controlstest
