#pragma once
// Finding the tester's adapter among the adapters libpcap lists.

#include <string>

namespace device {

// libpcap's capture pseudo-devices (all interfaces, netfilter queues, bus and Bluetooth
// monitors, USB monitors): never the tester's adapter.
bool is_pseudo_device(const std::string& name);

}  // namespace device
