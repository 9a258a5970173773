/*
 * Puts the shared program state, both ports' stores and counters, and the sequence, shut-down and
 * tally state back to their starting values.
 */
#include "app/core/capture_store.h"
#include "app/core/port_counters.h"
#include "app/core/program_state.h"
#include "app/core/sequence_guard.h"
#include "app/core/shutdown_request.h"
#include "app/core/station_tallies.h"
#include "app/core/tester_contact.h"

void ResetProgramState() {
  // Runs first, so the values set below have the last word.
  InitProgramState();
  WorkSpaceName.set("");
  WorkSpaceDir.set("");
  CaptureOption = 0;
  BoardStatus.set({});
  for (int port = 1; port <= 2; ++port) {
    PortSettings[port - 1] = T_OPRavik_Template{};
    PortLinkCode[port - 1] = 0;
    ResetCaptureStore(port);
    SetCounterSpeedText(port, "");
  }
  ZeroAllPortCounters();
  SequenceGuard::Reset();
  ResetShutdownRequest();
  ResetTesterContact();
  ResetStationTallies();
}
