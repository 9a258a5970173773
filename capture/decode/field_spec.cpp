/*
 * Turns one FieldSpec and the frame into a line's text and the byte range it covers. FieldLineText
 * and FieldLineRange must get the same base, because a spec's offsets count from there and not
 * from the start of the frame. Numbers pass through FieldValue, while bit patterns use the raw
 * value because they show the bits in place.
 */
#include "capture/decode/field_spec.h"

#include <algorithm>

#include "capture/decode/field_text.h"

namespace decode {

namespace {

constexpr uint32_t kMaxNumberWidth = 8;

uint64_t RawValue(const FrameReader& frame, uint64_t base, const FieldSpec& spec) {
  return frame.ReadBig(base + spec.offset, std::min(spec.width, kMaxNumberWidth));
}

std::string_view ClosingText(const FieldSpec& spec) {
  switch (spec.closing) {
    case Closing::kAuto:
      return spec.form == ValueForm::kHexDecimal ? " ) " : "";
    case Closing::kSpaced:
      return " ) ";
    case Closing::kTight:
      return " )";
    case Closing::kBare:
      return ")";
    case Closing::kNone:
      break;
  }
  return "";
}

std::string DecimalOf(uint64_t value, const FieldSpec& spec) {
  if (!spec.signedDecimal) return DecimalText(value);
  const uint32_t bits = 8 * std::min(spec.width, kMaxNumberWidth);
  // Sign extension for fields under 8 bytes: a one-byte 0xFE has bit 7 set, gets ones in all
  // higher bits and prints as -2. At 64 bits the cast alone gives the sign, and a shift by 64
  // would be undefined.
  if (bits < 64 && (value >> (bits - 1)) & 1) {
    return SignedDecimalText(static_cast<int64_t>(value | (~uint64_t{0} << bits)));
  }
  return SignedDecimalText(static_cast<int64_t>(value));
}

}  // namespace

uint64_t FieldValue(const FrameReader& frame, uint64_t base, const FieldSpec& spec) {
  // The shift comes before the mask, so the mask is written for the shifted-down value: 0x45 with
  // shift 4 and mask 0xF gives 4 before scaling. With shift 0, mask 0xF and scale 4 it gives 5 * 4
  // = 20. A mask of 0 means no masking.
  uint64_t value = spec.shift < 64 ? RawValue(frame, base, spec) >> spec.shift : 0;
  if (spec.mask != 0) value &= spec.mask;
  return value * spec.scale;
}

std::string BitPatternText(uint64_t raw, uint32_t width, uint32_t places, uint32_t shift,
                           uint64_t mask) {
  const uint32_t bits = 8 * std::min(width, kMaxNumberWidth);
  places = std::min(places == 0 ? bits : places, bits);
  // The mask is moved back up to the field's own bits: raw 0x45 with width 1, shift 4 and mask 0xF
  // shows as "0100 ....", with dots for the bits outside the field.
  const uint64_t shown = shift < 64 ? (mask == 0 ? ~uint64_t{0} : mask) << shift : 0;
  std::string text;
  for (uint32_t place = 0; place < places; ++place) {
    if (place != 0 && place % 4 == 0) text.push_back(' ');
    const uint32_t bit = bits - 1 - place;
    if ((shown >> bit) & 1) {
      text.push_back((raw >> bit) & 1 ? '1' : '0');
    } else {
      text.push_back('.');
    }
  }
  return text;
}

std::string FieldLineText(const FrameReader& frame, uint64_t base, const FieldSpec& spec) {
  const uint64_t at = base + spec.offset;
  std::string text;
  switch (spec.form) {
    case ValueForm::kHexDecimal: {
      const uint64_t value = FieldValue(frame, base, spec);
      const uint32_t digits = spec.digits != 0 ? spec.digits : 2 * spec.width;
      // The parenthesis stays open for ClosingText: 80 in two bytes gives "0050 ( 80" after the
      // label, then " ) " under kAuto.
      text = std::string(spec.label) + HexText(value, digits) + " ( " + DecimalOf(value, spec);
      break;
    }
    case ValueForm::kDecimal:
      text = std::string(spec.label) + DecimalOf(FieldValue(frame, base, spec), spec);
      break;
    case ValueForm::kIpv4:
      text = std::string(spec.label) + IpToText(frame, at);
      break;
    case ValueForm::kMac:
      text = std::string(spec.label) + MacToText(frame, at);
      break;
    case ValueForm::kHexBytes:
      text = std::string(spec.label) + HexPairsText(frame, at, spec.width);
      break;
    case ValueForm::kText:
      text = std::string(spec.label);
      break;
    case ValueForm::kBitPattern:
      text = BitPatternText(RawValue(frame, base, spec), spec.width, spec.places, spec.shift,
                            spec.mask) +
             std::string(spec.label);
      break;
  }
  text += ClosingText(spec);
  if (spec.name != nullptr) text += spec.name(FieldValue(frame, base, spec));
  return text;
}

ByteRange FieldLineRange(const FrameReader& frame, uint64_t base, const FieldSpec& spec) {
  ByteRange range;
  switch (spec.range) {
    case RangeForm::kField:
      range = {base + spec.offset, base + spec.offset + spec.width};
      break;
    case RangeForm::kExplicit:
      range = {base + spec.rangeStart, base + spec.rangeEnd};
      break;
    case RangeForm::kToFrameEnd:
      range = {base + spec.offset, frame.Length()};
      break;
    case RangeForm::kNone:
      return {};
  }
  // Both ends are cut, so 60..70 in a 64-byte frame becomes 60..64, and a range wholly past the
  // end becomes 64..64.
  if (spec.clamp) {
    range.start = std::min(range.start, frame.Length());
    range.end = std::min(range.end, frame.Length());
  }
  return range;
}

}  // namespace decode
