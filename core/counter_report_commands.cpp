// The counter exports as the program calls them, kept apart from the watch so that the intake
// links without the device library.
#include "core/tester_contact.h"

RavikResult StartCounterReports(uint32_t port) {
  SetCounterReportsExpected(port, true);
  return Ravik_LC_StartCounterStatistics(port);
}

RavikResult StopCounterReports(uint32_t port) {
  SetCounterReportsExpected(port, false);
  return Ravik_LC_StopCounterStatistics(port);
}
