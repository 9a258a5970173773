#pragma once
// A recording stand-in for the device link library: link it instead of KorvexAPI and every
// export call is logged as text ("Ravik_LC_SetMediaType(1,7,0x0F)") and answered with 1 unless its
// script says otherwise.

#include "device/KorvexAPI.h"

#include <cstdint>
#include <algorithm>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace fakedevice {

// Thrown by Ravik_SYS_TerminateProcess instead of ending the process.
struct Terminated : std::runtime_error {
  Terminated() : std::runtime_error("Ravik_SYS_TerminateProcess") {}
};

struct Script {
  RavikResult detect = 1;
  RavikResult connect = 1;
  uint16_t link_code[2] = {7, 7};  // delivered by Ravik_LC_GetLinkStatus
  RavikResult download_fpga = 1;
  // Ravik_LC_FillTxPkt's result for each block number; blocks not listed get 1.
  std::vector<std::pair<uint32_t, RavikResult>> fill_tx_results;
  RavikResult start_tx = 1;
  // What the two queries answer; they are not recorded as calls.
  uint32_t start_failure = RAVIK_START_OK;
  std::string start_failure_detail;
  RavikResult answered = 1;  // Ravik_SYS_LastCommandAnswered, for every command
  // Setting exports (media type, flow control, trailers, receive BERT, capture configuration)
  // that return 0, as the library does for a record it refuses or a frame it cannot send; by
  // name ("Ravik_LC_SetFlowControl").
  std::vector<std::string> refused;
  // Exports whose command the tester leaves unanswered: Ravik_SYS_LastCommandAnswered is 0 when
  // the last call was one of them.
  std::vector<std::string> unanswered;
  // What Ravik_SYS_GetLinkLosses reports (not recorded as a call: it reads counts only).
  Ravik_LinkLosses_T losses{};
  // Runs inside every export once its call is recorded, where the real library waits for the
  // tester and pumps window messages meanwhile.
  std::function<void(const std::string& call)> during_call;
};

// The two arguments of Ravik_LC_SetRxBERT, kept as one record.
struct RxBertWords {
  uint32_t Port;
  uint32_t Enable;
};

// A record passed by value, whole: the export's name and the record's bytes.
struct SentRecord {
  std::string call;
  std::vector<uint8_t> bytes;
  template <typename T>
  T as() const {
    T record{};
    std::memcpy(&record, bytes.data(), std::min(sizeof record, bytes.size()));
    return record;
  }
};

void Reset();
Script& script();
// The calls since the last Reset or TakeCalls.
std::vector<std::string> Calls();
std::vector<std::string> TakeCalls();
// The records of the setting exports since the last Reset (capture configuration, media type,
// flow control, both trailers, receive BERT as its two words), in call order.
std::vector<SentRecord> Records();
HostCallback Callback();

}  // namespace fakedevice
