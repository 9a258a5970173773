#pragma once
// Writes frames into a libpcap capture file (Ethernet link type) for the peer to read.

#include <cstdint>
#include <string>
#include <vector>

bool WritePcap(const std::string& path, const std::vector<std::vector<uint8_t>>& frames);
