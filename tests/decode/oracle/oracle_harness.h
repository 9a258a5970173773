#pragma once
// Our decode against tshark's on the same frames. A decoder that tshark also dissects adds one
// table: which of our lines (by label, inside which of our layers) shows which tshark field,
// and which tshark fields of the protocol we leave out and why. The frames go into a pcap;
// `tshark -T fields -E occurrence=a` gives the values, `-T pdml` the byte positions, and the
// i-th line with a label is compared with the field's i-th occurrence in the same frame, over
// as many instances of tshark's proto as the frame has layers of ours with the table's titles
// (tshark may dissect deeper than we do).

#include <optional>
#include <string>
#include <vector>

#include "tests/decode/decode_test_support.h"

namespace decodetest {

// How the two value texts are compared.
enum class OracleValue {
  kNumber,        // ours "0x..." hex or plain decimal; tshark's in any base (strtoull base 0)
  kMac,           // colon-separated pairs, either case
  kText,          // the same characters (dotted IPv4 and the like)
  kHexBytes,      // ours "0x" and hex pairs without separators; tshark's pairs with ":" or none
  kHighNibble,    // ours is a nibble that tshark shows in place in its whole byte (0xC1 for 12)
  kParenDecimal,  // ours is the decimal in " ( dec )" (a line whose hex has no "0x")
};

// Our value as tshark would show it, or nullopt to leave the line out (text lines that have no
// label of their own).
using OurValue = std::optional<std::string> (*)(const std::string& value);

struct OracleField {
  std::string label;        // the line (a field line or a sub-line) starts with it
  std::string tsharkField;  // a name from `tshark -G fields`
  OracleValue kind = OracleValue::kNumber;
  bool compareRange = true;  // whole-byte fields: our range against pdml pos/size
  uint64_t scale = 1;        // ours is tshark's value times this (offsets in bytes, not units)
  int level = 1;             // 1: lines under the layer's title; 2: the lines under those
  OurValue ourValue = nullptr;
};

struct SkippedField {
  std::string tsharkField;
  std::string reason;
};

struct OracleTable {
  std::string tsharkProto;               // the pdml proto whose fields the rows name
  std::vector<std::string> layerTitles;  // our layers whose lines the rows name
  std::vector<OracleField> fields;
  std::vector<SkippedField> skipped;
  std::vector<std::string> decodeAs = {};  // tshark -d rules ("udp.port==1031,ssdp")
};

// One message per mismatch (value, occurrence count or range) over all frames; tshark's own
// failure to run is a message too.
std::vector<std::string> CompareWithTshark(const OracleTable& table,
                                           const std::vector<Bytes>& frames);
// The table's field names (compared and skipped) that tshark does not know.
std::vector<std::string> UnknownTsharkFields(const OracleTable& table);

}  // namespace decodetest
