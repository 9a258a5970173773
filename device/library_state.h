#pragma once
// The library-wide state. Most of it belongs to the GUI thread, which calls every export; what
// the receive thread shares with it is atomic, and the reply events synchronise themselves.

#include "device/KorvexAPI.h"
#include "device/adapter.h"
#include "device/link_losses.h"
#include "platform/event.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

namespace device {

// Never a message code, so an idle slot matches nothing (code 0x0000 is a captured frame).
inline constexpr int32_t kIdleSlot = -1;

// The monotonic clock in nanoseconds, for deadlines that both threads read.
inline int64_t steady_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

struct ReplySlot {
  std::atomic<int32_t> expected{kIdleSlot};
  platform::AutoResetEvent event;
};

// Positions in PortState::phy_cache of PHY registers 0, 1, 4 and 5.
enum PhyEntry { kBmcr, kBmsr, kAnar, kAnlpar, kPhyEntries };

inline constexpr size_t kReassemblyBytes = 2228;

struct PortState {
  // Shared with the receive thread.
  std::atomic<bool> capture_on{false};
  std::atomic<uint16_t> phy_cache[kPhyEntries]{};
  std::atomic<uint16_t> link_code{0};
  // A first part waits in reassembly for its continuation. Set by the receive thread only;
  // the GUI thread may clear it to drop the part.
  std::atomic<bool> split_held{false};
  // Receive thread only.
  uint32_t split_length = 0;
  uint8_t reassembly[kReassemblyBytes]{};
  // GUI thread only.
  Ravik_StartRxCapture_T stored_capture{};
  Ravik_FlowControl_T flow{};
  uint32_t bert_enable = 0;
};

// Everything the system-settings command carries.
struct SystemSettings {
  uint32_t mode = 0;  // 1 TAP (also FN), 2 PG, 3 PL
  uint16_t fpga_download = 0;
  uint16_t port_enable_a = 0;
  uint16_t port_enable_b = 0;
  uint16_t fn_mode = 0;
  uint32_t fn_port = 0;
  uint16_t stream_counter_a = 0;
  uint16_t stream_counter_b = 0;
};

enum DeviceMode : uint32_t { kModeNone = 0, kModeTap = 1, kModePg = 2, kModePl = 3 };

inline constexpr int kMaxAdapters = 20;
inline constexpr size_t kAdapterTextBytes = 1024;

struct AdapterEntry {
  char description[kAdapterTextBytes];
  char name[kAdapterTextBytes];
};

struct Library {
  Library() = default;
  ~Library();
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  std::atomic<HostCallback> callback{nullptr};
  ReplySlot slots[2];  // port A and every system command; port B
  // Set when the tester reports a downloaded bitstream loaded.
  platform::AutoResetEvent fpga_configured;
  PortState ports[2];
  LinkLosses losses;

  AdapterEntry adapters[kMaxAdapters]{};
  int adapter_count = 0;
  int chosen = -1;

  uint32_t device_mode = kModeNone;
  // Why the last detection or connection failed, and whether the last command was answered.
  uint32_t start_failure = RAVIK_START_OK;
  std::string start_failure_detail;
  bool last_command_answered = false;
  SystemSettings settings;

  // Opened by the connect call before the receive thread starts; closed after it is joined.
  std::unique_ptr<Adapter> adapter;
  std::atomic<bool> stop{false};
  // steady_ns() until which the receive thread polls without sleeping; moved on by every command.
  std::atomic<int64_t> busy_poll_until{0};
  std::thread receiver;
};

Library& lib();
PortState& port_state(uint32_t port);
// Closes the link and starts again from the state at load; for the tests.
void reset_library();
// Drops the port's held first part, if any, counting it as lost.
void drop_held_split(PortState& port);

}  // namespace device
