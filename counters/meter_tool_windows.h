#pragma once
// The threshold window and the alarm log window are made once, by the dashboard or by the main
// window's commands, whichever comes first, as frames of the MDI area that only hide.

#include <QPoint>
#include <QSize>

class QMdiArea;
class QWidget;

namespace counters {

class TfrmMeterAlarmLog;
class TfrmMeterThreshold;

TfrmMeterThreshold* EnsureThresholdWindow(QMdiArea* area);
TfrmMeterAlarmLog* EnsureAlarmLogWindow(QMdiArea* area);
// Puts the window's frame (or the window) normal at `at` with `size`, shown in front.
void ShowToolFrame(QWidget* window, QPoint at, QSize size);
// Places the frame without showing it.
void PlaceToolFrame(QWidget* window, QPoint at, QSize size);

}  // namespace counters
