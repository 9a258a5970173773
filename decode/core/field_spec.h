#pragma once
// One row of a constant table that describes a fixed header line by line; LayerBuilder::
// AddFields runs such a table. A line is the label (the literal prefix exactly as quoted:
// padded name, ": ", "0x" where there is one), the value in its form, the closing literal and
// the name from the name function, in that order; a bit-pattern line puts the pattern first.

#include <cstdint>
#include <string>
#include <string_view>

#include "decode/core/decode_model.h"
#include "decode/core/frame_reader.h"

namespace decode {

enum class ValueForm : uint8_t {
  kHexDecimal,  // hex (at least `digits` digits, never cut) + " ( " + decimal
  kDecimal,     // decimal only; with a label ending in "0x" it is the "decimal after 0x" form
  kIpv4,        // four bytes dotted
  kMac,         // six bytes as colon-separated pairs
  kHexBytes,    // `width` bytes as hex pairs without separators
  kText,        // the label alone: group lines ("FLAGS", "Chunk") and "Data" lines
  kBitPattern,  // the bits of the field among "." places, then the label (" = Name")
};

enum class Closing : uint8_t {
  kAuto,    // " ) " for kHexDecimal, nothing for the other forms
  kSpaced,  // " ) "
  kTight,   // " )"
  kBare,    // ")"
  kNone,
};

enum class RangeForm : uint8_t {
  kField,       // [base + offset, base + offset + width)
  kExplicit,    // [base + rangeStart, base + rangeEnd)
  kToFrameEnd,  // [base + offset, frame length): a line that runs to the frame's end
  kNone,        // shown without a range: takes no FieldNodes slot
};

// Name of a field's value; a value without a name gives the table's default text.
using NameFunction = std::string (*)(uint64_t value);

struct FieldSpec {
  std::string_view label;
  uint32_t offset = 0;  // from the table's base (the header offset unless given)
  uint32_t width = 1;   // bytes read: 1 to 8 for numbers, any count for kHexBytes
  ValueForm form = ValueForm::kHexDecimal;
  // The value is ((network-order read >> shift) & mask) * scale; mask 0 keeps every bit.
  uint32_t shift = 0;
  uint64_t mask = 0;
  uint64_t scale = 1;
  uint32_t digits = 0;         // least hex digits; 0: two a byte read
  bool signedDecimal = false;  // decimal of the width's bits as a signed number
  Closing closing = Closing::kAuto;
  NameFunction name = nullptr;  // appended after the closing literal
  RangeForm range = RangeForm::kField;
  uint32_t rangeStart = 0;  // kExplicit only
  uint32_t rangeEnd = 0;
  bool clamp = false;   // range start and end at most the frame length
  bool sub = false;     // a sub-line of the last field line, not a field line of its own
  uint32_t places = 0;  // kBitPattern: the pattern shows the top `places` bits of the read
};

// The value a spec reads at base.
uint64_t FieldValue(const FrameReader& frame, uint64_t base, const FieldSpec& spec);
// The whole line text of a spec at base.
std::string FieldLineText(const FrameReader& frame, uint64_t base, const FieldSpec& spec);
// The same appended to out.
void AppendFieldLineText(const FrameReader& frame, uint64_t base, const FieldSpec& spec,
                         std::string& out);
// The range a spec gives at base (end 0 for RangeForm::kNone).
ByteRange FieldLineRange(const FrameReader& frame, uint64_t base, const FieldSpec& spec);
// "101. ...." for the bits of mask << shift among the top `places` bits of a width-byte value.
std::string BitPatternText(uint64_t raw, uint32_t width, uint32_t places, uint32_t shift,
                           uint64_t mask);
void AppendBitPatternText(uint64_t raw, uint32_t width, uint32_t places, uint32_t shift,
                          uint64_t mask, std::string& out);

}  // namespace decode
