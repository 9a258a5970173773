#pragma once
// The codes of the reports the program's frame callback receives, as the tester sends them or
// the library makes them. Header only: the program reads them without linking the device
// library.

#include <cstdint>

namespace device {

// A port-B message carries the port-A code plus this.
inline constexpr uint16_t kPortBOffset = 0x0100;

enum ReportCode : uint16_t {
  CapturedFrameA = 0x0000,
  CapturedFrameB = CapturedFrameA + kPortBOffset,
  LinkStatusA = 0x0400,  // made by the library, never on the wire
  LinkStatusB = 0x0410,
  TxDoneA = 0x2001,
  TxDoneB = TxDoneA + kPortBOffset,
  CounterReportA = 0x2010,
  CounterReportB = CounterReportA + kPortBOffset,
  BoardStatusReply = 0x6080,
};

}  // namespace device
