#include "portsetup/port_setting_window.h"

#include "app/core/sequence_guard.h"
#include "controls/child_window.h"
#include "controls/design_font.h"
#include "controls/convert_error.h"
#include "portsetup/port_apply.h"

#include <QCloseEvent>
#include <QPushButton>

namespace portsetup {

PortSettingWindow::PortSettingWindow(const QString& object_name, size_t port_position,
                                     QWidget* parent)
    : QWidget(parent), port_position_(port_position) {
  setObjectName(object_name);
  controls::UseDesignFont(this);
  setAttribute(Qt::WA_DeleteOnClose);
  btnApply = new QPushButton("Apply", this);
  btnApply->setObjectName("btnApply");
  btnCancel = new QPushButton("Cancel", this);
  btnCancel->setObjectName("btnCancel");
  connect(btnApply, &QPushButton::clicked, this, [this] { btnApplyClick(); });
  connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
}

int PortSettingWindow::port() const {
  return PortFromCaption(windowTitle().toStdString(), port_position_);
}

void PortSettingWindow::placeButtons(int left, int top) {
  btnApply->setGeometry(left, top, 75, 25);
  btnCancel->setGeometry(left + 85, top, 75, 25);
}

void PortSettingWindow::btnApplyClick() {
  // Another sequence (a mode switch, the watchdog) is waiting right now: this Apply must not
  // cut into it. The window stays open for another try.
  SequenceGuard guard;
  if (!guard.acquired()) return;
  applying_ = true;
  bool done = false;
  try {
    done = apply(port());
  } catch (const controls::EConvertError& error) {
    controls::report_convert_error(error);
  }
  applying_ = false;
  setEnabled(true);
  if (done || close_pending_) controls::CloseChildWindow(this);
}

void PortSettingWindow::btnCancelClick() { controls::CloseChildWindow(this); }

void PortSettingWindow::closeEvent(QCloseEvent* event) {
  if (applying_) {
    close_pending_ = true;
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

}  // namespace portsetup
