/*
 * Builds pcap and pcapng captures in memory and writes each to disk in one go. The Put helpers
 * emit the low byte first on any host, and the magic numbers written the same way tell a reader
 * that order. Both writers return false if the stream has failed by the end of the write call.
 */
#include "tests/decode/pcap_files.h"

#include <fstream>

namespace decodetest {

namespace {

void Put32(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
}

void Put16(std::string& out, uint16_t value) {
  out.push_back(static_cast<char>(value));
  out.push_back(static_cast<char>(value >> 8));
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

std::string Padded(const std::vector<uint8_t>& frame) {
  std::string data(frame.begin(), frame.end());
  // Blocks in pcapng are aligned to four bytes: 61 bytes grow to 64, while 60 stay 60.
  data.resize((data.size() + 3) / 4 * 4, '\0');
  return data;
}

}  // namespace

bool WritePcap(const std::string& path, const std::vector<std::vector<uint8_t>>& frames,
               uint32_t linkType) {
  std::string out;
  Put32(out, 0xA1B2C3D4);
  Put16(out, 2);
  Put16(out, 4);
  Put32(out, 0);
  Put32(out, 0);
  Put32(out, 262'144);
  Put32(out, linkType);
  uint32_t second = 1'700'000'000;
  for (const auto& frame : frames) {
    Put32(out, second++);
    Put32(out, 0);
    Put32(out, static_cast<uint32_t>(frame.size()));
    Put32(out, static_cast<uint32_t>(frame.size()));
    out.append(frame.begin(), frame.end());
  }
  return WriteFile(path, out);
}

bool WritePcapng(const std::string& path, const std::vector<std::vector<uint8_t>>& frames) {
  std::string out;
  // Section header block, then one Ethernet interface.
  Put32(out, 0x0A0D0D0A);
  Put32(out, 28);
  Put32(out, 0x1A2B3C4D);
  Put16(out, 1);
  Put16(out, 0);
  Put32(out, 0xFFFFFFFF);
  Put32(out, 0xFFFFFFFF);
  Put32(out, 28);
  Put32(out, 1);
  Put32(out, 20);
  Put16(out, static_cast<uint16_t>(kLinkEthernet));
  Put16(out, 0);
  Put32(out, 262'144);
  Put32(out, 20);
  for (const auto& frame : frames) {
    const std::string data = Padded(frame);
    // The 32 bytes are 28 before the data and the repeated length after it, so a 61-byte frame
    // gives 32 + 64 = 96. The two sizes written below stay unpadded, which lets a reader drop the
    // padding.
    const auto total = static_cast<uint32_t>(32 + data.size());
    Put32(out, 6);  // enhanced packet block
    Put32(out, total);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, static_cast<uint32_t>(frame.size()));
    Put32(out, static_cast<uint32_t>(frame.size()));
    out += data;
    Put32(out, total);
  }
  return WriteFile(path, out);
}

}  // namespace decodetest
