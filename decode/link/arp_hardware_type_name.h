#pragma once
// Name of an ARP hardware type number; the SNMP and ICMPv6 decoders name theirs with it too.

#include <cstdint>
#include <string>

namespace decode {

// "Ethernet" for 1 ... "Infiniband" for 32; "Not defined" for 0 and above 32.
std::string ArpHardwareTypeName(uint8_t number);

}  // namespace decode
