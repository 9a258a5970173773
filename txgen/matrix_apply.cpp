// Apply: every selected row checked before the first block is sent, then each block built and
// sent in turn; Start's steps after it; the rate box's averages and gaps.
#include "controls/convert_error.h"
#include "controls/digit_format.h"
#include "platform/damage_report.h"
#include "platform/ui_text.h"
#include "txgen/matrix_file_text.h"
#include "txgen/matrix_model.h"

#include <array>
#include <cstdio>

namespace txgen {

namespace {

constexpr uint32_t kCtrlCrcError = 0x01;
constexpr uint32_t kCtrlAlignError = 0x02;
constexpr uint32_t kCtrlDribbleError = 0x04;
constexpr uint32_t kCtrlIpChecksumError = 0x10;
constexpr uint32_t kCtrlAppendCrc = 0x20;
constexpr uint32_t kCtrlContinuous = 0x80;
constexpr size_t kPatternBytes = sizeof(Ravik_FillTxPkt_T::Pattern);

// The cell as an integer; EConvertError for a text that is none.
int32_t CellInteger(const MatrixModel& model, int col, int row) {
  return controls::decimal_int_or_throw(model.Text(col, row));
}

// Each character's hex value, 255 for none: looked up, as Apply converts whole patterns.
const std::array<uint8_t, 256> kHexDigits = [] {
  std::array<uint8_t, 256> table{};
  for (size_t c = 0; c < table.size(); ++c)
    table[c] = controls::ConvertDigitChar(static_cast<uint8_t>(c), 16);
  return table;
}();

// The pattern's bytes, byte j from characters 3j and 3j+1 while a whole group remains, into
// `out` when given. Stops at the first group that is no hexadecimal pair and returns its
// index; none when every group converts.
std::optional<size_t> ConvertPattern(const std::string& pattern, uint8_t* out) {
  const size_t groups = std::min(pattern.size() / 3, kPatternBytes);
  for (size_t j = 0; j < groups; ++j) {
    const uint8_t high = kHexDigits[static_cast<uint8_t>(pattern[3 * j])];
    const uint8_t low = kHexDigits[static_cast<uint8_t>(pattern[3 * j + 1])];
    if (high == 255 || low == 255) return j;
    if (out) out[j] = static_cast<uint8_t>(high * 16 + low);
  }
  return std::nullopt;
}

}  // namespace

MatrixMessage CellConversionBox(int row, int col, const std::string& reason) {
  return MatrixMessage{platform::fill_text(KorvexText::tr("Row %1, column \"%2\": %3"),
                                           {std::to_string(row), MatrixColumnHeader(col), reason}),
                       KorvexText::tr("Error")};
}

ApplyCheck MatrixModel::CheckApply() const {
  ApplyCheck check;
  // `text` comes translated.
  const auto refuse = [&check](const char* text) {
    check.refusal = MatrixMessage{text, KorvexText::tr("message")};
    return check;
  };
  const auto conversion_error = [&check](MatrixMessage box) {
    check.refusal = std::move(box);
    check.conversion_error = true;
    return check;
  };
  if (transmitting_) {
    return refuse(KorvexText::tr(
        "The port is transmitting packets, please stop transmitting to configure Matrix settings!"));
  }
  const int n = CountMatrixRows();
  if (n == 0) return refuse(KorvexText::tr("Please setup frames!"));
  check.total = CountChecked(kColSelect, n);
  if (check.total == 0) return refuse(KorvexText::tr("Please select frames!"));

  // The file Apply writes at its end converts the number cells of every row it holds, the
  // selected ones among them: building it checks them all.
  std::optional<MatrixMessage> file_error;
  std::optional<MatrixFileLines> file = FileLines(&file_error);
  if (!file) return conversion_error(*file_error);
  try {
    check.count = static_cast<uint32_t>(
        static_cast<uint64_t>(controls::decimal_int64_or_throw(counter_text_)));
  } catch (const controls::EConvertError& error) {
    return conversion_error(
        MatrixMessage{platform::fill_text(KorvexText::tr("Transmit count: %1"), {error.shown()}),
                      KorvexText::tr("Error")});
  }
  // A row from a file or a paste may hold what the tester refuses or clamps: none is sent.
  if (const std::vector<CellBreach> breaches = CellBreaches(true); !breaches.empty()) {
    const CellBreach& first = breaches.front();
    const CellLimits limits = *LimitsOfColumn(first.col);
    return conversion_error(CellConversionBox(
        first.row, first.col,
        platform::fill_text(KorvexText::tr("%1 is outside %2..%3; correct the cell before Apply"),
                            {platform::quote_value(first.text), std::to_string(limits.lowest),
                             std::to_string(limits.highest)})));
  }
  for (int row = 1; row <= n; ++row) {
    if (!Checked(kColSelect, row)) continue;
    const std::string& pattern = Text(kColPattern, row);
    if (const std::optional<size_t> bad = ConvertPattern(pattern, nullptr)) {
      return conversion_error(CellConversionBox(
          row, kColPattern,
          platform::fill_text(KorvexText::tr("'%1' is not a valid hexadecimal byte"),
                              {pattern.substr(3 * *bad, 2)})));
    }
  }
  check.file = std::move(*file);
  return check;
}

void MatrixModel::FillApplyRecord(int row, uint32_t block, const ApplyCheck& check,
                                  Ravik_FillTxPkt_T& record) const {
  record = Ravik_FillTxPkt_T{};
  record.Port = static_cast<uint32_t>(port_);
  record.BlockNumber = block;
  record.LastBlock = block == static_cast<uint32_t>(check.total) ? 1 : 0;
  record.Preamble = static_cast<uint32_t>(CellInteger(*this, kColPreamble, row));
  record.FrameLength = static_cast<uint32_t>(CellInteger(*this, kColLength, row));
  ConvertPattern(Text(kColPattern, row), record.Pattern);
  record.Gap = static_cast<uint32_t>(CellInteger(*this, kColGap, row));
  uint32_t ctrl = 0;
  if (Checked(kColAppendCrc, row)) ctrl |= kCtrlAppendCrc;
  if (Checked(kColCrcError, row)) ctrl |= kCtrlCrcError;
  if (Checked(kColAlignError, row)) ctrl |= kCtrlAlignError;
  if (Checked(kColDribbleError, row)) ctrl |= kCtrlDribbleError;
  if (Checked(kColIpChecksumError, row)) ctrl |= kCtrlIpChecksumError;
  if (tx_mode_ == TxMode::Continuous) ctrl |= kCtrlContinuous;
  record.Tx_Frame_Ctrl = ctrl;
  record.IPHeaderOffset = static_cast<uint32_t>(CellInteger(*this, kColIpHeaderOffset, row));
  record.TxCount = check.count;
  record.TxBERT = tx_bert_ ? 1 : 0;
  record.HeaderValue = 16;
  record.MaskWidth = 10;
}

namespace {

void WriteDebugLines(const Ravik_FillTxPkt_T& record, int total, const std::string& pattern,
                     const std::function<void(const std::string&)>& line) {
  char ctrl[9];
  std::snprintf(ctrl, sizeof ctrl, "%08X", record.Tx_Frame_Ctrl);
  line(": == [DEBUG] Block Num: " + std::to_string(total));
  line(std::string(": == [DEBUG] Tx_Frame_Ctrl: ") + ctrl);
  line(": == [DEBUG] Frame Gap: " + std::to_string(record.Gap));
  line(": == [DEBUG] Packet len: " + std::to_string(record.FrameLength));
  line(": == [DEBUG] Preamble Cnt = " + std::to_string(record.Preamble));
  line(": == [DEBUG] packet pattern: " + pattern);
  line("");
}

}  // namespace

ApplyOutcome MatrixModel::Apply(const ApplyHooks& hooks, const std::filesystem::path& file) {
  const ApplyCheck check = CheckApply();
  if (check.refusal) {
    return ApplyOutcome{
        check.conversion_error ? ApplyResult::ConversionError : ApplyResult::Refused,
        check.refusal};
  }
  if (hooks.progress) hooks.progress(0, check.total);
  // Each block is built right before it is sent, into the one record.
  Ravik_FillTxPkt_T record;
  uint32_t block = 0;
  const int n = CountMatrixRows();
  std::optional<int> refused_row;
  for (int row = 1; row <= n && !refused_row; ++row) {
    if (!Checked(kColSelect, row)) continue;
    FillApplyRecord(row, ++block, check, record);
    if (hooks.send && !hooks.send(record)) refused_row = row;
    if (hooks.progress) hooks.progress(static_cast<int>(block), check.total);
    if (hooks.debug_line)
      WriteDebugLines(record, check.total, Text(kColPattern, row), hooks.debug_line);
  }
  // Each sent row ran the grid's box handler of its IP checksum cell.
  select_all_[static_cast<size_t>(FlagBox::IpChecksumError)] =
      CountChecked(kColIpChecksumError, n) == n;
  if (refused_row) {
    // The tester holds a part of the matrix: it is not what the file would say was applied.
    const std::string taken =
        block == 1 ? std::string(KorvexText::tr("No block was loaded."))
                   : platform::fill_text(KorvexText::tr("Blocks 1-%1 of %2 were loaded."),
                                         {std::to_string(block - 1), std::to_string(check.total)});
    return ApplyOutcome{
        ApplyResult::DeviceRefused,
        MatrixMessage{platform::fill_text(
                          KorvexText::tr("The tester refused block %1 (row %2); Apply stopped "
                                         "there and the matrix file was not written. %3"),
                          {std::to_string(block), std::to_string(*refused_row), taken}),
                      KorvexText::tr("Error")}};
  }
  ApplyOutcome outcome{ApplyResult::Completed, WriteFileLines(file, check.file)};
  SetMatrixModified(port_, 0);
  return outcome;
}

StartPlan MatrixModel::PlanStart(const std::optional<ApplyOutcome>& apply) {
  if (apply && (apply->result == ApplyResult::ConversionError ||
                apply->result == ApplyResult::DeviceRefused))
    return StartPlan{false, false};
  transmitting_ = true;
  return StartPlan{true, tx_mode_ == TxMode::Continuous};
}

std::optional<SelectedAverages> MatrixModel::AveragesOfSelectedRows() const {
  const int n = CountMatrixRows();
  SelectedAverages sums;
  for (int row = 1; row <= n; ++row) {
    if (!Checked(kColSelect, row)) continue;
    sums.preamble += CellInteger(*this, kColPreamble, row);
    sums.length += CellInteger(*this, kColLength, row);
    sums.gap += CellInteger(*this, kColGap, row);
    ++sums.count;
  }
  if (sums.count == 0) return std::nullopt;
  return SelectedAverages{sums.preamble / sums.count, sums.length / sums.count,
                          sums.gap / sums.count, sums.count};
}

void MatrixModel::SetGapOfSelectedRows(int64_t gap) {
  const int n = CountMatrixRows();
  for (int row = 1; row <= n; ++row) {
    if (Checked(kColSelect, row)) SetText(kColGap, row, std::to_string(gap));
  }
  MarkModified();
}

}  // namespace txgen
