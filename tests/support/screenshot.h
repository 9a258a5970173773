#pragma once
#include <QString>

class QWidget;

namespace testsupport {

// Saves what the widget shows as <build>/screenshots/<name>.png, so a person can look at it.
bool SaveScreenshot(QWidget& widget, const QString& name);

}  // namespace testsupport
