/*
 * Builds the layer for a PPP control packet from one row of a constant table. The caller's
 * enumerator picks the row, which supplies the title, the malformed text and the labels; a field
 * list made from it then goes to the LayerBuilder. The size test comes before the fields, so a
 * packet that is too short returns without any of them. The table is never written, so calls share
 * no changing state here.
 */
#include "decode/link/ppp_control_packet.h"

#include <array>
#include <string>
#include <string_view>

#include "decode/core/layer_builder.h"
#include "decode/core/malformed_text.h"
#include "decode/link/ppp_code_name.h"

namespace decode {

namespace {

// The labels of a header's three lines and the literal closing each decimal.
struct LabelSet {
  std::string_view code;
  std::string_view identifier;
  std::string_view length;
  Closing closing;
};

constexpr LabelSet kSetA = {"Code                 : 0x", "Identifier           : 0x",
                            "Length               : 0x", Closing::kSpaced};
constexpr LabelSet kSetABap = {"Type                 : 0x", "Identifier           : 0x",
                               "Length               : 0x", Closing::kSpaced};
constexpr LabelSet kSetB = {"Code                  : 0x", "Identifier            : 0x",
                            "Length                : 0x", Closing::kTight};

// Adapts PppCodeName to the signature the field table expects. The code field is a single byte, so
// the cast drops nothing.
std::string ControlCodeName(uint64_t code) { return PppCodeName(static_cast<uint8_t>(code)); }

struct ControlProtocolRow {
  std::string_view title;
  std::string_view malformedText;
  Malformed malformed;
  const LabelSet* labels;
  uint32_t lengthDigits;
  // Null in the rows whose code is shown without a name.
  NameFunction codeName;
  bool startOnlyWhenFits;  // the layer start is recorded after the size test passed
};

// Rows stand in the order of the PppControlProtocol enumerators, because the enumerator's value is
// the index: kCcp is 5 and picks the sixth row. A new protocol needs its row at the same position
// and a larger array size; the lookup has no bounds check.
constexpr std::array<ControlProtocolRow, 9> kControlProtocols = {{
    {"LCP ( PPP Link Control Protocol )", kMalformedText<"LCP">, Malformed::kBesideTitle, &kSetA, 2,
     nullptr, true},
    {"PAP ( PPP Password Authentication Protocol )", kMalformedText<"PAP">, Malformed::kBesideTitle,
     &kSetB, 4, nullptr, false},
    {"CHAP ( Challenge Handshake Authentication Protocol )", kMalformedText<"CHAP">,
     Malformed::kBesideTitle, &kSetA, 4, nullptr, true},
    {"BACP ( PPP Bandwidth Allocation Control Protocol )", kMalformedText<"BACP">,
     Malformed::kUnderTitle, &kSetA, 2, nullptr, false},
    {"BAP ( PPP Bandwidth Allocation Protocol )", kMalformedText<"BAP">, Malformed::kBesideTitle,
     &kSetABap, 2, nullptr, false},
    {"CCP(PPP Compression Control Protocol)", kMalformedText<"CCP">, Malformed::kUnderTitle, &kSetB,
     4, ControlCodeName, false},
    {"IPCP(PPP Internet Protocol Control Protocol)", kMalformedText<"IPCP">, Malformed::kUnderTitle,
     &kSetB, 4, ControlCodeName, false},
    {"IPV6CP(PPP IPv6 Control Protocol)", kMalformedText<"IPV6CP">, Malformed::kUnderTitle, &kSetB,
     4, ControlCodeName, false},
    {"MPLSCP(MPLS  Control Protocol)", kMalformedText<"MPLSCP">, Malformed::kUnderTitle, &kSetB, 4,
     nullptr, false},
}};

constexpr uint64_t kHeaderLength = 4;

}  // namespace

void DecodePppControlPacket(const DecodeCall& call, PppControlProtocol protocol) {
  const ControlProtocolRow& row = kControlProtocols[static_cast<size_t>(protocol)];
  LayerBuilder layer(call, std::string(row.title));
  // A too-short LCP or CHAP packet returns with no start recorded by this call, while the other
  // protocols have already recorded theirs.
  if (!row.startOnlyWhenFits) layer.SetLayerStart(layer.Offset());
  if (!layer.RequireSize(kHeaderLength, row.malformedText, row.malformed)) return;
  if (row.startOnlyWhenFits) layer.SetLayerStart(layer.Offset());
  const LabelSet& labels = *row.labels;
  // Built on each call because labels, digits and name function depend on the row.
  const FieldSpec header[] = {
      {.label = labels.code, .offset = 0, .closing = labels.closing, .name = row.codeName},
      {.label = labels.identifier, .offset = 1, .closing = labels.closing},
      {.label = labels.length,
       .offset = 2,
       .width = 2,
       .digits = row.lengthDigits,
       .closing = labels.closing},
      {.label = "Data", .offset = 4, .form = ValueForm::kText, .range = RangeForm::kToFrameEnd},
  };
  layer.AddFields(header);
  layer.WriteCount();
  // The packet's own length field is only displayed, so bytes after the packet's stated end still
  // count as data and as part of this layer.
  layer.SetLayerEnd(layer.FrameLength());
}

}  // namespace decode
