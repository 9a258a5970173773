#pragma once
// Checks a decoder's name table through its line: one header, one field byte set to each
// value in turn, the line's text (without its range) compared with label, value and name.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "decode/core/field_text.h"
#include "tests/decode/layer_cases.h"

namespace decodetest {

struct NameLineCase {
  std::string table;
  decode::ProtocolDecoder decoder;
  Bytes header;
  size_t byte;          // the value's byte in the header (the low byte of a wider field)
  uint32_t digits;      // hex digits of the field
  size_t line;          // the line's index in DirectDecode::Lines (0: the title)
  std::string label;    // the line up to the hex digits, "0x" included
  std::string closing;  // between the decimal and the name
  std::vector<std::pair<uint64_t, std::string>> names;
};

inline void ExpectNameLines(const std::vector<NameLineCase>& cases) {
  DirectDecode direct;
  for (const NameLineCase& c : cases) {
    for (const auto& [value, name] : c.names) {
      SCOPED_TRACE(c.table + " " + std::to_string(value));
      Bytes header = c.header;
      header[c.byte] = static_cast<uint8_t>(value);
      if (c.digits > 2) header[c.byte - 1] = static_cast<uint8_t>(value >> 8);
      const std::vector<std::string> lines = direct.Lines(c.decoder, header);
      ASSERT_LT(c.line, lines.size());
      const std::string& line = lines[c.line];
      EXPECT_EQ(line.substr(0, line.find('\t')), c.label + decode::HexText(value, c.digits) +
                                                     " ( " + std::to_string(value) + c.closing +
                                                     name);
    }
  }
}

}  // namespace decodetest
