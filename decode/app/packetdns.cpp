// The DNS header: identification, one line a flag, the four counts and the rest as "Data".
// Over TCP the message starts with its two-byte length, shown first; the header follows it.
#include "decode/app/packetdns.h"

#include <array>
#include <string_view>

#include "decode/core/decoders.h"
#include "decode/core/field_text.h"
#include "decode/core/layer_builder.h"
#include "decode/core/malformed_text.h"

namespace decode {

namespace {

// Turns the 12-byte header of a DNS message into lines by way of one constant table and leaves
// whatever follows as a single text line. DecodeDNS first settles whether a two-byte length stands
// in front, checks that prefix and header fit together, then gives the table to the layer builder
// with a base moved past the prefix. Table offsets therefore count from the identification, not
// from the layer start. Flag rows carry a shift and a mask, and their meaning functions turn the
// resulting small number into the words in parentheses.
constexpr uint64_t kHeader = 12;
constexpr uint64_t kTcpLength = 2;

std::string Meaning(std::string_view text) { return " ( " + std::string(text) + " )"; }
// Every value other than 0 selects the second text, so the caller has to pass the single bit,
// already shifted and masked.
std::string OneBitMeaning(uint64_t bit, std::string_view zero, std::string_view one) {
  return Meaning(bit == 0 ? zero : one);
}

std::string QrMeaning(uint64_t bit) { return OneBitMeaning(bit, "Query", "Response"); }
std::string OpcodeMeaning(uint64_t opcode) { return Meaning(DnsOpcodeName(opcode)); }
std::string AaMeaning(uint64_t bit) {
  return OneBitMeaning(bit, "Not authoritative", "Is authoritative");
}
std::string TcMeaning(uint64_t bit) {
  return OneBitMeaning(bit, "Not truncated", "Message truncated");
}
std::string RdMeaning(uint64_t bit) {
  return OneBitMeaning(bit, "Recursion not desired", "Recursion desired");
}
std::string RaMeaning(uint64_t bit) {
  return OneBitMeaning(bit, "Recursion not available", "Recursion available");
}
// Does not go through Meaning because this text ends with a blank after the closing parenthesis.
std::string ReturnCodeMeaning(uint64_t code) { return " ( " + DnsReturnCodeName(code) + " ) "; }

// The shift comes before the mask, so masks are written right-aligned. For the opcode row (shift
// 3, mask 0xF) a flag byte of 0x28 gives 0x28 >> 3 = 5, which is "Update.". A null meaning leaves
// the row without a name function.
constexpr FieldSpec kFlagLine(std::string_view label, uint32_t offset, uint32_t shift,
                              uint64_t mask, NameFunction meaning) {
  return {.label = label,
          .offset = offset,
          .form = ValueForm::kDecimal,
          .shift = shift,
          .mask = mask,
          .name = meaning};
}

constexpr FieldSpec kTcpLengthLine = {.label = "Length               : 0x", .width = 2};

// The flags are read as two separate bytes. The five rows at offset 2 take bits 7, 6 to 3, 2, 1
// and 0, and the five at offset 3 take bits 7, 6, 5, 4 and 3 to 0, so no bit is shown twice or
// left out.
constexpr FieldSpec kFields[] = {
    {.label = "Identification       : 0x", .width = 2},
    kFlagLine("Query/Response       : ", 2, 7, 1, QrMeaning),
    kFlagLine("Opcode               : ", 2, 3, 0xF, OpcodeMeaning),
    kFlagLine("Authoritative Answer : ", 2, 2, 1, AaMeaning),
    kFlagLine("Truncated            : ", 2, 1, 1, TcMeaning),
    kFlagLine("Recursion Desired    : ", 2, 0, 1, RdMeaning),
    kFlagLine("Recursion Available  : ", 3, 7, 1, RaMeaning),
    kFlagLine("Z                    : ", 3, 6, 1, nullptr),
    kFlagLine("Authenticated data   : ", 3, 5, 1, nullptr),
    kFlagLine("Checking Disabledd   : ", 3, 4, 1, nullptr),
    kFlagLine("Return code          : ", 3, 0, 0xF, ReturnCodeMeaning),
    {.label = "Question Count       : 0x", .offset = 4, .width = 2},
    {.label = "Answer Count         : 0x", .offset = 6, .width = 2},
    {.label = "Authority Count      : 0x", .offset = 8, .width = 2},
    {.label = "Additional Count     : 0x", .offset = 10, .width = 2},
    {.label = "Data", .offset = 12, .form = ValueForm::kText, .range = RangeForm::kToFrameEnd},
};

}  // namespace

std::string DnsOpcodeName(uint64_t opcode) {
  static constexpr std::array<std::string_view, 6> kNames = {"Standard query (name to address).",
                                                             "Inverse query (address to name).",
                                                             "Server status request.",
                                                             "Reserved.",
                                                             "Notify.",
                                                             "Update."};
  // Opcodes 6 to 15 are "Reserved" without the full stop that entry 3 has; 16 and up cannot come
  // from a 4-bit field.
  if (opcode < kNames.size()) return std::string(kNames[opcode]);
  return opcode < 16 ? "Reserved" : "Not defined";
}

std::string DnsReturnCodeName(uint64_t code) {
  // The code is the index, so the filler entries 11 to 15 must stay: they keep "BADVERS" at 16 and
  // "BADALG" at 21.
  static constexpr std::array<std::string_view, 22> kNames = {
      "No error condition",
      "Unable to interpret query due to format error",
      "Unable to process due to server failure",
      "Name in query does not exist",
      "Type of query not supported",
      "Query refused",
      "YXDomain",
      "YXRRSet",
      "NXRRSet",
      "NotAuth",
      "NotZone",
      "Not defined",
      "Not defined",
      "Not defined",
      "Not defined",
      "Reserved",
      "BADVERS",
      "BADKEY",
      "BADTIME",
      "BADMODE",
      "BADNAME",
      "BADALG",
  };
  if (code < kNames.size()) return std::string(kNames[code]);
  // The capital D sets these ranges apart from the final fallback: 3839 gives "Not Defined", 3840
  // gives "Not defined".
  if ((code >= 23 && code <= 3839) || (code >= 4097 && code <= 65534)) return "Not Defined";
  if (code >= 3842 && code <= 4094) return "PRIVATE  USE";
  return "Not defined";
}

// extra: not 0 when the message came over TCP.
void DecodeDNS(const DecodeCall& call) {
  LayerBuilder layer(call, "DNS ( Domain Name System )");
  const uint64_t h = layer.Offset();
  layer.SetLayerStart(h);
  const uint64_t lengthPrefix = layer.Extra() != 0 ? kTcpLength : 0;
  // Asks for 14 bytes over TCP and 12 otherwise, before any row is added; on failure the layer
  // gets no field lines.
  if (!layer.RequireSize(lengthPrefix + kHeader, kMalformedText<"DNS">, Malformed::kUnderTitle)) {
    return;
  }
  if (lengthPrefix != 0) layer.AddFields(std::span(&kTcpLengthLine, 1));
  // With the prefix, the identification is read at h + 2 and the first flag byte at h + 4.
  layer.AddFields(kFields, h + lengthPrefix);
  layer.SetLayerEnd(layer.FrameLength());
}

}  // namespace decode
