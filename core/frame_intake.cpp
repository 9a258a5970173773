/*
 * Sorts each received frame by its EtherType and hands it on. Device reports go by their code to
 * the capture store, the link code, the counters or the board status, the A and B codes becoming
 * ports 1 and 2. Other frames are tallied by station address, then offered to the store of the
 * port that the current mode selects. A link code is stored before its signal is raised, so a slot
 * that reads PortLinkCode does not find the older one.
 */
#include "core/frame_intake.h"

#include "core/byte_order.h"
#include "core/capture_store.h"
#include "core/debug_log.h"
#include "core/device_events.h"
#include "core/port_counters.h"
#include "core/program_state.h"
#include "core/station_tallies.h"
#include "core/tester_contact.h"
#include "device/report_codes.h"

#include <cstring>

namespace {

using enum device::ReportCode;

constexpr int32_t kCodeEnd = 16;  // EtherType at 12-13, code at 14-15

void HandleLinkStatus(const uint8_t* report, int32_t length, int port) {
  if (length < LinkStatusReportLength) return;
  const uint16_t code = ReadBE16(report + 16);
  PortLinkCode[port - 1].store(code);
  if (DeviceEvents* events = DeviceEvents::current()) emit events->linkStatusChanged(port, code);
}

void HandleTxDone(int port) {
  if (DeviceEvents* events = DeviceEvents::current()) emit events->transmissionDone(port);
}

void HandleCounterReport(const uint8_t* report, int32_t length, int port) {
  // A report that is too short is dropped before NoteCounterReport, so it changes neither the
  // contact watch nor the totals.
  if (length < CounterReportMinLength) return;
  AddTimedLogLine(": ====================++ ");
  AddTimedLogLine(": [DEBUG]: Enter counter report");
  NoteCounterReport(port);
  ProcessCounterReport(report, port);
}

void HandleBoardStatus(const uint8_t* report, int32_t length) {
  if (length < BoardStatusLength) return;
  BoardStatusRecord::Bytes bytes;
  std::memcpy(bytes.data(), report, bytes.size());
  // Kept in host order; nothing reads the word.
  const uint32_t word = ReadBE32(report + 16);
  std::memcpy(bytes.data() + 16, &word, sizeof word);
  BoardStatus.set(bytes);
}

}  // namespace

extern "C" void DeviceFrameCallback(const unsigned char* frame, int32_t length, int32_t seconds,
                                    int32_t microseconds) {
  if (!frame || length <= 0) return;
  // The EtherType ends at byte 14, so a shorter frame cannot be a report and takes the adapter
  // path. A report of 14 or 15 bytes passes here but is dropped by DispatchDeviceReport, which
  // needs the code at bytes 14-15.
  if (length >= 14 && ReadBE16(frame + 12) == RavikEtherType) {
    DispatchDeviceReport(frame, length);
  } else {
    HandleAdapterFrame(frame, length, seconds, microseconds);
  }
}

void DispatchDeviceReport(const uint8_t* report, int32_t length) {
  if (length < kCodeEnd) return;
  switch (ReadBE16(report + 14)) {
    case CapturedFrameA: StoreDeviceCapturedFrame(report, length, 1); break;
    case CapturedFrameB: StoreDeviceCapturedFrame(report, length, 2); break;
    case LinkStatusA: HandleLinkStatus(report, length, 1); break;
    case LinkStatusB: HandleLinkStatus(report, length, 2); break;
    case TxDoneA: HandleTxDone(1); break;
    case TxDoneB: HandleTxDone(2); break;
    case CounterReportA: HandleCounterReport(report, length, 1); break;
    case CounterReportB: HandleCounterReport(report, length, 2); break;
    case BoardStatusReply: HandleBoardStatus(report, length); break;
    default: break;
  }
}

void HandleAdapterFrame(const uint8_t* frame, int32_t length, int32_t seconds,
                        int32_t microseconds) {
  if (length <= 0) return;
  const auto size = static_cast<size_t>(length);
  // Comes before the mode switch, so frames are tallied in every mode, whether or not a capture
  // runs.
  TallyStationAddresses(frame, size);
  switch (CurrentMode.load()) {
    // The flag goes by reference, not as a value read here, so that the store can test it under
    // its own lock.
    case ModeTap: StoreAdapterFrame(frame, length, seconds, microseconds, 1, TapCaptureOn); break;
    case ModeNicA:
      StoreAdapterFrame(frame, length, seconds, microseconds, 1, NicCaptureOn[0]);
      break;
    case ModeNicB:
      StoreAdapterFrame(frame, length, seconds, microseconds, 2, NicCaptureOn[1]);
      break;
    default: break;  // PG and not yet set: adapter frames are only tallied
  }
}
