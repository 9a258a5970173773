/*
 * Opens and closes the link to the tester and exports the calls with which a host starts, queries
 * and ends a session. Connecting takes the adapter that detection chose, starts the receive thread
 * and only then sends the system settings, because the connection counts as made only once that
 * command is answered. Failure reasons go into the shared library state, where the host can fetch
 * them afterwards.
 */
#include "device/connection.h"

#include "device/KorvexAPI.h"
#include "device/library_state.h"
#include "device/receive.h"
#include "device/system_settings.h"
#include "device/transport.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace device {
namespace {
constexpr int kTerminateDelayMs = 2000;
constexpr char kVersion[] = "1.3b002";
}  // namespace

bool open_link(const char* adapter_name) {
  Library& l = lib();
  // Any earlier receive thread has to be joined before the assignment below: assigning to a
  // std::thread that is still joinable ends the process.
  close_link();
  l.adapter = backend().open(adapter_name);
  if (!l.adapter) {
    const BackendFailure why = backend().last_failure();
    set_start_failure(why.permission_denied ? RAVIK_START_NO_RIGHTS : RAVIK_START_OPEN_FAILED,
                      why.text.empty() ? std::string(adapter_name) : why.text);
    return false;
  }
  // close_link has just raised this flag, so it is lowered before the new thread can see it.
  l.stop.store(false);
  try {
    l.receiver = std::thread(receive_loop);
  } catch (const std::system_error& e) {
    l.adapter.reset();
    set_start_failure(
        RAVIK_START_OPEN_FAILED,
        std::string(adapter_name) + ": the receive thread cannot be started: " + e.what());
    return false;
  }
  return true;
}

void close_link() {
  Library& l = lib();
  l.stop.store(true);
  // The join comes before the adapter is touched, so the receive thread can neither use a closed
  // adapter nor update the kernel total at the same time.
  if (l.receiver.joinable()) l.receiver.join();
  if (l.adapter) {
    // The drop count is read while the handle still exists, then logged at once without waiting
    // out the one-second interval.
    l.losses.set_kernel_total(l.adapter->dropped_frames());
    l.losses.flush(LinkLosses::When::Now);
  }
  l.adapter.reset();
}

}  // namespace device

using namespace device;

extern "C" {

KORVEXAPI RavikResult Ravik_SYS_Init(HostCallback callback) {
  Library& l = lib();
  l.callback.store(callback);
  for (uint32_t port = 1; port <= 2; ++port) {
    PortState& s = port_state(port);
    // Clears a held first part without counting it as a loss, unlike drop_held_split.
    s.split_held.store(false);
    s.stored_capture.Port = port;
    s.flow.Port = static_cast<uint8_t>(port);
  }
  return 2;
}

KORVEXAPI RavikResult Ravik_SYS_ConnectToRavikDevice(void) {
  Library& l = lib();
  if (l.chosen < 0) {
    set_start_failure(RAVIK_START_NO_TESTER_ADAPTER, "no adapter was chosen");
    return 0;
  }
  if (!open_link(l.adapters[l.chosen].name)) return 0;
  SystemSettings& s = l.settings;
  s.stream_counter_a = s.stream_counter_b = 0;
  s.mode = kModeTap;
  s.port_enable_a = s.port_enable_b = 1;
  // A tester that does not acknowledge is not connected, whatever left the adapter.
  if (send_system_settings() != Sent::Replied) {
    close_link();
    set_start_failure(RAVIK_START_NO_ANSWER, l.adapters[l.chosen].name);
    return 0;
  }
  l.device_mode = kModeTap;
  set_start_failure(RAVIK_START_OK);
  return 1;
}

KORVEXAPI void Ravik_SYS_TerminateProcess(void) {
  lib().stop.store(true);
  pumping_delay(kTerminateDelayMs);
  close_link();
  std::fflush(nullptr);
  // Static destructors of a host whose windows still live must not run.
  std::_Exit(1);
}

KORVEXAPI uint32_t Ravik_SYS_GetStartFailure(char* detail, uint32_t size) {
  const Library& l = lib();
  if (detail && size > 0) {
    const std::string& text = l.start_failure_detail;
    // One byte is kept for the terminator: with size 5, a nine-character text is cut to four
    // characters. The size check above keeps size - 1 from wrapping.
    const size_t n = std::min<size_t>(text.size(), size - 1);
    std::memcpy(detail, text.data(), n);
    detail[n] = '\0';
  }
  return l.start_failure;
}

KORVEXAPI RavikResult Ravik_SYS_LastCommandAnswered(void) {
  return lib().last_command_answered ? 1 : 0;
}

KORVEXAPI char* Ravik_SYS_GetAPIVerNum(char* version) {
  // sizeof includes the terminating zero, so the caller's buffer needs at least 8 bytes.
  if (version) std::memcpy(version, kVersion, sizeof kVersion);
  return version;
}

KORVEXAPI RavikResult Ravik_SYS_GetLinkLosses(Ravik_LinkLosses_T* losses) {
  if (!losses) return 0;
  const LinkLosses& counts = lib().losses;
  losses->KernelDrops = counts.count(Loss::KernelDrop);
  losses->CutFrames = counts.count(Loss::CutFrame);
  losses->DroppedSplitParts = counts.count(Loss::StaleSplitPart);
  return 1;
}

}  // extern "C"
