#pragma once
// Whether the tester still answers, judged by its counter reports. While the program has a port's
// reports running, the tester sends one about every second; a port that sends none for a few
// report periods means a tester that stopped answering (unplugged, switched off, restarted).
// The watch is asked once a second on the GUI thread; the receive thread only notes reports.

#include "device/KorvexAPI.h"

#include <cstdint>

// The report period the tester keeps and the silence after which it counts as not answering.
inline constexpr uint64_t kCounterReportPeriodMs = 1000;
inline constexpr uint64_t kTesterSilentAfterMs = 3500;

// The counter exports, through which the program starts and stops a port's reports: the watch
// expects reports of a port from its start until its stop (counter_report_commands.cpp).
RavikResult StartCounterReports(uint32_t port);
RavikResult StopCounterReports(uint32_t port);

// True between the port's start and stop of its reports.
bool CounterReportsExpected(uint32_t port);
void SetCounterReportsExpected(uint32_t port, bool expected);

// Receive thread: a counter report of port 1 or 2 has arrived.
void NoteCounterReport(int port);

enum class ContactChange { None, Lost, Regained };

struct ContactCheck {
  ContactChange change = ContactChange::None;
  uint64_t silent_ms = 0;  // with Lost: since the last report; with Regained: how long it lasted
};

// GUI thread, about once a second: whether the tester stopped or started answering since the
// last check. `now_ms` is platform::tick_ms().
ContactCheck CheckTesterContact(uint64_t now_ms);

// False from a Lost until the next Regained.
bool TesterAnswering();

// One more look while the tester is silent; true at every few looks since the Lost, when the
// tester is to be asked to resume the reports the program runs (a restarted one answers that,
// and its reports show that it is back). False while it answers.
bool SilentLookAsksForReports();

// Starts again from the state at program start (for tests and the program's start).
void ResetTesterContact();
