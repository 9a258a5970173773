/*
 * Runs the Apply and Cancel buttons for the windows derived from this one. Apply takes the
 * sequence guard, calls the derived apply() and closes the window on success. Two flags link it
 * with closeEvent: one marks a running Apply, the other remembers a close refused meanwhile.
 */
#include "portsetup/port_setting_window.h"

#include "core/sequence_guard.h"
#include "controls/child_window.h"
#include "controls/design_font.h"
#include "controls/convert_error.h"
#include "platform/ui_text.h"

#include <QCloseEvent>
#include <QPushButton>

namespace portsetup {

// Any port other than 1 becomes 2, so port() - 1 is a valid index into a two-port array.
PortSettingWindow::PortSettingWindow(const QString& object_name, int port, QWidget* parent)
    : QWidget(parent), port_(port == 1 ? 1 : 2) {
  setObjectName(object_name);
  controls::UseDesignFont(this);
  setAttribute(Qt::WA_DeleteOnClose);
  btnApply = new QPushButton(KorvexText::tr("Apply"), this);
  btnApply->setObjectName("btnApply");
  btnCancel = new QPushButton(KorvexText::tr("Cancel"), this);
  btnCancel->setObjectName("btnCancel");
  connect(btnApply, &QPushButton::clicked, this, [this] { btnApplyClick(); });
  connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancelClick(); });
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
  // Cleared before the close below, which closeEvent would otherwise refuse.
  applying_ = false;
  // Undoes the setEnabled(false) some apply() overrides make, for the case that the window stays
  // open.
  setEnabled(true);
  // A remembered close is honoured even when the Apply failed.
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
