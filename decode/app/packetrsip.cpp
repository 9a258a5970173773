// RSIP: version, type and length, then the first parameter as the "RSIP MESSAGE" group; the
// rest is its data line. A leaf.
#include <array>
#include <string_view>

#include "decode/core/decoders.h"
#include "decode/core/malformed_text.h"
#include "decode/net/fixed_header_layer.h"

namespace decode {

namespace {

std::string RsipMessageTypeName(uint64_t type) {
  static constexpr std::array<std::string_view, 17> kNames = {
      "ERROR_RESPONSE",         "REGISTER_REQUEST",       "REGISTER_RESPONSE",
      "DE-REGISTER_REQUEST",    "DE-REGISTER_RESPONSE",   "ASSIGN_REQUEST_RSA-IP",
      "ASSIGN_RESPONSE_RSA-IP", "ASSIGN_REQUEST_RSAP-IP", "ASSIGN_RESPONSE_RSAP-IP",
      "EXTEND_REQUEST",         "EXTEND_RESPONSE",        "FREE_REQUEST",
      "FREE_RESPONSE",          "QUERY_REQUEST",          "QUERY_RESPONSE",
      "LISTEN_REQUEST",         "LISTEN_RESPONSE"};
  if (type == 0) return "Not defined";
  if (type <= kNames.size()) return std::string(kNames[type - 1]);
  if (type == 22) return "ASSIGN_REQUEST_RSIPSEC";
  if (type == 23) return "ASSIGN_RESPONSE_RSIPSEC";
  return "Unknown";
}

std::string RsipParameterName(uint64_t type) {
  static constexpr std::array<std::string_view, 13> kNames = {"Not defined",
                                                              "Address",
                                                              "Ports",
                                                              "Lease Time",
                                                              "Client ID",
                                                              "Bind ID",
                                                              "Tunnel Type",
                                                              "RSIP Method",
                                                              "Error",
                                                              "Flow Policy",
                                                              "Indicator",
                                                              "Message Counter",
                                                              "Vendor Specific Parameter"};
  return type < kNames.size() ? std::string(kNames[type]) : "Unknown";
}

// clang-format off
constexpr FieldSpec kHeader[] = {
    {.label = "Version             : 0x"},
    {.label = "Type                : 0x", .offset = 1, .name = RsipMessageTypeName},
    {.label = "Length              : 0x", .offset = 2, .width = 2},
    {.label = "RSIP MESSAGE", .offset = 4, .form = ValueForm::kText,
     .range = RangeForm::kToFrameEnd},
    {.label = "Type             : 0x", .offset = 4, .name = RsipParameterName, .sub = true},
    {.label = "Length           : 0x", .offset = 5, .sub = true},
    {.label = "Data", .offset = 6, .form = ValueForm::kText, .range = RangeForm::kToFrameEnd,
     .sub = true},
};
// clang-format on

constexpr FixedHeaderLayout kRSIP = {
    .title = "RSIP(  Realm Specific IP)",
    .minimum = 6,
    .malformed = kMalformedText<"RSIP">,
    .place = Malformed::kUnderTitle,
    .fields = kHeader,
    .end = LayerEnd::kFrameEnd,
    .writesCount = false,
};

}  // namespace

void DecodeRSIP(const DecodeCall& call) { DecodeFixedHeader(call, kRSIP); }

}  // namespace decode
