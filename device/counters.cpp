// Counter reports, counter clearing and the tester's time stamp.
#include "device/KorvexAPI.h"
#include "device/transport.h"

using namespace device;

extern "C" {

KORVEXAPI RavikResult Ravik_LC_StartCounterStatistics(uint32_t port) {
  return done(simple_command(code::kStartCounterReports, port));
}

KORVEXAPI RavikResult Ravik_LC_StopCounterStatistics(uint32_t port) {
  return done(simple_command(code::kStopCounterReports, port));
}

KORVEXAPI RavikResult Ravik_LC_ClearCounterStatistics(uint32_t port) {
  return done(simple_command(code::kClearCounters, port));
}

KORVEXAPI RavikResult Ravik_LC_ClearStreamCounterStatistics(uint32_t port) {
  return done(simple_command(code::kClearStreamCounters, port));
}

// Three values share the argument: the port in bits 0 to 7, the mode in bits 8 to 15 and a 16-bit
// value above them. For example, 0x12340201 gives port 1, mode 2 and value 0x1234.
KORVEXAPI RavikResult Ravik_LC_SetTimeStamp(uint32_t port_mode_value) {
  const uint32_t port = port_mode_value & 0xFF;
  const auto mode = static_cast<uint8_t>(port_mode_value >> 8);
  // Modes 0 to 2 pass; a larger one returns 0 before a frame is built, so nothing is sent.
  if (mode > 2) return 0;
  CommandFrame frame(port_code(code::kSetTimeStamp, port));
  frame.bytes[16] = mode;
  put16(frame.bytes + 17, static_cast<uint16_t>(port_mode_value >> 16));
  return done(send_acked(frame, kMinCommandBytes, port));
}

}  // extern "C"
