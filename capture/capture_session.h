#pragma once
// What a capture window does to the program and the tester by its mode: which capture flag it
// raises, which tester captures it starts and stops.

#include "core/program_state.h"

#include <cstdint>
#include <string>

namespace capture {

// Fixed when the window is made: the mode it was made for and its port (1 in TAP mode, whose
// window stores in port A).
struct CaptureTarget {
  uint8_t mode = ModeTap;
  int port = 1;
};

Flag16& CaptureFlagOf(const CaptureTarget& target);

// TAP: both ports; PG: the window's port; NIC: only when a window's close stopped the port's
// tester capture since the mode switch started it.
void StartTesterCapture(const CaptureTarget& target);
// TAP: both ports; PG: the window's port; NIC: only when the window closes.
void StopTesterCapture(const CaptureTarget& target, bool closing);

// Frames the device link could not pass on since it was loaded, of every kind.
uint64_t LinkLossTotal();

// The question Start asks before the chunk files of prefix are replaced.
std::string StartQuestionText(const std::string& prefix);

// The grid's row count of the page a port shows (frames + 1; 2 when none), shared by the
// windows of the port.
uint16_t& CapturePageRows(int port);

}  // namespace capture
