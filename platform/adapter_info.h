#pragma once
#include "platform/export.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// One network adapter of this PC as the system describes it.
struct AdapterInfo {
  std::string name;         // interface name
  std::string description;  // alias, else the USB product string, else empty
  uint8_t mac[6] = {};
  std::string ip;       // first IPv4 address, dotted; "0.0.0.0" when none
  std::string mask;     // its mask
  std::string gateway;  // default gateway through this interface; "0.0.0.0" when none
};

// Every interface with a hardware address, in the system's order. nullopt when the list
// cannot be read.
KORVEX_EXPORT std::optional<std::vector<AdapterInfo>> list_adapters();

// The parts of list_adapters that read files, so tests can point them at a fixture tree.
KORVEX_EXPORT std::string read_interface_description(const std::string& sysfs_net,
                                                     const std::string& interface);
KORVEX_EXPORT std::string gateway_from_route_table(const std::string& route_text,
                                                   const std::string& interface);

// True when the capture library can list the adapters (the capture driver is usable).
KORVEX_EXPORT bool capture_driver_available();

}  // namespace platform
