// TACACS over UDP: five common header lines; version 0 adds the rest as data, version 128 eight
// more header lines and then the data; any other version shows the five lines alone.
#include <array>
#include <string_view>

#include "decode/core/decoders.h"
#include "decode/core/field_text.h"
#include "decode/core/layer_builder.h"
#include "decode/core/malformed_text.h"

namespace decode {

namespace {

std::string TacacsResponseName(uint64_t response) {
  if (response == 1) return "Accepted";
  return response == 2 ? "Rejected" : "Not defined";
}

std::string TacacsReasonName(uint64_t reason) {
  static constexpr std::array<std::string_view, 7> kNames = {
      "Expiring", "Password", "Denied", "Quit", "Idle", "Drop", "Bad"};
  if (reason == 0 || reason > kNames.size()) return "Not defined";
  return std::string(kNames[reason - 1]);
}

std::string TacacsTypeName(uint64_t type) {
  static constexpr std::array<std::string_view, 11> kNames = {
      "LOGIN",   "RESPONSE (server to client only)",
      "CHANGE",  "FOLLOW",
      "CONNECT", "SUPERUSER",
      "LOGOUT",  "RELOAD",
      "SLIPON",  "SLIPOFF",
      "SLIPADDR"};
  if (type >= 1 && type <= kNames.size()) return std::string(kNames[type - 1]);
  return type >= 128 ? "Local use" : "Not defined";
}

std::string ServiceName(uint64_t port) { return PortToServiceName(static_cast<uint32_t>(port)); }

constexpr uint64_t kMinimum = 26;
constexpr uint64_t kCommonSize = 6;
constexpr uint8_t kSimpleVersion = 0;
constexpr uint8_t kExtendedVersion = 128;

constexpr FieldSpec kCommon[] = {
    {.label = "Version                : 0x", .offset = 0},
    {.label = "Type                   : 0x", .offset = 1, .name = TacacsTypeName},
    {.label = "Nonce                  : 0x", .offset = 2, .width = 2},
    {.label = "Usernamelength         : 0x", .offset = 4},
    {.label = "Passwordlength         : 0x", .offset = 5},
};

constexpr FieldSpec kSimpleRest[] = {
    {.label = "Data ", .offset = 6, .form = ValueForm::kText, .range = RangeForm::kToFrameEnd},
};

constexpr FieldSpec kExtendedRest[] = {
    {.label = "Response               : 0x", .offset = 6, .name = TacacsResponseName},
    {.label = "Reason                 : 0x", .offset = 7, .name = TacacsReasonName},
    {.label = "Result1                : 0x", .offset = 8, .width = 4},
    {.label = "Destinationaddress     : ", .offset = 12, .width = 4, .form = ValueForm::kIpv4},
    {.label = "Destinationport        : 0x", .offset = 16, .width = 2, .name = ServiceName},
    {.label = "Line                   : 0x", .offset = 18, .width = 2},
    {.label = "Result2                : 0x", .offset = 20, .width = 4},
    {.label = "Result3                : 0x", .offset = 24, .width = 2},
    {.label = "Data ", .offset = 26, .form = ValueForm::kText, .range = RangeForm::kToFrameEnd},
};

}  // namespace

void DecodeTACACS(const DecodeCall& call) {
  LayerBuilder layer(call, "TACACS");
  const uint64_t h = layer.Offset();
  layer.SetLayerStart(h);
  if (!layer.RequireSize(kMinimum, kMalformedText<"TACACS">, Malformed::kUnderTitle)) {
    return;
  }
  layer.AddFields(kCommon);
  const uint8_t version = layer.Frame().Byte(h);
  if (version == kSimpleVersion || version == kExtendedVersion) {
    layer.AddFields(version == kSimpleVersion ? std::span<const FieldSpec>(kSimpleRest)
                                              : std::span<const FieldSpec>(kExtendedRest));
    layer.SetLayerEnd(layer.FrameLength());
  } else {
    layer.SetLayerEnd(h + kCommonSize);
  }
}

}  // namespace decode
