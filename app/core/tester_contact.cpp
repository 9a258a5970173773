#include "app/core/tester_contact.h"

#include "platform/clock.h"

#include <atomic>

namespace {

struct PortWatch {
  std::atomic<uint64_t> last_report_ms{0};  // also the moment the reports were started
  bool expected = false;                     // GUI thread only
};

PortWatch watches[2];
bool answering = true;  // GUI thread only
uint64_t lost_at_ms = 0;

PortWatch& WatchOf(uint32_t port) { return watches[port == 1 ? 0 : 1]; }

}  // namespace

void SetCounterReportsExpected(uint32_t port, bool expected) {
  PortWatch& w = WatchOf(port);
  // The first report is due a period after the start: silence counts from here.
  if (expected && !w.expected) w.last_report_ms.store(platform::tick_ms());
  w.expected = expected;
}

bool CounterReportsExpected(uint32_t port) { return WatchOf(port).expected; }

void NoteCounterReport(int port) {
  if (port == 1 || port == 2) WatchOf(static_cast<uint32_t>(port)).last_report_ms.store(platform::tick_ms());
}

ContactCheck CheckTesterContact(uint64_t now_ms) {
  // Silent: every port whose reports run has been quiet too long, and at least one runs.
  bool any_expected = false, silent = true;
  uint64_t quiet_ms = UINT64_MAX;
  for (const PortWatch& w : watches) {
    if (!w.expected) continue;
    any_expected = true;
    const uint64_t last = w.last_report_ms.load();
    const uint64_t quiet = now_ms > last ? now_ms - last : 0;
    if (quiet < quiet_ms) quiet_ms = quiet;
    if (quiet <= kTesterSilentAfterMs) silent = false;
  }
  if (answering && any_expected && silent) {
    answering = false;
    lost_at_ms = now_ms - quiet_ms;
    return {ContactChange::Lost, quiet_ms};
  }
  if (!answering && any_expected && !silent) {
    answering = true;
    return {ContactChange::Regained, now_ms - quiet_ms - lost_at_ms};
  }
  return {};
}

bool TesterAnswering() { return answering; }

void ResetTesterContact() {
  for (PortWatch& w : watches) {
    w.expected = false;
    w.last_report_ms.store(0);
  }
  answering = true;
  lost_at_ms = 0;
}
