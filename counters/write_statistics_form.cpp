/*
 * Asks for the file and the interval of the statistics writer and starts the writer through the
 * counter panel. OK and Enter both run btnOkayClick, which converts the typed minutes and hands
 * the interval to the panel's timer. The typed text in edtFrequency is what counts; the spin box
 * beside it only supplies arrows, and the two are kept in step by a pair of signal handlers.
 * Closing takes the window out of its MDI frame and gives it back to the panel, so its values last
 * until the next showing.
 */
#include "counters/write_statistics_form.h"

#include "controls/convert_error.h"
#include "controls/widget_text.h"
#include "core/program_state.h"
#include "counters/counter_panel.h"
#include "counters/statistics_file.h"
#include "counters/tool_window.h"
#include "platform/ui_text.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>

namespace counters {

TfrmWriteStatisticsToFile::TfrmWriteStatisticsToFile(TfrmCounterPanel* panel)
    : QWidget(panel, Qt::Window), panel_(panel) {
  setObjectName("frmWriteStatisticsToFile");
  setWindowTitle(KorvexText::tr("Save Statistics To File"));
  hide();
  edtFileName = new QLineEdit(
      QString::fromStdString((std::filesystem::path(AppDir.get()) / "Statistics.txt").string()),
      this);
  btnBrowse = new QToolButton(this);
  btnBrowse->setText("...");
  btnBrowse->setToolTip(KorvexText::tr(
      "Invoke a standard windows file dialog that allows directory navigation and file choice."));
  edtFrequency = new QLineEdit("1", this);
  // Lets eventFilter see this edit lose the focus, which is when edtFrequencyExit runs.
  edtFrequency->installEventFilter(this);
  upFrequency = new QSpinBox(this);
  upFrequency->setRange(0, 360);
  upFrequency->setValue(1);
  upFrequency->setWrapping(false);
  upFrequency->setFixedWidth(18);
  cbFileFormat = new QComboBox(this);
  cbFileFormat->addItem(KorvexText::tr("Formatted Text (Space delimited)"));
  cbFileFormat->setCurrentIndex(0);
  btnOkay = new QPushButton("OK", this);
  btnOkay->setDefault(true);
  BitBtn1 = new QPushButton(KorvexText::tr("Cancel"), this);
  lblWriting = new QLabel(KorvexText::tr("Writing..."), this);
  lblWriting->hide();

  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(KorvexText::tr("File Name:"), this), 0, 0);
  grid->addWidget(edtFileName, 0, 1, 1, 3);
  grid->addWidget(btnBrowse, 0, 4);
  grid->addWidget(new QLabel(KorvexText::tr("Frequency: "), this), 1, 0);
  grid->addWidget(edtFrequency, 1, 1);
  grid->addWidget(upFrequency, 1, 2);
  grid->addWidget(new QLabel(KorvexText::tr("(minute)"), this), 1, 3);
  grid->addWidget(new QLabel(KorvexText::tr("File  Format:"), this), 2, 0);
  grid->addWidget(cbFileFormat, 2, 1, 1, 4);
  grid->addWidget(lblWriting, 3, 0);
  grid->addWidget(btnOkay, 3, 2, 1, 2);
  grid->addWidget(BitBtn1, 3, 4);

  connect(btnBrowse, &QToolButton::clicked, this, [this] { btnBrowseClick(); });
  connect(btnOkay, &QPushButton::clicked, this, [this] { btnOkayClick(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { close(); });
  // setText does not emit textEdited, so an arrow step does not come back through the handler
  // below.
  connect(upFrequency, &QSpinBox::valueChanged, this,
          [this](int value) { edtFrequency->setText(QString::number(value)); });
  // The arrows go on from the typed value, held within their range.
  connect(edtFrequency, &QLineEdit::textEdited, this, [this](const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok) return;
    // Without the blocker, typing 500 would set the spin box to 360 and valueChanged would
    // overwrite the edit with 360. As it is, 500 stays in the edit and the down arrow goes on to
    // 359.
    const QSignalBlocker quiet(upFrequency);
    upFrequency->setValue(value);
  });
}

// Reads the edit at the time of the call; no copy is kept, so a later change of the text shows in
// the next call.
std::filesystem::path TfrmWriteStatisticsToFile::FileName() const {
  return controls::ToText(edtFileName->text());
}

void TfrmWriteStatisticsToFile::btnOkayClick() {
  try {
    const int minutes = controls::decimal_int_or_throw(controls::ToText(edtFrequency->text()));
    panel_->StartStatisticsTimer(StatisticsIntervalMs(minutes));
  } catch (const controls::EConvertError& e) {
    controls::report_convert_error(e);
    // A text that is no number is reported and the window stays open for another try, with the
    // timer not started.
    return;
  }
  lblWriting->show();
  close();
}

// Puts the text in order once the focus leaves: empty becomes 1, and 5000 becomes 3600. A text
// that is no number is reported and stays as typed.
void TfrmWriteStatisticsToFile::edtFrequencyExit() {
  const std::string text = controls::ToText(edtFrequency->text());
  if (text.empty()) {
    edtFrequency->setText("1");
    return;
  }
  try {
    if (controls::decimal_int_or_throw(text) > 3600) edtFrequency->setText("3600");
  } catch (const controls::EConvertError& e) {
    controls::report_convert_error(e);
  }
}

void TfrmWriteStatisticsToFile::btnBrowseClick() {
  controls::FileDialogRequest request;
  request.mode = controls::FileDialogRequest::Mode::Open;
  request.parent = this;
  request.title = KorvexText::tr("File to Write Statistics");
  request.folder = AppDir.get();
  request.filters = {"*.txt", "*.csv", "*.tab"};
  // A cancelled dialog keeps the name there was.
  if (const auto choice = chooseFile(request))
    edtFileName->setText(controls::ToQString(choice->file.string()));
}

bool TfrmWriteStatisticsToFile::eventFilter(QObject* watched, QEvent* event) {
  // Only leaving the edit clamps it: Enter starts the writer with the typed value.
  if (watched == edtFrequency && event->type() == QEvent::FocusOut) edtFrequencyExit();
  // The focus event still goes on to the edit, which needs it for its own state.
  return QWidget::eventFilter(watched, event);
}

// Default buttons answer Enter only inside a QDialog, and this is a plain QWidget, so Enter and
// Escape are handled by hand.
void TfrmWriteStatisticsToFile::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    btnOkayClick();
    return;
  }
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TfrmWriteStatisticsToFile::closeEvent(QCloseEvent* event) {
  lblWriting->hide();
  // The order matters: leaving the frame can strip the parent, and the next line makes the panel
  // the owner again. Without that the window would no longer be destroyed along with the panel.
  LeaveMdiFrame(this);
  setParent(panel_, Qt::Window);
  hide();
  event->accept();
}

}  // namespace counters
