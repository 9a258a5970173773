#pragma once
// The PC adapter through which the tester is reached, as the Control Window's memo shows it.

#include "platform/adapter_info.h"

#include <cstdint>
#include <string>
#include <vector>

struct RavikDeviceInfo_T {
  std::string AdapterName;
  std::string Description;
  std::string MacAddress;  // "01-23-45-67-89-AB"
  std::string IpAddress;
  std::string IpMask;
  std::string Gateway;
};

// Picks the tester's adapter from the list: the interface the setting ADAPTER names, else the
// first whose description begins with one of the tester adapter's descriptions. 1 when found
// and stored in info, 0 when not (info keeps its texts).
uint16_t ReadAdapterInfo(const std::vector<platform::AdapterInfo>& adapters,
                         RavikDeviceInfo_T& info);
// The same over the system's adapter list; 0 when the list cannot be read.
uint16_t ReadAdapterInfo(RavikDeviceInfo_T& info);

// The memo's six lines.
std::vector<std::string> AdapterPropertyLines(const RavikDeviceInfo_T& info);
