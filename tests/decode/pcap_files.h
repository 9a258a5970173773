#pragma once
// Capture files of frames for the peer and for decode-dump.

#include <cstdint>
#include <string>
#include <vector>

namespace decodetest {

inline constexpr uint32_t kLinkEthernet = 1;
inline constexpr uint32_t kLinkRawIp = 101;

bool WritePcap(const std::string& path, const std::vector<std::vector<uint8_t>>& frames,
               uint32_t linkType = kLinkEthernet);
bool WritePcapng(const std::string& path, const std::vector<std::vector<uint8_t>>& frames);

}  // namespace decodetest
