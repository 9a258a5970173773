#pragma once
// Case tables for decoders run on their own: the header laid at offset 34 behind stand-in
// bytes, the decoder called there (layer 3, first field 0), its dump lines compared whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "capture/decode/field_text.h"
#include "tests/decode/direct_decode.h"

namespace decodetest {

inline constexpr uint64_t kLeafOffset = 34;

inline Bytes Concat(Bytes head, const Bytes& tail) {
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// The dump lines from the decoder's title on, the count line last.
inline std::vector<std::string> LeafLayerLines(decode::ProtocolDecoder decoder,
                                               const Bytes& header) {
  Bytes frame(kLeafOffset + header.size(), 0xEE);
  std::copy(header.begin(), header.end(), frame.begin() + kLeafOffset);
  std::istringstream dump(DirectDecodeDump(decoder, frame, kLeafOffset));
  std::vector<std::string> lines;
  for (std::string line; std::getline(dump, line);) lines.push_back(line);
  return lines;
}

struct LeafLayerCase {
  std::string name;
  decode::ProtocolDecoder decoder;
  Bytes header;
  std::vector<std::string> lines;
};

inline void ExpectLeafLayers(const std::vector<LeafLayerCase>& cases) {
  for (const LeafLayerCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LeafLayerLines(c.decoder, c.header), c.lines);
  }
}

// A name table through its line: one field of the header set to each value in turn.
struct NameLineCase {
  std::string table;
  decode::ProtocolDecoder decoder;
  Bytes header;
  size_t byte;          // the value's byte in the header (the low byte of a wider field)
  uint32_t digits;      // hex digits of the field
  size_t line;          // the line's index in LeafLayerLines (0: the title)
  std::string label;    // the line up to the hex digits, "0x" included
  std::string closing;  // between the decimal and the name
  std::vector<std::pair<uint64_t, std::string>> names;
};

inline void ExpectNameLines(const std::vector<NameLineCase>& cases) {
  for (const NameLineCase& c : cases) {
    for (const auto& [value, name] : c.names) {
      SCOPED_TRACE(c.table + " " + std::to_string(value));
      Bytes header = c.header;
      header[c.byte] = static_cast<uint8_t>(value);
      if (c.digits > 2) header[c.byte - 1] = static_cast<uint8_t>(value >> 8);
      const std::vector<std::string> lines = LeafLayerLines(c.decoder, header);
      ASSERT_LT(c.line, lines.size());
      const std::string& line = lines[c.line];
      EXPECT_EQ(line.substr(0, line.find('\t')),
                c.label + decode::HexText(value, c.digits) + " ( " + std::to_string(value) +
                    c.closing + name);
    }
  }
}

}  // namespace decodetest
