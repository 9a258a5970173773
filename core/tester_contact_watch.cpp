/*
 * Acts on the changes CheckTesterContact finds. A loss is logged and shown; a return is logged and
 * the tester is set up again; in between, reports are requested at intervals. That request is what
 * lets a restarted tester be noticed, since only new reports end the silence.
 */
#include "core/tester_contact_watch.h"

#include "core/debug_log.h"
#include "core/mode_switch.h"
#include "core/program_state.h"
#include "core/sequence_guard.h"
#include "core/startup_sequence.h"
#include "core/tester_contact.h"
#include "platform/clock.h"
#include "platform/ui_text.h"

#include <string>

namespace {

// Rounds to the nearest second: 3499 gives "3", 3500 gives "4".
std::string Seconds(uint64_t ms) { return std::to_string((ms + 500) / 1000); }

const char* ModeName(uint8_t mode) {
  switch (mode) {
    case ModeTap: return KorvexText::tr("TAP mode");
    case ModePg: return KorvexText::tr("PG mode");
    default: return KorvexText::tr("NIC mode");
  }
}

void AskForReports() {
  // Held until both ports are done; if another sequence has it, this request is dropped and a
  // later look tries again.
  SequenceGuard guard;
  if (!guard.acquired()) return;
  for (uint32_t port = 1; port <= 2; ++port)
    if (CounterReportsExpected(port)) StartCounterReports(port);
}

}  // namespace

void BringTesterToProgramState(StartupView& startup, SequenceView& sequences) {
  // Each report reaches the callback on this thread before the call returns.
  Ravik_LC_GetLinkStatus(1);
  Ravik_LC_GetLinkStatus(2);
  // Must follow both reads, whose reports supply the states shown.
  startup.RefreshLinkStatus();
  SwitchToMode(sequences, CurrentMode);
  Ravik_LC_GetBoardStatus();
}

void WatchTesterContact(StartupView& startup, SequenceView& sequences) {
  // Inside another sequence's wait the look waits too: nothing starts beside a sequence.
  if (!DeviceConnected || SequenceGuard::busy()) return;
  // Each change is returned once, so the early return above has to come first or a Lost or
  // Regained would be used up unhandled.
  const ContactCheck check = CheckTesterContact(platform::tick_ms());
  switch (check.change) {
    case ContactChange::Lost:
      AddTimedLogLine(platform::fill_text(
          KorvexText::tr(": The tester does not answer: no counter report for %1 s"),
          {Seconds(check.silent_ms)}));
      startup.RefreshLinkStatus();
      return;
    case ContactChange::Regained:
      AddTimedLogLine(platform::fill_text(
          KorvexText::tr(": The tester answers again after %1 s; it is brought back to %2 and "
                         "the program's settings"),
          {Seconds(check.silent_ms), ModeName(CurrentMode)}));
      BringTesterToProgramState(startup, sequences);
      startup.RefreshLinkStatus();
      return;
    case ContactChange::None: break;
  }
  // Reached only without a change. The call itself counts the look, so it is true on the third,
  // sixth and so on after the Lost.
  if (SilentLookAsksForReports()) AskForReports();
}
