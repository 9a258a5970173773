/*
 * Rebuilds the core's starting state: InitProgramState covers the mode, flags and AppDir, and the
 * remaining state is cleared here or by its module's own reset.
 */
#include "core/capture_store.h"
#include "core/port_counters.h"
#include "core/program_state.h"
#include "core/sequence_guard.h"
#include "core/shutdown_request.h"
#include "core/station_tallies.h"
#include "core/tester_contact.h"

void ResetProgramState() {
  InitProgramState();
  WorkSpaceName.set("");
  WorkSpaceDir.set("");
  CaptureOption = 0;
  BoardStatus.set({});
  for (int port = 1; port <= 2; ++port) {
    PortSettings[port - 1] = T_OPRavik_Template{};
    PortLinkCode[port - 1] = 0;
    ResetCaptureStore(port);
    // The empty text also puts the port back on the 100 Mbit/s rate limits.
    SetCounterSpeedText(port, "");
  }
  ZeroAllPortCounters();
  SequenceGuard::Reset();
  ResetShutdownRequest();
  ResetTesterContact();
  ResetStationTallies();
}
