/*
 * Lets the user pick one of two analyzers and keeps the choice in the program-wide CaptureOption
 * and in the workspace's option file. Showing the form loads the radio buttons from CaptureOption,
 * Apply writes the choice back to both places, and Cancel leaves both as they were. Both buttons
 * close the child window, and closeEvent tells the owner through formClosed.
 */
#include "capture/captured_option_form.h"

#include "controls/child_window.h"
#include "core/program_state.h"
#include "core/settings/capture_option_file.h"
#include "platform/ui_text.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace capture {

TFrmCapturedOption::TFrmCapturedOption(std::filesystem::path optionFile, QWidget* parent)
    : QWidget(parent), option_file_(std::move(optionFile)) {
  setWindowTitle(KorvexText::tr("Set Captured Option"));
  resize(293, 207);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(KorvexText::tr("Open captured  *.enc file with")));
  rbEthereal = new QRadioButton("Ethereal");
  rbEthereal->setObjectName("rbEthereal");
  rbWireShark = new QRadioButton("WireShark");
  rbWireShark->setObjectName("rbWireShark");
  layout->addWidget(rbEthereal);
  layout->addWidget(rbWireShark);
  layout->addStretch(1);
  auto* buttons = new QHBoxLayout;
  btnApply = new QPushButton(KorvexText::tr("Apply"));
  btnApply->setObjectName("btnApply");
  btnCancel = new QPushButton(KorvexText::tr("Cancel"));
  btnCancel->setObjectName("btnCancel");
  buttons->addStretch(1);
  buttons->addWidget(btnApply);
  buttons->addWidget(btnCancel);
  layout->addLayout(buttons);
  connect(btnApply, &QPushButton::clicked, this, [this] { btnApplyClick(); });
  // Apply and Cancel close the window's MDI frame with it: closing the form alone left an
  // empty frame behind.
  connect(btnCancel, &QPushButton::clicked, this, [this] { controls::CloseChildWindow(this); });
}

void TFrmCapturedOption::showEvent(QShowEvent* event) {
  // The two radio buttons share this parent, so checking one unchecks the other. A CaptureOption
  // of 1 selects Ethereal and any other value WireShark; a choice made earlier but not applied is
  // overwritten here.
  QWidget::showEvent(event);
  (CaptureOption == 1 ? rbEthereal : rbWireShark)->setChecked(true);
}

void TFrmCapturedOption::btnApplyClick() {
  CaptureOption = rbEthereal->isChecked() ? 1 : 2;
  // A file that cannot be written still leaves the choice for this run.
  settings::SaveCaptureOption(option_file_, CaptureOption);
  controls::CloseChildWindow(this);
}

void TFrmCapturedOption::closeEvent(QCloseEvent* event) {
  // The owner may leave the callback unset; calling an empty std::function would throw.
  if (formClosed) formClosed();
  event->accept();
}

}  // namespace capture
