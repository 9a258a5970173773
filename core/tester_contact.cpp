#include "core/tester_contact.h"

#include "platform/clock.h"

#include <algorithm>
#include <atomic>

namespace {

struct PortWatch {
  std::atomic<uint64_t> last_report_ms{0};  // 0 before the first report
  std::atomic<uint64_t> reports{0};
  uint64_t started_ms = 0;  // GUI thread only, as the rest
  bool expected = false;
};

PortWatch watches[2];
bool answering = true;
uint64_t lost_at_ms = 0;  // the last sign of the tester before it fell silent
uint64_t reports_when_lost = 0;
constexpr int kProbeEveryLooks = 3;
int looks_while_silent = 0;

uint64_t AllReports() { return watches[0].reports.load() + watches[1].reports.load(); }

PortWatch& WatchOf(uint32_t port) { return watches[port == 1 ? 0 : 1]; }

}  // namespace

void SetCounterReportsExpected(uint32_t port, bool expected) {
  PortWatch& w = WatchOf(port);
  // The first report is due a period after the start: silence counts from here.
  if (expected && !w.expected) w.started_ms = platform::tick_ms();
  w.expected = expected;
}

bool CounterReportsExpected(uint32_t port) { return WatchOf(port).expected; }

void NoteCounterReport(int port) {
  if (port != 1 && port != 2) return;
  PortWatch& w = WatchOf(static_cast<uint32_t>(port));
  w.last_report_ms.store(platform::tick_ms());
  w.reports.fetch_add(1);
}

ContactCheck CheckTesterContact(uint64_t now_ms) {
  bool any_expected = false;
  uint64_t last_sign_ms = 0;  // the latest report or start of a port whose reports run
  for (const PortWatch& w : watches) {
    if (!w.expected) continue;
    any_expected = true;
    last_sign_ms = std::max({last_sign_ms, w.last_report_ms.load(), w.started_ms});
  }
  if (!any_expected) return {};
  const uint64_t quiet_ms = now_ms > last_sign_ms ? now_ms - last_sign_ms : 0;
  // Silent: every port whose reports run has been quiet for a few report periods.
  if (answering && quiet_ms > kTesterSilentAfterMs) {
    answering = false;
    lost_at_ms = last_sign_ms;
    reports_when_lost = AllReports();
    looks_while_silent = 0;
    return {ContactChange::Lost, quiet_ms};
  }
  // Back: a report came after the silence began (a start alone is no sign of the tester).
  if (!answering && AllReports() > reports_when_lost) {
    answering = true;
    const uint64_t back_ms =
        std::max(watches[0].last_report_ms.load(), watches[1].last_report_ms.load());
    return {ContactChange::Regained, back_ms > lost_at_ms ? back_ms - lost_at_ms : 0};
  }
  return {};
}

bool TesterAnswering() { return answering; }

bool SilentLookAsksForReports() {
  return !answering && ++looks_while_silent % kProbeEveryLooks == 0;
}

void ResetTesterContact() {
  for (PortWatch& w : watches) {
    w.expected = false;
    w.started_ms = 0;
    w.last_report_ms.store(0);
    w.reports.store(0);
  }
  answering = true;
  lost_at_ms = reports_when_lost = 0;
  looks_while_silent = 0;
}
