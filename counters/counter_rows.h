#pragma once
// The counter window's rows: what each of the 60 row-table entries shows, and the texts of its
// cells made from one snapshot of each port.

#include "core/port_counters.h"

#include <array>
#include <cstdint>
#include <string>

namespace counters {

inline constexpr int kRowCount = 60;   // grid rows and row-table entries
inline constexpr int kNamedRows = 59;  // entries 0..58; entry 59 is the empty row
inline constexpr int kSpareEntry = 59;
inline constexpr int kFirstCounterEntry = 4;  // rates and utilizations 4..13, totals 14..58
inline constexpr int kFirstTotalEntry = 14;
inline constexpr int kLastCounterEntry = 58;
inline constexpr int kDefaultRowHeight = 16;

enum class RowSource {
  PortName,
  Link,
  Duplex,
  Speed,
  Rate,
  RxUtilization,
  TxUtilization,
  Total,
  Spare
};

struct Rgb {
  uint8_t r, g, b;
};

struct CounterRow {
  const char* name;
  RowSource source;
  CounterField field;      // for Rate and Total
  bool fixed_font_colour;  // the label keeps the fixed cells' font colour
  Rgb label_colour;
};

const std::array<CounterRow, kRowCount>& CounterRows();

// What one port shows: its snapshot and the link members.
struct PortView {
  PortCounterSnapshot counters;
  std::string LinkText, DuplexText, SpeedText;
  int SpeedMbps = 0;
};

// A count grouped by three with ","; from 10^15 on, printf's "%.14E" of it.
std::string FormatCount(uint64_t value);
// The count format of a + b, also past 2^64 - 1.
std::string FormatCountSum(uint64_t a, uint64_t b);
// A percentage with two decimals, grouped the same way.
std::string FormatUtilization(double percent);

// The bit rate on the wire of a byte and frame rate: 0 when either is 0, else the mean frame
// with the preamble and the 12-byte gap, times the frames.
double WireBitRate(uint8_t preamble, uint32_t bytes, uint32_t frames);
// Line utilization in percent of a port of speed_mbps (0.00 below 1), not capped at 100.
double Utilization(uint64_t byte_rate, uint64_t packet_rate, int speed_mbps);

// The cell of a port column (port index 0 for A, 1 for B) for row-table entry `entry`.
std::string PortCellText(int entry, int port_index, const PortView& port);
// The cell of the total column: the two ports' records added, never wrapping.
std::string TotalCellText(int entry, const PortView& a, const PortView& b);
// Whether a port cell counts as zero for "Hide Zero Rows".
bool IsZeroCell(const std::string& text);

}  // namespace counters
