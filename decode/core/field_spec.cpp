/*
 * Turns one FieldSpec row and the frame bytes at base + offset into a line's text and its byte
 * range. For numbers, RawValue reads the bytes, FieldValue shifts, masks and scales them, and the
 * Append functions format the result; addresses and byte runs are formatted straight from the
 * frame. Nothing is kept between calls.
 */
#include "decode/core/field_spec.h"

#include <algorithm>

#include "decode/core/field_text.h"

namespace decode {

namespace {

constexpr uint32_t kMaxNumberWidth = 8;

// A number has to fit 64 bits, so a wider spec reads just 8 bytes; the bit counts below use the
// same cap to stay in step with this read.
uint64_t RawValue(const FrameReader& frame, uint64_t base, const FieldSpec& spec) {
  return frame.ReadBig(base + spec.offset, std::min(spec.width, kMaxNumberWidth));
}

std::string_view ClosingText(const FieldSpec& spec) {
  switch (spec.closing) {
    case Closing::kAuto: return spec.form == ValueForm::kHexDecimal ? " ) " : "";
    case Closing::kSpaced: return " ) ";
    case Closing::kTight: return " )";
    case Closing::kBare: return ")";
    case Closing::kNone: break;
  }
  return "";
}

void AppendDecimalOf(uint64_t value, const FieldSpec& spec, std::string& out) {
  const uint32_t bits = 8 * std::min(spec.width, kMaxNumberWidth);
  if (!spec.signedDecimal) {
    AppendDecimalText(value, out);
  } else if (bits < 64 && (value >> (bits - 1)) & 1) {
    // Extends the sign by setting the bits above the width: one byte 0xFE is 254, and with the
    // upper 56 bits set it reads as -2. At 64 bits this shift would be undefined, and the plain
    // cast is enough.
    AppendSignedDecimalText(static_cast<int64_t>(value | (~uint64_t{0} << bits)), out);
  } else {
    AppendSignedDecimalText(static_cast<int64_t>(value), out);
  }
}

}  // namespace

uint64_t FieldValue(const FrameReader& frame, uint64_t base, const FieldSpec& spec) {
  // Shifting by 64 or more is undefined, so such a spec gives 0. With mask 0x0F and scale 4, a
  // byte 0x45 becomes 5 * 4 = 20.
  uint64_t value = spec.shift < 64 ? RawValue(frame, base, spec) >> spec.shift : 0;
  if (spec.mask != 0) value &= spec.mask;
  return value * spec.scale;
}

std::string BitPatternText(uint64_t raw, uint32_t width, uint32_t places, uint32_t shift,
                           uint64_t mask) {
  std::string text;
  AppendBitPatternText(raw, width, places, shift, mask, text);
  return text;
}

void AppendBitPatternText(uint64_t raw, uint32_t width, uint32_t places, uint32_t shift,
                          uint64_t mask, std::string& out) {
  const uint32_t bits = 8 * std::min(width, kMaxNumberWidth);
  places = std::min(places == 0 ? bits : places, bits);
  // Moves the mask back to where the field sits in the raw value: shift 5 and mask 7 give 0xE0, so
  // a raw byte 0xA0 shows as "101. ....".
  const uint64_t shown = shift < 64 ? (mask == 0 ? ~uint64_t{0} : mask) << shift : 0;
  for (uint32_t place = 0; place < places; ++place) {
    if (place != 0 && place % 4 == 0) out.push_back(' ');
    const uint32_t bit = bits - 1 - place;
    if ((shown >> bit) & 1) {
      out.push_back((raw >> bit) & 1 ? '1' : '0');
    } else {
      out.push_back('.');
    }
  }
}

std::string FieldLineText(const FrameReader& frame, uint64_t base, const FieldSpec& spec) {
  std::string text;
  AppendFieldLineText(frame, base, spec, text);
  return text;
}

void AppendFieldLineText(const FrameReader& frame, uint64_t base, const FieldSpec& spec,
                         std::string& out) {
  const uint64_t at = base + spec.offset;
  if (spec.form == ValueForm::kBitPattern) {
    AppendBitPatternText(RawValue(frame, base, spec), spec.width, spec.places, spec.shift,
                         spec.mask, out);
  }
  out += spec.label;
  switch (spec.form) {
    case ValueForm::kHexDecimal: {
      const uint64_t value = FieldValue(frame, base, spec);
      AppendHexText(value, spec.digits != 0 ? spec.digits : 2 * spec.width, out);
      out += " ( ";
      AppendDecimalOf(value, spec, out);
      break;
    }
    case ValueForm::kDecimal: AppendDecimalOf(FieldValue(frame, base, spec), spec, out); break;
    case ValueForm::kIpv4: AppendIpText(frame, at, out); break;
    case ValueForm::kMac: AppendMacText(frame, at, out); break;
    case ValueForm::kHexBytes: AppendHexPairsText(frame, at, spec.width, out); break;
    case ValueForm::kText:
    case ValueForm::kBitPattern: break;
  }
  out += ClosingText(spec);
  // The name function gets the shifted, masked and scaled value, even on a bit-pattern line, which
  // prints the raw bits.
  if (spec.name != nullptr) out += spec.name(FieldValue(frame, base, spec));
}

ByteRange FieldLineRange(const FrameReader& frame, uint64_t base, const FieldSpec& spec) {
  ByteRange range;
  switch (spec.range) {
    case RangeForm::kField: range = {base + spec.offset, base + spec.offset + spec.width}; break;
    case RangeForm::kExplicit: range = {base + spec.rangeStart, base + spec.rangeEnd}; break;
    case RangeForm::kToFrameEnd: range = {base + spec.offset, frame.Length()}; break;
    case RangeForm::kNone: return {};
  }
  // In a 60-byte frame [54, 74) becomes [54, 60); a range wholly past the end becomes [60, 60),
  // whose end is not 0.
  if (spec.clamp) {
    range.start = std::min(range.start, frame.Length());
    range.end = std::min(range.end, frame.Length());
  }
  return range;
}

}  // namespace decode
