/*
 * Lets the user pick an FPGA image, checks it and sends it to the tester. The download button goes
 * through two refusals, a missing file and a bad image, before runDownload() takes the sequence
 * guard and starts the one-second timer. While the device library works, the timer moves the bar
 * and its label as an estimate by time, not by bytes sent. After the outcome message the window
 * closes and the process is ended, whether or not the download succeeded.
 */
#include "portsetup/fpga_download_form.h"

#include "core/command_outcome.h"

#include "core/program_state.h"
#include "core/sequence_guard.h"
#include "controls/child_window.h"
#include "controls/design_font.h"
#include "device/KorvexAPI.h"
#include "platform/message_box.h"
#include "portsetup/fpga_download_outcome.h"
#include "platform/ui_text.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

namespace {

// One tick is one bar step, so kFpgaProgressSteps = 300 ticks fill the bar in about five minutes.
constexpr int kTickMs = 1000;
constexpr int kBarHeight = 18;

// A missing name, or one that names a folder.
bool NoSuchFile(const std::filesystem::path& file) {
  // The error_code overloads keep an unreachable path from throwing; if its existence cannot be
  // determined, it counts as missing.
  std::error_code ec;
  return file.empty() || !std::filesystem::exists(file, ec) ||
         std::filesystem::is_directory(file, ec);
}

}  // namespace

// Every child widget gets this window as its parent, and Qt deletes them with it; the raw pointers
// own nothing.
TFrmFPGADownlad::TFrmFPGADownlad(std::filesystem::path image_folder, QWidget* parent)
    : QWidget(parent), image_folder_(std::move(image_folder)) {
  setObjectName("FrmFPGADownlad");
  controls::UseDesignFont(this);
  setWindowTitle(KorvexText::tr("FPGA Download-About 5 minutes"));

  edtFPGAFile = new QLineEdit(this);
  edtFPGAFile->setObjectName("edtFPGAFile");
  edtFPGAFile->setGeometry(16, 24, 250, 24);
  btnBrowser = new QPushButton(style()->standardIcon(QStyle::SP_DirOpenIcon), QString(), this);
  btnBrowser->setObjectName("btnBrowser");
  btnBrowser->setGeometry(272, 24, 26, 24);
  btnBrowser->setToolTip(KorvexText::tr(
      "Invoke a standard windows file dialog that allows directory navigation and file choice."));
  btnDownload = new QPushButton(KorvexText::tr("Download "), this);
  btnDownload->setObjectName("btnDownload");
  btnDownload->setGeometry(16, 64, 100, 27);
  lblpercent = new QLabel(this);
  lblpercent->setObjectName("lblpercent");
  lblpercent->setGeometry(140, 68, 60, 20);
  lblpercent->hide();
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName("ProgressBar1");
  // The bar's own text is off because lblpercent shows the percentage.
  ProgressBar1->setTextVisible(false);
  ProgressBar1->setGeometry(0, 120, 362, kBarHeight);
  TimerProgress = new QTimer(this);
  TimerProgress->setObjectName("TimerProgress");
  TimerProgress->setInterval(kTickMs);

  connect(btnBrowser, &QPushButton::clicked, this, [this] { btnBrowserClick(); });
  connect(btnDownload, &QPushButton::clicked, this, [this] { btnDownloadClick(); });
  connect(TimerProgress, &QTimer::timeout, this, [this] { TimerProgressTimer(); });
}

void TFrmFPGADownlad::resizeEvent(QResizeEvent* event) {
  // The bar runs along the bottom edge.
  ProgressBar1->setGeometry(0, height() - kBarHeight, width(), kBarHeight);
  QWidget::resizeEvent(event);
}

void TFrmFPGADownlad::btnBrowserClick() {
  controls::FileDialogRequest request;
  request.parent = this;
  request.folder = image_folder_;
  request.filters = {QString(KorvexText::tr("FPGA")) + "(*.pof)"};
  request.default_suffix = "pof";
  // A cancel keeps the previous choice, and the edit is then filled from chosen_file_ either way,
  // replacing what was typed there.
  if (const auto choice = choose_file_(request)) chosen_file_ = choice->file;
  edtFPGAFile->setText(QString::fromStdString(chosen_file_.string()));
}

void TFrmFPGADownlad::btnDownloadClick() {
  // The edit's text decides, not chosen_file_, so a path typed by hand is downloaded too.
  const std::string file = edtFPGAFile->text().toStdString();
  if (NoSuchFile(file)) {
    platform::message_box(platform::fill_text(KorvexText::tr("File %1 doesn't exist!"), {file}),
                          KorvexText::tr("message"));
    return;
  }
  // Checked here, before the tester or the program is touched: a bad image only costs the user
  // another choice.
  if (const auto refusal = portsetup::FpgaImageRefusal(file)) {
    platform::message_box(*refusal, KorvexText::tr("Note"));
    return;
  }
  runDownload(file);
}

void TFrmFPGADownlad::runDownload(const std::string& file) {
  // Nothing else may talk to the tester between its blocks, the watchdog's media re-send
  // included. The guard is never given back: the program ends inside it, so no sequence kept for
  // its end (the shut-down) runs.
  SequenceGuard guard;
  // Another sequence is running: the press has no effect, and neither the window nor the tester
  // has been touched yet.
  if (!guard.acquired()) return;
  // The range starts at 1, the position set next, so the bar begins empty while the label says 0%.
  ProgressBar1->setRange(1, portsetup::kFpgaProgressSteps);
  ProgressBar1->setValue(1);
  // The timer lives in this thread, so it ticks only when events are processed during the download
  // call.
  TimerProgress->start();
  lblpercent->setText("0%");
  lblpercent->show();
  QWidget* main_window = window();
  // Disables the whole top-level window, not just this one, so no other control can be used while
  // events are handled during the download.
  main_window->setEnabled(false);

  // Its last command, which takes the tester out of download mode, must have been answered too.
  const bool downloaded = OutcomeOf(Ravik_SYS_DownloadFPGA(file.c_str())) == CommandOutcome::Taken;

  // Stopped before the final values are set, so a late tick cannot overwrite them. The bar goes to
  // 100% after a failure too; only the message tells the outcome.
  TimerProgress->stop();
  ProgressBar1->setValue(portsetup::kFpgaProgressSteps);
  lblpercent->setText("100%");
  main_window->setEnabled(true);
  const BoardStatusRecord::FpgaVersion version = BoardStatus.fpga();
  platform::message_box(portsetup::FpgaDownloadOutcome(downloaded, version.major, version.minor),
                        KorvexText::tr("message"));
  controls::CloseChildWindow(this);
  Ravik_SYS_TerminateProcess();
}

// At 300 the bar stays put and the label keeps saying 100% until the download call returns,
// however long that takes. Position 150 shows 50%.
void TFrmFPGADownlad::TimerProgressTimer() {
  if (ProgressBar1->value() < portsetup::kFpgaProgressSteps)
    ProgressBar1->setValue(ProgressBar1->value() + 1);
  lblpercent->setText(QString::fromStdString(portsetup::FpgaProgressText(ProgressBar1->value())));
}
