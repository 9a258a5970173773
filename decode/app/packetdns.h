#pragma once
// Names of the DNS header's values, declared for their own tests: the decoder passes 4-bit
// fields, so most of the return-code table no message reaches.

#include <cstdint>
#include <string>

namespace decode {

std::string DnsOpcodeName(uint64_t opcode);
std::string DnsReturnCodeName(uint64_t code);

}  // namespace decode
