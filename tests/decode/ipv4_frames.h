#pragma once
// IPv4 frames and dump checks for the tests of the decoders above IPv4.

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "decode/core/decode_frame.h"
#include "tests/decode/decode_test_support.h"
#include "tests/decode/model_invariants.h"

namespace decodetest {

struct Ipv4Header {
  uint8_t versionAndLength = 0x45;
  uint8_t ds = 0;
  uint16_t flagsAndOffset = 0;
  uint8_t protocol = 0;
  Bytes options;         // appended after byte 20; versionAndLength is not adjusted
  int totalLength = -1;  // -1: the header and the payload

  Ipv4Header& First(uint8_t value) {
    versionAndLength = value;
    return *this;
  }
  Ipv4Header& Ds(uint8_t value) {
    ds = value;
    return *this;
  }
  Ipv4Header& Flags(uint16_t value) {
    flagsAndOffset = value;
    return *this;
  }
  Ipv4Header& Protocol(uint8_t value) {
    protocol = value;
    return *this;
  }
  Ipv4Header& Options(Bytes value) {
    options = std::move(value);
    return *this;
  }
  Ipv4Header& TotalLength(int value) {
    totalLength = value;
    return *this;
  }
};

// Ethernet + IPv4 (192.168.1.1 -> 192.168.1.2, checksum filled in) + payload.
inline Bytes Ipv4Frame(const Ipv4Header& ip, const Bytes& payload) {
  Bytes header = {ip.versionAndLength,
                  ip.ds,
                  0,
                  0,
                  0x12,
                  0x34,
                  static_cast<uint8_t>(ip.flagsAndOffset >> 8),
                  static_cast<uint8_t>(ip.flagsAndOffset),
                  64,
                  ip.protocol,
                  0,
                  0,
                  192,
                  168,
                  1,
                  1,
                  192,
                  168,
                  1,
                  2};
  header.insert(header.end(), ip.options.begin(), ip.options.end());
  const size_t total =
      ip.totalLength >= 0 ? static_cast<size_t>(ip.totalLength) : header.size() + payload.size();
  header[2] = static_cast<uint8_t>(total >> 8);
  header[3] = static_cast<uint8_t>(total);
  uint32_t sum = 0;
  for (size_t i = 0; i + 1 < 20; i += 2) sum += uint32_t{header[i]} << 8 | header[i + 1];
  while (sum > 0xFFFF) sum = (sum & 0xFFFF) + (sum >> 16);
  header[10] = static_cast<uint8_t>(~sum >> 8);
  header[11] = static_cast<uint8_t>(~sum);
  header.insert(header.end(), payload.begin(), payload.end());
  return EthernetFrame(0x0800, header);
}

inline Bytes Ipv4Frame(uint8_t protocol, const Bytes& payload) {
  return Ipv4Frame(Ipv4Header().Protocol(protocol), payload);
}

// The decode-dump text of a frame, with ranges and slots; the model must keep its invariants.
inline std::string DumpOfFrame(const Bytes& frame) {
  decode::DecodeModel model;
  decode::DecodeFrame(FrameText(frame), model);
  const std::vector<std::string> faults = ModelInvariantFaults(model);
  for (const std::string& fault : faults) ADD_FAILURE() << fault;
  return DumpOf(model, true);
}

// Each expected line is a whole line of the dump, in this order (others may stand between).
inline void ExpectLinesInOrder(const std::string& dump, const std::vector<std::string>& expected) {
  std::istringstream lines(dump);
  std::string line;
  size_t next = 0;
  while (next < expected.size() && std::getline(lines, line)) {
    if (line == expected[next]) ++next;
  }
  EXPECT_EQ(next, expected.size())
      << "missing from here: \"" << (next < expected.size() ? expected[next] : "") << "\"\nin:\n"
      << dump;
}

// The dump from the first line that starts with title up to the count line.
inline std::string DumpFrom(const std::string& dump, const std::string& title) {
  const size_t at = dump.find("\n" + title);
  return at == std::string::npos ? std::string() : dump.substr(at + 1);
}

}  // namespace decodetest
