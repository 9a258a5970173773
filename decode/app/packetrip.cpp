// Routing Information Protocol, versions 1 and 2: the 4-byte header, then every whole 20-byte
// entry the frame holds, each an entry line with its six values under it. The layer's own range
// is the header; the entries carry theirs.
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "decode/app/rip_command_name.h"
#include "decode/core/decoders.h"
#include "decode/core/layer_builder.h"
#include "decode/core/malformed_text.h"

namespace decode {

// Decodes RIP packets, and names RIP commands for the RIPng decoder as well, which is why this
// function stands outside the unnamed namespace. DecodeRIP checks the size first, writes the
// header lines, then lets the version byte choose one of two entry tables and repeats it for each
// whole entry. The tables hold offsets relative to the entry, so one table serves every position.
std::string RipCommandName(uint64_t command) {
  static constexpr std::array<std::string_view, 11> kNames = {
      "Request",        "Response",          "Trace On",           "Trace Off",
      "Reserved",       "Triggered request", "Triggered response", "Triggered acknowledgement",
      "Update Request", "Update Response",   "Update Acknowledge"};
  // Zero is refused before the subtraction below, where it would wrap. Command 1 is "Request", 11
  // is "Update Acknowledge", 12 is "Not defined".
  if (command == 0 || command > kNames.size()) return "Not defined";
  return std::string(kNames[command - 1]);
}

namespace {

constexpr uint64_t kHeaderSize = 4;
// The step from entry to entry; both entry tables fill it exactly, as their last row, the metric,
// covers bytes 16 to 19.
constexpr uint64_t kEntrySize = 20;

constexpr FieldSpec kHeader[] = {
    {.label = "Command               : 0x", .offset = 0, .name = RipCommandName},
    {.label = "Version               : 0x", .offset = 1},
    {.label = "Reserved              : 0x", .offset = 2, .width = 2},
};

// The metric's decimal is the whole unsigned 32-bit value.
constexpr FieldSpec kMetric = {
    .label = "Metric                : 0x", .offset = 16, .width = 4, .sub = true};

// clang-format off
constexpr FieldSpec kVersion1Entry[] = {
    {.label = "Address Family        : 0x", .offset = 0, .width = 2, .sub = true},
    {.label = "Reserved              : 0x", .offset = 2, .width = 2, .sub = true},
    {.label = "IPv4 Address          : ", .offset = 4, .width = 4, .form = ValueForm::kIpv4,
     .sub = true},
    {.label = "Reserved              : 0x", .offset = 8, .width = 4, .form = ValueForm::kHexBytes,
     .sub = true},
    {.label = "Reserved              : 0x", .offset = 12, .width = 4,
     .form = ValueForm::kHexBytes, .sub = true},
    kMetric,
};

constexpr FieldSpec kVersion2Entry[] = {
    {.label = "Address Family        : 0x", .offset = 0, .width = 2, .sub = true},
    {.label = "Route tag             : 0x", .offset = 2, .width = 2, .sub = true},
    {.label = "IPv4 Address          : ", .offset = 4, .width = 4, .form = ValueForm::kIpv4,
     .sub = true},
    {.label = "Subnet mask           : ", .offset = 8, .width = 4, .form = ValueForm::kIpv4,
     .sub = true},
    {.label = "Next hop              : ", .offset = 12, .width = 4, .form = ValueForm::kIpv4,
     .sub = true},
    kMetric,
};
// clang-format on

struct EntryForm {
  // Ends in a blank because the entry's number is appended directly: "RIPv1 entry 0".
  std::string_view title;
  std::span<const FieldSpec> lines;
};

}  // namespace

void DecodeRIP(const DecodeCall& call) {
  LayerBuilder layer(call, "RIP ( Routing Information Protocol )");
  const uint64_t h = layer.Offset();
  layer.SetLayerStart(h);
  // Asks for 24 bytes, the header and one entry. The version read and the unsigned subtraction for
  // the entry count rely on this test having passed.
  if (!layer.RequireSize(kHeaderSize + kEntrySize, kMalformedText<"RIP">,
                         Malformed::kBesideTitle)) {
    return;
  }
  layer.AddFields(kHeader);
  layer.SetLayerEnd(h + kHeaderSize);
  const uint8_t version = layer.Frame().Byte(h + 1);
  // With another version the header lines stand alone, as the layout of the entries is not known.
  if (version == 1 || version == 2) {
    const EntryForm form = version == 1 ? EntryForm{"RIPv1 entry ", kVersion1Entry}
                                        : EntryForm{"RIPv2 entry ", kVersion2Entry};
    // Bounded by the frame: only whole entries, never more than the bytes hold.
    const uint64_t entries = (layer.FrameLength() - (h + kHeaderSize)) / kEntrySize;
    // With h = 42 and a frame of 96 bytes, (96 - 46) / 20 gives 2 entries, at 46 and 66; the last
    // 10 bytes get no line.
    for (uint64_t i = 0; i < entries; ++i) {
      const uint64_t p = h + kHeaderSize + kEntrySize * i;
      layer.AddField(std::string(form.title) + std::to_string(i), {p, p + kEntrySize});
      // Passing p makes the table's offsets count from this entry: the metric of an entry at 66 is
      // read at 82.
      layer.AddFields(form.lines, p);
    }
  }
  layer.WriteCount();
}

}  // namespace decode
