#pragma once
// Names of the DHCP decoder's values, declared for their own tests: some (option labels of
// codes without a group, broadcast values other than 0 and 1) no message reaches.

#include <cstdint>
#include <string>

namespace decode {

std::string DhcpOpcodeName(uint64_t opcode);
std::string DhcpHardwareTypeName(uint64_t type);
std::string DhcpBroadcastFlagName(uint64_t bit);
// The code as three digits, a blank, the option's name and " : ".
std::string DhcpOptionLabel(uint8_t code);

}  // namespace decode
