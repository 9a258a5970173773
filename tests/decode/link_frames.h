#pragma once
// Frames and dump cuts for the link-layer decoder tests: a frame from Ethernet pieces, and the
// decode-dump text (ranges and slots) from one top-level line to the count.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "decode/core/decode_frame.h"
#include "tests/decode/decode_test_support.h"
#include "tests/decode/model_invariants.h"

namespace decodetest {

// The IPv4 layer's only line when the frame ends before its 24 bytes.
inline const std::string kIpv4TooShort =
    "  [ Malformed INTERNET packet. Remaining bytes don't fit an INTERNET packet. Possibly due "
    "to bad decoding ]\t-\n";

// Bytes joined in order.
inline Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes joined;
  for (const Bytes& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

// count bytes of the seeded generator, for the oracle's random frames.
inline Bytes RandomBytes(std::mt19937& random, size_t count) {
  std::uniform_int_distribution<int> byte(0, 255);
  Bytes bytes(count);
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(byte(random));
  return bytes;
}

inline Bytes Big16(uint32_t value) {
  return {static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
}

// The bytes less the last one: a header one byte short.
inline Bytes WithoutLast(Bytes bytes) {
  if (!bytes.empty()) bytes.pop_back();
  return bytes;
}

// The model of a frame, checked against the rules every decode keeps.
inline void DecodeChecked(const Bytes& frame, decode::DecodeModel& model) {
  decode::DecodeFrame(FrameText(frame), model);
  EXPECT_EQ(ModelInvariantFaults(model), std::vector<std::string>{}) << FrameText(frame);
}

// The dump with ranges from top-level line `from` (2: the first decoder's layer) on.
inline std::string DumpFrom(const decode::DecodeModel& model, int32_t from) {
  const std::string dump = DumpOf(model, true);
  int32_t topLevel = -1;
  for (size_t at = 0; at < dump.size(); at = dump.find('\n', at) + 1) {
    if (dump[at] != ' ' && ++topLevel == from) return dump.substr(at);
  }
  return {};
}

inline std::string DumpFrom(const Bytes& frame, int32_t from) {
  decode::DecodeModel model;
  DecodeChecked(frame, model);
  return DumpFrom(model, from);
}

// A table case: a frame and its dump from layer 2 on.
struct DumpCase {
  std::string name;
  Bytes frame;
  std::string dump;
};

inline void ExpectDumps(const std::vector<DumpCase>& cases) {
  for (const DumpCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DumpFrom(c.frame, 2), c.dump);
  }
}

}  // namespace decodetest
