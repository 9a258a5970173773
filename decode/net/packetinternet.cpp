// The IPv4 header: every field with its range, the DS byte and the flags as bit lines, the
// options as one line; the payload goes on by the protocol number.
#include "decode/net/packetinternet.h"

#include <array>
#include <string_view>

#include "decode/core/decoders.h"
#include "decode/core/dispatch.h"
#include "decode/core/field_text.h"
#include "decode/core/layer_builder.h"
#include "decode/core/malformed_text.h"
#include "decode/core/name_list.h"

namespace decode {

namespace {

// Shows one IPv4 header as display lines and passes the frame on to the decoder of the protocol it
// carries. Field tables drive most of the output: an entry gives an offset, shift, mask and often
// a naming function, and the layer builder works through them. DecodeInternet tests the size,
// stores header length, start and total length in the shared decode state, then takes either a
// short path for a bogus length or the full table. The state is filled before HandOn, so a later
// decoder finds it ready.
constexpr uint64_t kMinimumSize = 24;  // more than the 20-byte header, as this decoder asks
constexpr uint64_t kFixedHeader = 20;

// Values other than 0 and 1 give an empty string, so a caller that passes an unmasked value gets
// no name instead of a wrong one.
std::string OneBitName(uint64_t bit, std::string_view zero, std::string_view one) {
  if (bit == 0) return std::string(zero);
  if (bit == 1) return std::string(one);
  return {};
}

// The value is ignored: this text hangs on kBogusLength alone, which is shown once the length is
// known to be below 20.
std::string BogusLengthRemark(uint64_t) { return " (bogus, must be at least 20 )"; }

// clang-format off
constexpr FieldSpec kVersion = {.label = "Version                       : 0x", .shift = 4,
                                .mask = 0xF};
// The low nibble counts 32-bit words and the scale turns it into bytes: a first byte of 0x45 gives
// 5 * 4 = 20, the same sum DecodeInternet makes for h.
constexpr FieldSpec kLength = {.label = "Length                        : 0x", .mask = 0xF,
                               .scale = 4};
// Stands in for the whole of kHeader when the length is too small, hence a spec of its own with
// the remark in the name slot.
constexpr FieldSpec kBogusLength = {.label = "Length                        : 0x", .mask = 0xF,
                                    .scale = 4, .name = BogusLengthRemark};

// Begins at the length because the version line is added before the length is judged. The 16-bit
// word at offset 6 is read several times: its top three bits are the flags and its low 13 bits the
// fragment offset in units of 8 bytes. For example 0x20B9 gives flags 1 and offset 0xB9 * 8 =
// 1480.
constexpr FieldSpec kHeader[] = {
    kLength,
    {.label = "Differentiated Services Field : 0x", .offset = 1},
    {.label = " = Precedence   - ", .offset = 1, .form = ValueForm::kBitPattern, .shift = 5,
     .mask = 7, .name = PrecedenceName, .sub = true},
    {.label = " = Delay - ", .offset = 1, .form = ValueForm::kBitPattern, .shift = 4, .mask = 1,
     .name = DelayName, .sub = true},
    {.label = " = Throughput - ", .offset = 1, .form = ValueForm::kBitPattern, .shift = 3,
     .mask = 1, .name = ThroughputName, .sub = true},
    {.label = " = Reliability - ", .offset = 1, .form = ValueForm::kBitPattern, .shift = 2,
     .mask = 1, .name = ReliabilityName, .sub = true},
    {.label = " = Cost - ", .offset = 1, .form = ValueForm::kBitPattern, .shift = 1, .mask = 1,
     .name = CostName, .sub = true},
    {.label = " = Reserved", .offset = 1, .form = ValueForm::kBitPattern, .mask = 1, .sub = true},
    {.label = "Total Length                  : 0x", .offset = 2, .width = 2},
    {.label = "Identification                : 0x", .offset = 4, .width = 2},
    {.label = "Flags                         : 0x", .offset = 6, .width = 2, .shift = 13,
     .mask = 7, .digits = 2},
    {.label = " = Reserved", .offset = 6, .width = 2, .form = ValueForm::kBitPattern,
     .shift = 15, .mask = 1, .sub = true, .places = 3},
    {.label = " = ", .offset = 6, .width = 2, .form = ValueForm::kBitPattern, .shift = 14,
     .mask = 1, .name = DontFragmentName, .sub = true, .places = 3},
    {.label = " = ", .offset = 6, .width = 2, .form = ValueForm::kBitPattern, .shift = 13,
     .mask = 1, .name = MoreFragmentsName, .sub = true, .places = 3},
    {.label = "Fragment Offset               : 0x", .offset = 6, .width = 2, .mask = 0x1FFF,
     .scale = 8},
    {.label = "Time To Live                  : 0x", .offset = 8},
    {.label = "Protocol                      : 0x", .offset = 9, .name = IpProtocolName},
    {.label = "Header Checksum               : 0x", .offset = 10, .width = 2},
    {.label = "Source                        : ", .offset = 12, .width = 4,
     .form = ValueForm::kIpv4},
    {.label = "Destination                   : ", .offset = 16, .width = 4,
     .form = ValueForm::kIpv4},
};
// clang-format on

}  // namespace

std::string IpProtocolName(uint64_t protocol) {
  static constexpr NamedValue kNames[] = {
      {1, "ICMP"},   {2, "IGMP"},   {3, "GGP"},    {4, "IPIP"},    {5, "STREAM"}, {6, "TCP"},
      {7, "CBT"},    {8, "EGP"},    {9, "IGRP"},   {17, "UDP"},    {28, "IRT"},   {42, "SDRP"},
      {46, "RSVP"},  {47, "GRE"},   {50, "ESP"},   {51, "AH"},     {54, "NARP"},  {58, "ICMPv6"},
      {67, "IPPCP"}, {88, "EIGRP"}, {89, "OSPF"},  {92, "MTP"},    {101, "IFMP"}, {108, "IPCOMP"},
      {112, "VRRP"}, {113, "PGM"},  {132, "SCTP"}, {135, "MIPv6"},
  };
  return NameFromList(kNames, protocol, "Unkown");
}

std::string PrecedenceName(uint64_t precedence) {
  static constexpr std::array<std::string_view, 8> kNames = {"Routine",
                                                             "Priority",
                                                             "Immediate",
                                                             "Flash",
                                                             "Flash override",
                                                             "CRITIC/ECP",
                                                             "Internetwork control ",
                                                             "Network control"};
  // The table entry masks to three bits, but this function is also open to other callers, so the
  // bound is tested before indexing.
  return precedence < kNames.size() ? std::string(kNames[precedence]) : std::string();
}

std::string DelayName(uint64_t bit) { return OneBitName(bit, "Normal Delay", "Low Delay"); }
std::string ThroughputName(uint64_t bit) {
  return OneBitName(bit, "Normal Throughput", "High Throughput");
}
std::string ReliabilityName(uint64_t bit) {
  return OneBitName(bit, "Normal Reliability", "High Reliability");
}
std::string CostName(uint64_t bit) {
  return OneBitName(bit, "Normal Monertary Cost", "Minimize Monertary Cost");
}
std::string DontFragmentName(uint64_t bit) {
  return OneBitName(bit, "Fragment if necessary", "Do not fragment");
}
std::string MoreFragmentsName(uint64_t bit) {
  return OneBitName(bit, "This is the last fragment", "More fragments follow this fragment");
}

void DecodeInternet(const DecodeCall& call) {
  LayerBuilder layer(call, "INTERNET");
  // Must come before the reads below; on failure nothing has been stored in the state and no
  // further decoder is called.
  if (!layer.RequireSize(kMinimumSize, kMalformedText<"INTERNET">, Malformed::kUnderTitle)) {
    return;
  }
  const uint64_t o = layer.Offset();
  const uint64_t n = layer.FrameLength();
  const FrameReader& frame = layer.Frame();
  layer.SetLayerStart(o);
  // Ranges from 0 to 60 in steps of 4; a first byte of 0x46 gives 24, which means four option
  // bytes.
  const uint32_t h = (frame.Byte(o) & 0xFu) * 4;
  DecodeState& state = layer.State();
  // Stored before the length is checked, so a header with a bogus length leaves its values in the
  // state too.
  state.IpHeaderLength = h;
  state.Ipv4Start = o;
  state.Ipv4TotalLength = frame.Read16(o + 2);

  layer.AddFields(std::span(&kVersion, 1));
  // With fewer than 20 bytes the fixed fields do not fit, so the layer stops at the claimed length
  // (nibble 3 ends it at o + 12) and there is no hand-on, since the payload has no known start.
  if (h < kFixedHeader) {
    layer.AddFields(std::span(&kBogusLength, 1));
    layer.SetLayerEnd(o + h);
    layer.WriteCount();
    return;
  }
  layer.AddFields(kHeader);
  uint64_t next = o + kFixedHeader;
  if (h > kFixedHeader) {
    // Options may claim more than the frame holds, so their range is cut at its end while the
    // label keeps the claimed size: o = 14, h = 60 and n = 50 give next = 50 and a label of 40
    // bytes.
    next = std::min(o + h, n);
    layer.AddField("Options: ( " + DecimalText(h - kFixedHeader) + " bytes )",
                   {o + kFixedHeader, next});
  }
  layer.SetLayerEnd(next);
  layer.WriteCount();
  // Byte 9 is the protocol number; next lies behind the options, or directly behind the fixed
  // header when there are none.
  layer.HandOn(FindDecoder(IpProtocolDecoders(), frame.Byte(o + 9)), next);
}

}  // namespace decode
