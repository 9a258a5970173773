/*
 * Makes the two tool windows on first request, then places or shows them. Callers hold the content
 * widget; Shown finds the MDI frame around it, if any, since position, size and state are set on
 * that frame.
 */
#include "counters/meter_tool_windows.h"

#include "counters/meter_alarm_log_form.h"
#include "counters/meter_threshold_form.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace counters {

namespace {
template <typename Window>
Window* Ensure(Window*& global, QMdiArea* area) {
  if (global) return global;
  global = new Window();
  // Clears the global when the window is destroyed, so the next request makes a new one; the
  // captured reference needs a pointer that outlives the window.
  QObject::connect(global, &QObject::destroyed, [&global] { global = nullptr; });
  if (area) {
    QMdiSubWindow* frame = area->addSubWindow(global);
    frame->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint);
    frame->hide();
  }
  global->hide();
  return global;
}

QWidget* Shown(QWidget* window) {
  auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
  return frame ? static_cast<QWidget*>(frame) : window;
}
}  // namespace

TfrmMeterThreshold* EnsureThresholdWindow(QMdiArea* area) {
  return Ensure(frmMeterThreshold, area);
}

TfrmMeterAlarmLog* EnsureAlarmLogWindow(QMdiArea* area) { return Ensure(frmMeterAlarmLog, area); }

void PlaceToolFrame(QWidget* window, QPoint at, QSize size) {
  QWidget* shown = Shown(window);
  // A minimised or maximised frame goes back to normal before it takes the new geometry.
  shown->setWindowState(Qt::WindowNoState);
  shown->setGeometry(QRect(at, size));
}

void ShowToolFrame(QWidget* window, QPoint at, QSize size) {
  PlaceToolFrame(window, at, size);
  // Ensure hides both content and frame, so both have to be shown.
  window->show();
  QWidget* shown = Shown(window);
  shown->show();
  shown->raise();
}

}  // namespace counters
