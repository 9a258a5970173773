#pragma once
#include <QStringView>

namespace controls {

// The order in which the grid sorts cell texts: runs of digits compare by their value and other
// characters ignoring case, so "Host_9" < "Host_10" and "10.0.0.2" < "10.0.0.10"; texts that
// are equal so compare exactly. A total order, so equal texts keep their rows' order.
int CompareCellTexts(QStringView a, QStringView b);

}  // namespace controls
