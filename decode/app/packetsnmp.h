#pragma once
// Names of the SNMP values; the PDU names serve the trap decoder too.

#include <cstdint>
#include <string>

namespace decode {

std::string SnmpPduTypeName(uint64_t pduTag);
std::string SnmpErrorStatusName(uint64_t status);

}  // namespace decode
