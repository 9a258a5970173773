// NTP's first four bytes in their original layout: leap indicator, status, reference clock type
// and precision. A leaf.
#include <array>
#include <string_view>

#include "decode/core/decoders.h"
#include "decode/core/malformed_text.h"
#include "decode/net/fixed_header_layer.h"

namespace decode {

namespace {

// Turns the first four bytes of an NTP payload into lines with readable names. DecodeNTP passes a
// constant layout to DecodeFixedHeader, and its rows call the name functions with the value
// already cut out of its byte. Leap indicator and status share the first byte and get their names
// in parentheses through small wrappers; the clock type uses its name function directly.
std::string Bracketed(std::string_view name) { return "(" + std::string(name) + ")"; }

std::string NtpLeapIndicatorName(uint64_t indicator) {
  static constexpr std::array<std::string_view, 4> kNames = {
      "no warning", "+1 second (following minute has 61 seconds)",
      "-1 second (following minute has 59 seconds)", "reserved for future use"};
  // The row's mask of 3 keeps the value within the four names; the empty text only serves a caller
  // that passes more.
  return indicator < kNames.size() ? std::string(kNames[indicator]) : std::string();
}

std::string NtpStatusName(uint64_t status) {
  static constexpr std::array<std::string_view, 5> kNames = {
      "clock operating correctly", "carrier loss", "synch loss", "format error",
      "interface (Type 1) or link (Type 2) failure"};
  // Six bits allow 0 to 63, but only 0 to 4 have names.
  return status < kNames.size() ? std::string(kNames[status]) : "Unknown";
}

std::string NtpClockTypeName(uint64_t type) {
  static constexpr std::array<std::string_view, 5> kNames = {
      "unspecified", "primary reference (e.g. radio clock)",
      "secondary reference using an Internet host via NTP",
      "secondary reference using some other host or protocol", "eyeball-and-wristwatch"};
  // The type is the whole second byte, so 5 to 255 end as "Unknown".
  return type < kNames.size() ? std::string(kNames[type]) : "Unknown";
}

// A first byte of 0x42 gives 0x42 >> 6 = 1 here, the "+1 second" text, and 0x42 & 0x3F = 2 for the
// status, "(synch loss)".
std::string BracketedLeapIndicator(uint64_t value) {
  return Bracketed(NtpLeapIndicatorName(value));
}
std::string BracketedStatus(uint64_t value) { return Bracketed(NtpStatusName(value)); }

// clang-format off
constexpr FieldSpec kHeader[] = {
    {.label = "LI                : 0x", .form = ValueForm::kDecimal, .shift = 6, .mask = 3,
     .name = BracketedLeapIndicator},
    {.label = "Status            : 0x", .form = ValueForm::kDecimal, .mask = 0x3F,
     .name = BracketedStatus},
    {.label = "Type              : 0x", .offset = 1, .name = NtpClockTypeName},
    {.label = "Precision         : 0x", .offset = 2, .width = 2},
};
// clang-format on

constexpr FixedHeaderLayout kNTP = {
    .title = "NTP(The Network Time Protocol )",
    .minimum = 4,
    .malformed = kMalformedText<"NTP">,
    .place = Malformed::kUnderTitle,
    .fields = kHeader,
    .end = LayerEnd::kHeaderEnd,
    .writesCount = false,
};

}  // namespace

void DecodeNTP(const DecodeCall& call) { DecodeFixedHeader(call, kNTP); }

}  // namespace decode
