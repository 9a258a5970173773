// The matrix window's Apply, Start and Stop, the transmit mode and count, and the rate box.
#include "txgen/matrix_window.h"

#include "controls/convert_error.h"
#include "core/debug_log.h"
#include "core/program_state.h"
#include "core/waits.h"
#include "device/KorvexAPI.h"
#include "platform/message_box.h"
#include "platform/ui_text.h"
#include "txgen/ifg_converter_view.h"
#include "txgen/window_input_hold.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <filesystem>
#include <optional>

namespace txgen {
namespace {

constexpr double kSmallestGap = 48;
constexpr double kLargestGap = 134217727;
// How often Apply's progress bar shows a new value.
constexpr qint64 kBarFrameMs = 16;

template <typename Int>
Int Clamped(int64_t value) {
  return static_cast<Int>(std::clamp<int64_t>(value, 0, std::numeric_limits<Int>::max()));
}

}  // namespace

std::function<void(const std::string&)> TfrmMatrix::DebugLine() {
  if (!DebugLogOn) return {};
  return [](const std::string& line) {
    if (line.empty())
      AddLogLine({});
    else
      AddTimedLogLine(line);
  };
}

std::string TfrmMatrix::WorkspaceFolder() const {
  return workspaceDir ? workspaceDir() : WorkSpaceDir.get();
}

std::string TfrmMatrix::MatrixFolder() const {
  return (std::filesystem::path(WorkspaceFolder()) / "Config" / "Matrix").string();
}

std::string TfrmMatrix::PortMatrixFile() const {
  return (std::filesystem::path(MatrixFolder()) /
          (std::string("Matrix_Port") + PortLetter() + ".mtx"))
      .string();
}

void TfrmMatrix::ShowSpeedMode() {
  lblSpeed->setText(SpeedIndex() == 0 ? KorvexText::tr("Speed Mode: 10M")
                                      : KorvexText::tr("Speed Mode: 100M"));
}

uint8_t TfrmMatrix::SpeedIndex() const {
  return LinkCode == 0 || LinkCode == 1 || LinkCode == 4 || LinkCode == 5 ? 0 : 1;
}

ApplyOutcome TfrmMatrix::ApplyRows() {
  // The window takes no input from the first block on; it keeps painting, so the bar moves.
  std::optional<WindowInputHold> hold;
  ApplyHooks hooks;
  hooks.send = [](const Ravik_FillTxPkt_T& record) { return Ravik_LC_FillTxPkt(record) == 1; };
  QElapsedTimer shown;
  hooks.progress = [this, &hold, &shown](int block, int total) {
    if (block == 0) {
      ProgressBar1->setRange(0, total);
      hold.emplace(this);
    } else if (block < total && shown.isValid() && shown.elapsed() < kBarFrameMs) {
      return;  // a paint costs as much as tens of blocks: one a frame is enough to watch
    }
    shown.start();
    // The bar would repaint on the spot; it is painted when the device library's waits let
    // the events through.
    ProgressBar1->setUpdatesEnabled(false);
    ProgressBar1->setValue(block);
    ProgressBar1->setUpdatesEnabled(true);
  };
  hooks.debug_line = DebugLine();
  const ApplyOutcome outcome = model_.Apply(hooks, PortMatrixFile());
  hold.reset();
  ProgressBar1->setValue(0);
  // Apply changes no cell: of what the window shows only the Select All boxes follow it.
  ShowControls();
  if (outcome.message) platform::message_box(outcome.message->text, outcome.message->caption);
  return outcome;
}

void TfrmMatrix::btnOkayClick() {
  RunSequence([this] { ApplyRows(); });
}

void TfrmMatrix::tlbtnStartClick() {
  RunSequence([this] {
    std::optional<ApplyOutcome> apply;
    if (MatrixModified(Port()) == 1) apply = ApplyRows();
    const bool was_transmitting = model_.transmitting();
    const StartPlan plan = model_.PlanStart(apply);
    if (!plan.start) return;
    PumpMessages();
    if (DeviceConnected && Ravik_LC_StartTxPkt(static_cast<uint32_t>(Port())) != 1) {
      // The refused start changes nothing the window shows.
      model_.SetTransmitting(was_transmitting);
      platform::message_box(
          platform::fill_text(KorvexText::tr("The tester did not start the transmission of "
                                             "port %1."),
                              {std::string(1, PortLetter())}),
          KorvexText::tr("Error"));
      return;
    }
    if (plan.press_start_button) {
      tlbtnStart->setChecked(true);
      TxRunning[Port() - 1] = 1;
    }
  });
}

void TfrmMatrix::tlbtnStopClick() {
  RunSequence([this] { StopWork(); });
}

void TfrmMatrix::StopWork() {
  if (DeviceConnected) Ravik_LC_StopTxPkt(static_cast<uint32_t>(Port()));
  tlbtnStart->setChecked(false);
  TxRunning[Port() - 1] = 0;
  model_.Stop();
}

void TfrmMatrix::rbContinuousClick() {
  if (rbContinuous->isChecked()) {
    model_.SetTxMode(TxMode::Continuous);
    edt_counter->setEnabled(false);
  }
  SetPortModified();
}

void TfrmMatrix::rbSetCounterClick() {
  // While a continuous transmission runs the mode stays.
  if (tlbtnStart->isChecked()) {
    rbContinuous->setChecked(true);
    return;
  }
  if (rbSetCounter->isChecked()) {
    model_.SetTxMode(TxMode::SetCounter);
    edt_counter->setEnabled(true);
  }
  SetPortModified();
}

void TfrmMatrix::edt_counterExit() {
  const std::string text = edt_counter->text().toStdString();
  bool refocus = false;
  if (text.empty()) {
    edt_counter->setText(QStringLiteral("1"));
  } else {
    // At most ten digits: always a number.
    const int64_t value = controls::parse_decimal_int64(text).value_or(0);
    if (value <= 0 || value > 4294967295) {
      edt_counter->setText(value <= 0 ? QStringLiteral("1") : QStringLiteral("4294967295"));
      refocus = true;
    }
  }
  if (refocus) QTimer::singleShot(0, edt_counter, [edit = edt_counter] { edit->setFocus(); });
  SetPortModified();
}

void TfrmMatrix::btnViewUtilizationClick() {
  try {
    const std::optional<SelectedAverages> average = model_.AveragesOfSelectedRows();
    if (!average) return;
    VMIFGConverter1->SetUnitDisplay(Clamped<uint8_t>(average->preamble),
                                    Clamped<uint16_t>(average->length), 6, SpeedIndex(), 4);
    VMIFGConverter1->SetGapDisplay(Clamped<uint32_t>(average->gap),
                                   static_cast<uint8_t>(VMIFGConverter1->GetUnitType()),
                                   SpeedIndex(), 4);
  } catch (const controls::EConvertError& error) {
    controls::report_convert_error(error);
  }
}

void TfrmMatrix::btnSetClick() {
  try {
    const std::optional<SelectedAverages> average = model_.AveragesOfSelectedRows();
    if (!average) return;
    VMIFGConverter1->SetUnitDisplay(
        Clamped<uint8_t>(average->preamble), Clamped<uint16_t>(average->length),
        static_cast<uint8_t>(VMIFGConverter1->GetUnitType()), SpeedIndex(), 4);
  } catch (const controls::EConvertError& error) {
    controls::report_convert_error(error);
    return;
  }
  // The converter's gap as it is: whole bit times at 10 and 100 Mbit/s.
  const double gap = VMIFGConverter1->GetIFGValue();
  if (!(gap >= kSmallestGap && gap <= kLargestGap)) {
    platform::message_box(
        KorvexText::tr("The inter frame gap is out of spec (48 ~ 134217727 BitTime)!"),
        KorvexText::tr("message"));
    return;
  }
  model_.SetGapOfSelectedRows(static_cast<int64_t>(gap));
  ShowModel();
}

}  // namespace txgen
