// ISAKMP: the 28-byte header with one line per flag; no payload is shown. The size test asks
// for 20 bytes although the header is 28: every range, the layer end included, is clamped to
// the frame, and the bytes past it show the zeros the reader gives there.
#include <array>
#include <string_view>

#include "decode/core/decoders.h"
#include "decode/core/malformed_text.h"
#include "decode/net/fixed_header_layer.h"

namespace decode {

namespace {

// Lays out a key-exchange header as table rows and passes them to the shared fixed-header routine,
// with name functions for the payload and exchange types. Several rows read the same byte with
// different shifts and masks: byte 17 splits into two version numbers, so 0x10 shows 1 and 0, and
// byte 19 gives a "Flags" heading with four sub lines under it. Those sub lines cover bits 4 to 0;
// the upper three bits are not shown. Every row asks for clamping, because the size test admits
// messages shorter than the header, and a row added later needs the same setting.
std::string IsakmpPayloadName(uint64_t payload) {
  // The payload number is the index, so the "Not defined" entry at 14 has to stay to keep "SA KEK
  // Payload" at 15.
  static constexpr std::array<std::string_view, 20> kNames = {"None",
                                                              "Security Association",
                                                              "Proposal",
                                                              "Transform",
                                                              "Key Exchange",
                                                              "Identification",
                                                              "Certificate",
                                                              "Certificate Request",
                                                              "Hash",
                                                              "Signature",
                                                              "Nonce",
                                                              "Notification",
                                                              "Delete",
                                                              "Vendor ID",
                                                              "Not defined",
                                                              "SA KEK Payload",
                                                              "SA TEK Payload",
                                                              "Key Download",
                                                              "Sequence Number",
                                                              "Proof of Possession"};
  if (payload < kNames.size()) return std::string(kNames[payload]);
  // Reached from 20 upward: 20 to 127 are "Not defined", 128 and above "Private use".
  return payload < 128 ? "Not defined" : "Private use";
}

// The tests run in rising order and each relies on the one before it: 0 to 5 come from the table,
// 6 to 31 are future use, 32 to 239 are DOI specific and 240 upward is private. Swapping the later
// tests would let the wider range swallow the narrower one.
std::string IsakmpExchangeTypeName(uint64_t exchange) {
  static constexpr std::array<std::string_view, 6> kNames = {
      "None", "Base", "Identity protection", "Authentication only", "Aggressive", "Informational"};
  if (exchange < kNames.size()) return std::string(kNames[exchange]);
  if (exchange < 32) return "ISAKMP future use";
  return exchange < 240 ? "DOI specific use" : "Private use";
}

// The two reserved flag bits 4 and 3, in that order, as binary digits.
std::string TwoBinaryDigits(uint64_t bits) {
  // The braces build a string from a list of two characters, high bit first. A flags byte of 0x10,
  // shifted by 3 and masked with 3, arrives as 2 and gives "10". The casts are required, since
  // adding a 64-bit value to '0' yields a 64-bit number, which a braced list of characters does
  // not accept.
  return {static_cast<char>('0' + ((bits >> 1) & 1)), static_cast<char>('0' + (bits & 1))};
}

// clang-format off
constexpr FieldSpec kHeader[] = {
    {.label = "Initiatorcookie           : 0x", .offset = 0, .width = 8,
     .form = ValueForm::kHexBytes, .clamp = true},
    {.label = "Respondercookie           : 0x", .offset = 8, .width = 8,
     .form = ValueForm::kHexBytes, .clamp = true},
    {.label = "Nextpayload               : 0x", .offset = 16, .closing = Closing::kBare,
     .name = IsakmpPayloadName, .clamp = true},
    {.label = "Mjrversion                : ", .offset = 17, .form = ValueForm::kDecimal,
     .shift = 4, .mask = 0xF, .clamp = true},
    {.label = "Mnrversion                : ", .offset = 17, .form = ValueForm::kDecimal,
     .mask = 0xF, .clamp = true},
    {.label = "Exchangetype              : 0x", .offset = 18, .name = IsakmpExchangeTypeName,
     .clamp = true},
    {.label = "Flags", .offset = 19, .form = ValueForm::kText, .clamp = true},
    {.label = "Reserved               : ", .offset = 19, .form = ValueForm::kText, .shift = 3,
     .mask = 3, .name = TwoBinaryDigits, .clamp = true, .sub = true},
    {.label = "Authenticationonly     : ", .offset = 19, .form = ValueForm::kDecimal,
     .shift = 2, .mask = 1, .clamp = true, .sub = true},
    {.label = "Commit                 : ", .offset = 19, .form = ValueForm::kDecimal,
     .shift = 1, .mask = 1, .clamp = true, .sub = true},
    {.label = "Encryption             : ", .offset = 19, .form = ValueForm::kDecimal,
     .mask = 1, .clamp = true, .sub = true},
    {.label = "MessageID                 : 0x", .offset = 20, .width = 4, .clamp = true},
    {.label = "Length                    : 0x", .offset = 24, .width = 4, .clamp = true},
};
// clang-format on

constexpr FixedHeaderLayout kIsakmp = {
    .title = "ISAKMP(  Internet Security Association and Key Management Protocol )",
    .minimum = 20,
    .malformed = kMalformedText<"ISAKMP">,
    .fields = kHeader,
    .end = LayerEnd::kHeaderEnd,
    .headerSize = 28,
    .writesCount = false,
};

}  // namespace

// A message cut to 22 bytes still passes the size test: MessageID, at offset 20, then shows two
// bytes of its own followed by two zero bytes, and Length, at 24, shows only zeros.
void DecodeISAKMP(const DecodeCall& call) { DecodeFixedHeader(call, kIsakmp); }

}  // namespace decode
