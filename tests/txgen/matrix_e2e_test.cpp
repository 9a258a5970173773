// Apply end to end: the matrix model's records through the real device library to the tester
// simulator in PG mode, read back from the simulator's dump of the loaded streams.
#include "tests/core/appcore_support.h"
#include "tests/device_e2e/device_link.h"
#include "txgen/matrix_model.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

using namespace txgen;

namespace e2e {
namespace {

// One row of the matrix and also the source of what the simulator should report for it: Matrix
// writes these numbers into the cells, and ExpectedHead works out the dump line from them.
struct RowSpec {
  int length;
  int preamble;
  int gap;
  int ip_offset;
  std::vector<int> flags;  // checked flag columns besides Select
};

// Every flag, the lengths around the tester's two data commands, extreme preambles and gaps.
const std::vector<RowSpec> kRows = {
    {48, 4, 48, 0, {}},
    {60, 8, 96, 0, {kColAppendCrc, kColCrcError}},
    {1012, 12, 1000, 0, {kColAppendCrc, kColAlignError, kColDribbleError}},
    {1013, 16, 134217727, 14, {kColAppendCrc, kColIpChecksumError}},
    {2028, 7, 97, 40, {kColDribbleError}},
};

// Fills a frame with repeatable pseudo-random bytes, so the expected data can be made again from
// length and seed. Unsigned arithmetic wraps at 2^32 by definition. Bits 16 to 23 are taken
// because the low bits of such a generator repeat after short periods.
std::vector<uint8_t> FrameBytes(int length, int seed) {
  std::vector<uint8_t> bytes(static_cast<size_t>(length));
  uint32_t state = static_cast<uint32_t>(seed) * 2654435761u + 1;
  for (uint8_t& b : bytes) {
    state = state * 1103515245u + 12345u;
    b = static_cast<uint8_t>(state >> 16);
  }
  return bytes;
}

// The matrix's pattern form ("0A " a byte) or the dump's ("0a").
std::string HexText(const std::vector<uint8_t>& bytes, bool pattern_form) {
  static constexpr char kUpper[] = "0123456789ABCDEF";
  static constexpr char kLower[] = "0123456789abcdef";
  const char* digits = pattern_form ? kUpper : kLower;
  std::string text;
  for (const uint8_t b : bytes) {
    text += digits[b >> 4];
    text += digits[b & 0x0F];
    if (pattern_form) text += ' ';
  }
  return text;
}

// The matrix of kRows (all selected) and one unselected row after them.
MatrixModel Matrix(int port, TxMode mode, const std::string& counter, bool bert) {
  MatrixModel model(port);
  // Runs one past the specs: the sixth row gets its number and default cells, and the break comes
  // before kRows[i] would be read out of range. As it is not selected, it must not arrive at the
  // tester.
  for (size_t i = 0; i <= kRows.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    model.SetText(kColNo, row, std::to_string(row));
    model.FillNewRow(row);
    if (i == kRows.size()) break;
    const RowSpec& spec = kRows[i];
    model.SetBox(kColSelect, row, true);
    model.SetText(kColLength, row, std::to_string(spec.length));
    model.SetText(kColPreamble, row, std::to_string(spec.preamble));
    model.SetText(kColGap, row, std::to_string(spec.gap));
    model.SetText(kColIpHeaderOffset, row, std::to_string(spec.ip_offset));
    // The seed runs from 11 to 15 for port 1 and from 21 to 25 for port 2, so a stream that lands
    // on the wrong row or port shows in its data.
    model.SetText(kColPattern, row, HexText(FrameBytes(spec.length, row + 10 * port), true));
    for (const int col : spec.flags) model.SetBox(col, row, true);
  }
  model.SyncSelectAllBoxes();
  model.SetTxMode(mode);
  model.SetCounterText(counter);
  model.SetTxBert(bert);
  return model;
}

std::string ExpectedHead(int port, int block, const RowSpec& spec, bool continuous, uint32_t count,
                         bool last, bool bert) {
  // These are the bits of the simulator's dump, not those of Tx_Frame_Ctrl: Append CRC with CRC
  // Error is 0x90 here and 0x21 in the record.
  int errors = 0;
  for (const int col : spec.flags) {
    if (col == kColCrcError) errors |= 0x80;
    if (col == kColAlignError) errors |= 0x40;
    if (col == kColDribbleError) errors |= 0x20;
    if (col == kColAppendCrc) errors |= 0x10;
  }
  const bool ip =
      std::find(spec.flags.begin(), spec.flags.end(), kColIpChecksumError) != spec.flags.end();
  // The offset counts in steps of two bytes and stays at 15 beyond 30: offset 14 gives 7, offset
  // 40 gives 15. The preamble is capped at 15 too, so row 4 (preamble 16) expects 0x7f and row 5
  // (preamble 7) 0xf7. The gap is rounded up to units of four, less three: 97 gives 100 / 4 - 3 =
  // 22.
  const int nibble = spec.ip_offset > 30 ? 15 : spec.ip_offset / 2;
  char text[400];
  std::snprintf(text, sizeof text,
                "port=%d block=%d length=%d count=%u continuous=%d last=%d bert=%d errors=0x%02x "
                "offset_preamble=0x%02x length_flag=%d gap_word=%d ip_checksum=%d header_flag=0 "
                "header_value=16 mask=0x03ff",
                port, block, spec.length, count, continuous ? 1 : 0, last ? 1 : 0, bert ? 1 : 0,
                errors, nibble * 16 + std::min(spec.preamble, 15), ip ? 1 : 0,
                (spec.gap + 3) / 4 - 3, ip ? 1 : 0);
  return text;
}

class MatrixApplyToTester : public PgModeTest {
 protected:
  // The dump's lines of one port once it holds `blocks` blocks of it.
  std::vector<std::string> DumpOf(int port, size_t blocks) {
    // The blank after the number keeps port 1 from matching a port 10.
    const std::string prefix = "port=" + std::to_string(port) + " ";
    std::vector<std::string> lines;
    // Reads the dump afresh every 10 ms, for about a second at most, until the blocks are there.
    // Data lines carry no port; they belong to the head line before them, which is what mine
    // remembers. On a timeout the lines found so far are returned, and the caller's size check
    // fails.
    for (int attempt = 0; attempt < 100; ++attempt) {
      lines.clear();
      std::ifstream dump(sim().tx_dump_path());
      bool mine = false;
      for (std::string line; std::getline(dump, line);) {
        if (!line.starts_with("data=")) mine = line.starts_with(prefix);
        if (mine) lines.push_back(line);
      }
      if (lines.size() >= 2 * blocks) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return lines;
  }
  testsupport::TempFolder dir_;
};

TEST_F(MatrixApplyToTester, EveryRowArrivesAsItsStream) {
  struct Config {
    TxMode mode;
    std::string counter;
    bool bert;
  };
  const std::vector<Config> configs = {{TxMode::Continuous, "7", false},
                                       {TxMode::SetCounter, "25", true},
                                       {TxMode::SetCounter, "4294967295", false}};
  for (const int port : {1, 2}) {
    for (const Config& config : configs) {
      SCOPED_TRACE("port " + std::to_string(port) + " counter " + config.counter);
      MatrixModel model = Matrix(port, config.mode, config.counter, config.bert);
      ApplyHooks hooks;
      int refused = 0;
      hooks.send = [&refused](const Ravik_FillTxPkt_T& record) {
        // The library answers 1 for a block it took; another answer becomes a refusal, which stops
        // Apply.
        const bool taken = Ravik_LC_FillTxPkt(record) == 1;
        refused += taken ? 0 : 1;
        return taken;
      };
      const ApplyOutcome outcome = model.Apply(hooks, dir_.path() / "Matrix.mtx");
      ASSERT_EQ(outcome.result, ApplyResult::Completed);
      EXPECT_EQ(refused, 0);
      EXPECT_EQ(sim().stat("errors"), 0) << sim().must("error");

      const std::vector<std::string> lines = DumpOf(port, kRows.size());
      // A block has two lines, its head and then its data. The loop below indexes by this count,
      // so a mismatch has to end the test here.
      ASSERT_EQ(lines.size(), 2 * kRows.size());
      const uint32_t count = static_cast<uint32_t>(std::stoull(config.counter));
      for (size_t i = 0; i < kRows.size(); ++i) {
        const RowSpec& spec = kRows[i];
        const int row = static_cast<int>(i) + 1;
        EXPECT_EQ(lines[2 * i], ExpectedHead(port, row, spec, config.mode == TxMode::Continuous,
                                             count, i + 1 == kRows.size(), config.bert));
        EXPECT_EQ(lines[2 * i + 1],
                  "data=" + HexText(FrameBytes(spec.length, row + 10 * port), false))
            << "row " << row;
      }
    }
  }
}

}  // namespace
}  // namespace e2e

namespace e2e {
namespace {

// Outside PG mode the library refuses every block: Apply says so at the first one, writes no
// file and leaves the port modified.
TEST_F(MatrixApplyToTester, ABlockTheLibraryRefusesStopsApply) {
  // If the change of mode failed, the library could still take blocks and the rest would prove
  // nothing.
  ASSERT_EQ(Ravik_SYS_ChangeToTAPMode(), 1);
  MatrixModel model = Matrix(1, TxMode::Continuous, "1", false);
  SetMatrixModified(1, 1);
  int calls = 0;
  ApplyHooks hooks;
  hooks.send = [&calls](const Ravik_FillTxPkt_T& record) {
    ++calls;
    return Ravik_LC_FillTxPkt(record) == 1;
  };
  const std::filesystem::path file = dir_.path() / "Matrix.mtx";
  const ApplyOutcome outcome = model.Apply(hooks, file);
  EXPECT_EQ(outcome.result, ApplyResult::DeviceRefused);
  ASSERT_TRUE(outcome.message);
  EXPECT_EQ(
      outcome.message->text,
      "The tester refused block 1 (row 1); Apply stopped there and the matrix file was not written. No "
      "block was loaded.");
  // A single call shows that Apply did not go on to rows 2 to 5 after the refusal.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(MatrixModified(1), 1);
  EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
}  // namespace e2e
