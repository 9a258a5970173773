// LFAP: the 8-byte header; the rest is one line. A leaf.
#include <array>
#include <string_view>

#include "decode/core/decoders.h"
#include "decode/core/malformed_text.h"
#include "decode/net/fixed_header_layer.h"

namespace decode {

namespace {

// Codes 1 to 9 in the protocol's order.
std::string LfapOpCodeName(uint64_t code) {
  // The list has no entry for code 0, so the position is the code less one: code 1 is "FAR", code
  // 9 is "ARA".
  static constexpr std::array<std::string_view, 9> kNames = {"FAR", "FAA", "FAU", "FUN", "FUA",
                                                             "FCR", "FCA", "AR",  "ARA"};
  // Zero must be ruled out before the subtraction, as the unsigned code would wrap to a huge
  // index. Code 8 reads position 7, "AR"; code 10 is "Not defined".
  return code >= 1 && code <= kNames.size() ? std::string(kNames[code - 1]) : "Not defined";
}

std::string LfapStatusName(uint64_t status) {
  static constexpr std::array<std::string_view, 3> kNames = {"Success", "Corrupted", "Version"};
  // Status counts from zero and needs no shift: 2 is "Version", 3 is already "Not defined".
  return status < kNames.size() ? std::string(kNames[status]) : "Not defined";
}

constexpr FieldSpec kHeader[] = {
    {.label = "Version                : 0x"},
    {.label = "Code                   : 0x", .offset = 1, .name = LfapOpCodeName},
    {.label = "Reserved               : 0x", .offset = 2},
    {.label = "Status                 : 0x", .offset = 3, .name = LfapStatusName},
    {.label = "MessageID              : 0x", .offset = 4, .width = 2},
    {.label = "Messagelength          : 0x", .offset = 6, .width = 2},
    {.label = "Data", .offset = 8, .form = ValueForm::kText, .range = RangeForm::kToFrameEnd},
};

// The minimum covers the rows up to Messagelength, offset 6 plus 2, so a header with nothing
// behind it passes.
constexpr FixedHeaderLayout kLFAP = {
    .title = "LFAP ( Label Distribution Protocol )",
    .minimum = 8,
    .malformed = kMalformedText<"LFAP">,
    .place = Malformed::kUnderTitle,
    .fields = kHeader,
    .end = LayerEnd::kFrameEnd,
    .writesCount = false,
};

}  // namespace

void DecodeLFAP(const DecodeCall& call) { DecodeFixedHeader(call, kLFAP); }

}  // namespace decode
