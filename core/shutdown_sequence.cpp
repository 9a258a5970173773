#include "core/shutdown_sequence.h"

#include "core/capture_store.h"
#include "core/port_commands.h"
#include "core/program_state.h"
#include "core/sequence_guard.h"
#include "core/sequence_view.h"
#include "core/shutdown_request.h"
#include "core/station_tallies.h"
#include "core/tester_contact.h"
#include "core/waits.h"
#include "device/KorvexAPI.h"
#include "platform/ui_text.h"

#include <functional>
#include <string>

namespace {

// Stops every capture that runs in the program; each stop writes the partly filled chunk and
// waits until all of the port's chunks are in their files.
void StopAllCapturesAndFlush() {
  if (TapCaptureOn) StopCapture(1, TapCaptureOn);
  for (int port = 1; port <= 2; ++port) {
    if (PgCaptureOn[port - 1]) StopCapture(port, PgCaptureOn[port - 1]);
    if (NicCaptureOn[port - 1]) StopCapture(port, NicCaptureOn[port - 1]);
  }
}

struct Step {
  bool pg_only;
  const char* caption;
  std::function<void()> run;
};

const Step kSteps[] = {
    {false, KORVEX_TEXT_NOOP("KorvexText", "Port A: Change Mediatype"),
     [] {
       SetAutoNegotiateAll(1);
       Ravik_LC_SetMediaType(PortSettings[0].MediaType);
     }},
    {false, KORVEX_TEXT_NOOP("KorvexText", "Port B: Change Mediatype"),
     [] {
       SetAutoNegotiateAll(2);
       Ravik_LC_SetMediaType(PortSettings[1].MediaType);
     }},
    {true, KORVEX_TEXT_NOOP("KorvexText", "Port A: Stop tx packet"), [] { Ravik_LC_StopTxPkt(1); }},
    {true, KORVEX_TEXT_NOOP("KorvexText", "Port B: Stop tx packet"), [] { Ravik_LC_StopTxPkt(2); }},
    {true, KORVEX_TEXT_NOOP("KorvexText", "Port A: Disable RxBERT"), [] { SendRxBertOff(1); }},
    {true, KORVEX_TEXT_NOOP("KorvexText", "Port B: Disable RxBERT"), [] { SendRxBertOff(2); }},
    {true, KORVEX_TEXT_NOOP("KorvexText", "Port A: Disable RxXTrailer"),
     [] { SendRxXTrailerOff(1); }},
    {true, KORVEX_TEXT_NOOP("KorvexText", "Port B: Disable RxXTrailer"),
     [] { SendRxXTrailerOff(2); }},
    {true, KORVEX_TEXT_NOOP("KorvexText", "Port A: Disable TxXTrailer"),
     [] { SendTxXTrailerOff(1); }},
    {true, KORVEX_TEXT_NOOP("KorvexText", "Port B: Disable TxXTrailer"),
     [] { SendTxXTrailerOff(2); }},
    {true, KORVEX_TEXT_NOOP("KorvexText", "Change to TAP mode"),
     [] { Ravik_SYS_ChangeToTAPMode(); }},
    {false, KORVEX_TEXT_NOOP("KorvexText", "Port A: Stop RxCapture counter"),
     [] { Ravik_LC_StopRxCapture(1); }},
    {false, KORVEX_TEXT_NOOP("KorvexText", "Port B: Stop RxCapture counter"),
     [] { Ravik_LC_StopRxCapture(2); }},
    {false, KORVEX_TEXT_NOOP("KorvexText", "Port A: Stop RxUDF counter"),
     [] { Ravik_LC_StopRxUDFCounter(1); }},
    {false, KORVEX_TEXT_NOOP("KorvexText", "Port B: Stop RxUDF counter"),
     [] { Ravik_LC_StopRxUDFCounter(2); }},
    {false, KORVEX_TEXT_NOOP("KorvexText", "Port A: Stop counter"), [] { StopCounterReports(1); }},
    {false, KORVEX_TEXT_NOOP("KorvexText", "Port B: Stop counter"), [] { StopCounterReports(2); }},
    {false, KORVEX_TEXT_NOOP("KorvexText", "Port A: Set RxCapture"),
     [] { SendCaptureAllFrames(1); }},
    {false, KORVEX_TEXT_NOOP("KorvexText", "Port B: Set RxCapture"),
     [] { SendCaptureAllFrames(2); }},
    {false, KORVEX_TEXT_NOOP("KorvexText", "Port A: Start RxCapture"),
     [] { Ravik_LC_StartRxCapture(1); }},
    {false, KORVEX_TEXT_NOOP("KorvexText", "Port B: Start RxCapture"),
     [] { Ravik_LC_StartRxCapture(2); }},
};

// The once-only shut-down itself; it does not return.
void ShutDown(SequenceView& view) {
  // Shut-down outranks everything: nothing starts beside it.
  SequenceGuard guard;
  view.SetWatchdogTimerRunning(false);
  // Frames of a running capture still in memory go to their chunk files first.
  StopAllCapturesAndFlush();
  view.ShowProgress(20);
  // Known to be silent: said before the first step's wait rather than after it.
  if (!TesterAnswering())
    view.SetProgressCaption(KorvexText::tr("Please wait! The tester does not answer."));
  const bool pg = CurrentMode == ModePg;
  int done = 0;
  // Every command still goes; the caption says when the tester did not answer one.
  for (const Step& step : kSteps) {
    if (step.pg_only && !pg) continue;
    step.run();
    view.SetProgressPosition(done++);
    const char* caption = KorvexText::tr(step.caption);
    view.SetProgressCaption(
        Ravik_SYS_LastCommandAnswered()
            ? std::string(caption)
            : platform::fill_text(KorvexText::tr("%1 - the tester does not answer"), {caption}));
    PumpMessages();
  }
  // Adapter frames are counted until the receive thread stops: the tallies of all of them.
  FlushStationTallies();
  Ravik_SYS_TerminateProcess();
}

}  // namespace

void RunShutdownSequence(SequenceView& view) {
  if (!TakeShutdownRequest()) return;
  // Inside another sequence's wait, or before the start-up's first switch has put the tester
  // into a mode the program knows, the shut-down would work from a mode the tester is not in:
  // it waits for that sequence to end.
  if (SequenceGuard::busy() || CurrentMode == ModeNotSet) {
    SequenceGuard::RunAfterSequence([&view] { ShutDown(view); });
    return;
  }
  ShutDown(view);
}
