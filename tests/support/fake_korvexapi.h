#pragma once
// A recording stand-in for the device link library: link it instead of KorvexAPI and every
// export call is logged as text ("Ravik_LC_SetMediaType(1,7,0x0F)") and answered with 1 unless its
// script says otherwise.

#include "device/KorvexAPI.h"

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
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
  // Runs inside Ravik_SYS_DownloadFPGA, where the real library pumps window messages.
  std::function<void()> during_download;
};

void Reset();
Script& script();
// The calls since the last Reset or TakeCalls.
std::vector<std::string> Calls();
std::vector<std::string> TakeCalls();
HostCallback Callback();

}  // namespace fakedevice
