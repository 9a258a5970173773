// The control's templates against tshark and against its own loader: each template in each
// tag case it takes goes out as the hex view holds it. tshark shows the grid's values in its
// fields; the plain TCP, ICMP, IGMP, IPv4 and RIP frames, whose lengths agree, have Good
// checksums (the UDP template's length is 0, the ARP and IPX frames carry none, and a tag or
// label pushes the transport bytes past the 60 shown). Loading each frame again gives its
// layout code and its rows; the classifier names the same network and upper protocol.
#include "classify/pktinfo.h"
#include "controls/hex_pattern.h"
#include "pkteditor/custom_editor_memory.h"
#include "tests/pkteditor/byte_paths.h"
#include "tests/decode/pcap_files.h"
#include "tests/decode/program_run.h"
#include "tests/support/scripted_boxes.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>

namespace {

using namespace pkteditor;

// Ties one grid row to one tshark field. The pair source and entry is matched against the rows of
// a layout. With mac set the value is compared as colon-separated text, otherwise as a number.
struct Oracle {
  TextSource source;
  int entry;
  const char* field;
  bool mac = false;
};

// A row here takes part only in the layouts that contain its source and entry, so one table serves
// every template. The TCP entries, for example, find no match in an ARP layout and add nothing to
// what is expected there.
const Oracle kOracles[] = {
    {TextSource::Link, LinkMacDest, "eth.dst", true},
    {TextSource::Link, LinkVid, "vlan.id"},
    {TextSource::Mpls, MplsLabel, "mpls.label"},
    {TextSource::Mpls, MplsBos, "mpls.bottom"},
    {TextSource::Mpls, MplsTtl, "mpls.ttl"},
    {TextSource::Ip, IpVer, "ip.version"},
    {TextSource::Ip, IpTot, "ip.len"},
    {TextSource::Ip, IpTtl, "ip.ttl"},
    {TextSource::Ip, IpProt, "ip.proto"},
    {TextSource::Upper, kTcpTexts + 0, "tcp.srcport"},
    {TextSource::Upper, kTcpTexts + 6, "tcp.window_size_value"},
    {TextSource::Upper, kIcmpTexts + 0, "icmp.type"},
    {TextSource::Upper, kUdpTexts + 1, "udp.dstport"},
    {TextSource::Upper, kRipUdpTexts + 0, "udp.srcport"},
    {TextSource::Upper, kRipUdpTexts + 2, "udp.length"},
    {TextSource::Upper, kRipVersionText, "rip.version"},
    {TextSource::Arp, 1, "arp.proto.type"},
    {TextSource::Arp, 4, "arp.opcode"},
    {TextSource::Ipx, 1, "ipx.len"},
};

// One template in one tag case, copied out of its editor so that it outlives it. The cells keep
// the grid's title row at index 0, so row i of the layout is cells[i + 1]. The expected map goes
// from tshark field name to value, already in the form the comparison uses.
struct Built {
  int32_t slot;
  bool vlan;
  bool mpls;
  std::vector<uint8_t> frame;
  std::vector<std::array<Text, 2>> cells;
  std::map<std::string, std::string> expected;
  bool checksums_good;
};

// Gives the bytes in the hex text form that SyncData and QueryPacketType are called with.
std::string FrameText(const std::vector<uint8_t>& bytes) {
  return controls::PatternToHexText(bytes.data(), bytes.size());
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Drives a fresh control for every case, so no tag, label or edit carries over from the template
// before. The order of the result matters: the frames are written to the capture in this order and
// tshark's lines are matched back to it by index.
std::vector<Built> BuildAll() {
  std::vector<Built> all;
  for (int32_t slot = 0; slot < kFieldSlots; ++slot)
    for (int tags = 0; tags < 4; ++tags) {
      // Bit 0 is the VLAN tag and bit 1 the MPLS label, so 0 to 3 run through none, tag, label,
      // and both.
      const bool vlan = tags & 1, mpls = tags & 2;
      // Layouts outside the IP family have no label case, so they yield two frames where an IP
      // layout yields four.
      if (mpls && !IsIpSlot(slot)) continue;
      HeadlessCustomEditor h;
      h.control.FormCreate();
      // The template is chosen first; the tag and the label are then added to it by the same
      // handlers the user's clicks reach.
      h.control.Default(slot);
      if (vlan) h.control.VLANClick();
      if (mpls) h.control.MPLSClick();
      Built b{slot, vlan, mpls, {}, {}, {}, false};
      // A copy is needed because the editor that owns the bytes is destroyed at the end of this
      // pass.
      b.frame.assign(h.editor.hex.Data(), h.editor.hex.Data() + h.editor.hex.DataSize());
      for (int row = 0; row < h.editor.grid.RowCount(); ++row)
        b.cells.push_back({h.editor.grid.Cell(0, row), h.editor.grid.Cell(1, row)});
      const std::vector<FieldRow>& rows = LayoutRows(slot, vlan, mpls);
      for (std::size_t i = 0; i < rows.size(); ++i)
        for (const Oracle& o : kOracles)
          if (o.source == rows[i].source && o.entry == rows[i].entry) {
            // Column 1 holds the value, and the added 1 steps over the title row.
            const Text& text = b.cells[i + 1][1];
            if (o.mac) {
              std::string mac;
              // Takes two digits at a time and puts a colon before each pair but the first:
              // 001122334455 becomes 00:11:22:33:44:55. It is lowered afterwards because tshark
              // prints addresses in lower case.
              for (std::size_t k = 0; k < text.size(); k += 2)
                mac += (k ? ":" : "") + text.substr(k, 2);
              b.expected[o.field] = Lower(mac);
            } else {
              // Both sides are brought to decimal text, so a hex cell of 0800 is stored as 2048
              // and a decimal cell of 64 stays 64.
              const int base = rows[i].form == TextForm::Hex ? 16 : 10;
              b.expected[o.field] = std::to_string(std::strtoull(text.c_str(), nullptr, base));
            }
          }
      b.checksums_good = !vlan && !mpls && slot != SlotUdp && slot != SlotArp && slot != SlotIpx;
      all.push_back(b);
    }
  return all;
}

// Names the tshark field that reports on the checksum above IP. RIP travels in UDP and so uses the
// UDP field. A null result means that the caller has no upper checksum to check for that slot.
const char* UpperStatus(int32_t slot) {
  switch (slot) {
    case SlotTcp: return "tcp.checksum.status";
    case SlotIcmp: return "icmp.checksum.status";
    case SlotIgmp: return "igmp.checksum.status";
    case SlotRip: return "udp.checksum.status";
    default: return nullptr;
  }
}

const std::vector<std::string> kChecksumStatus = {"ip.checksum.status", "tcp.checksum.status",
                                                  "udp.checksum.status", "icmp.checksum.status",
                                                  "igmp.checksum.status"};

// tshark's fields of every frame of the file, checksums checked; none when it failed.
std::optional<std::vector<std::map<std::string, std::string>>> TsharkFields(
    const std::string& pcap, const std::vector<std::string>& fields) {
  // The -n option stops name lookups. The three preferences make tshark verify the checksums,
  // without which a status could come back as unverified. With occurrence=f a field that appears
  // more than once in a frame gives only its first value, so each column holds one value. The
  // separator must stay the tab that the splitting below looks for.
  std::vector<std::string> args = {"-r",
                                   pcap,
                                   "-n",
                                   "-o",
                                   "ip.check_checksum:TRUE",
                                   "-o",
                                   "tcp.check_checksum:TRUE",
                                   "-o",
                                   "udp.check_checksum:TRUE",
                                   "-T",
                                   "fields",
                                   "-E",
                                   "occurrence=f",
                                   "-E",
                                   "separator=\t"};
  for (const std::string& field : fields) {
    args.push_back("-e");
    args.push_back(field);
  }
  const decodetest::ProgramOutput run = decodetest::RunProgram("tshark", args);
  // This function returns a value, so a fatal assertion cannot be used in it. The failure is
  // recorded here with tshark's own error text, and the empty result lets the caller stop.
  if (run.status != 0) {
    ADD_FAILURE() << run.err;
    return std::nullopt;
  }
  std::vector<std::map<std::string, std::string>> frames;
  std::istringstream lines(run.out);
  std::string line;
  while (std::getline(lines, line)) {
    std::map<std::string, std::string>& theirs = frames.emplace_back();
    std::size_t at = 0;
    for (const std::string& field : fields) {
      // The last column has no tab after it, so find gives npos and the minimum turns that into
      // the end of the line. Two tabs in a row give an empty value: 4, tab, tab, 64 is read as
      // "4", "" and "64". Each line must hold one column per requested field, in the requested
      // order.
      const std::size_t tab = std::min(line.find('\t', at), line.size());
      theirs[field] = line.substr(at, tab - at);
      at = tab + 1;
    }
  }
  return frames;
}

TEST(CustomEditorOracle, TsharkReadsTheTemplates) {
  if (decodetest::RunDiscardingOutput("tshark", {"-v"}) != 0)
    GTEST_SKIP() << "tshark is not installed";
  const std::vector<Built> all = BuildAll();
  std::vector<std::vector<uint8_t>> frames;
  for (const Built& b : all) frames.push_back(b.frame);
  testsupport::TempFolder folder;
  const std::string pcap = folder.file("templates.pcap");
  ASSERT_TRUE(decodetest::WritePcap(pcap, frames));
  std::vector<std::string> fields;
  for (const Oracle& o : kOracles) fields.push_back(o.field);
  // The status fields are requested in the same run, after the value fields, so one reading of the
  // capture serves both checks.
  fields.insert(fields.end(), kChecksumStatus.begin(), kChecksumStatus.end());
  const auto read = TsharkFields(pcap, fields);
  ASSERT_TRUE(read.has_value());
  // The loop pairs frames by index, so a differing count has to end the test here.
  ASSERT_EQ(read->size(), all.size());
  std::size_t compared = 0;
  for (std::size_t i = 0; i < all.size(); ++i) {
    const Built& b = all[i];
    // A copy, because the lookups below use operator[], which a const map does not have.
    std::map<std::string, std::string> theirs = (*read)[i];
    SCOPED_TRACE(::testing::Message()
                 << "slot " << b.slot << " tag " << b.vlan << " labels " << b.mpls);
    for (const auto& [field, value] : b.expected) {
      const std::string& seen = theirs[field];
      // Base 0 accepts either notation tshark may use for a number: 0x0800 and 2048 both become
      // 2048. The MAC address is not a number and is compared as it stands.
      EXPECT_EQ(field == "eth.dst" ? seen : std::to_string(std::strtoull(seen.c_str(), nullptr, 0)),
                value)
          << field;
      ++compared;
    }
    if (b.checksums_good) {
      // tshark writes 1 for a Good checksum.
      EXPECT_EQ(theirs["ip.checksum.status"], "1");
      if (const char* status = UpperStatus(b.slot)) {
        EXPECT_EQ(theirs[status], "1") << status;
      }
    }
  }
  std::printf("%zu frames, %zu values compared\n", all.size(), compared);
}

// Every frame kind through every path that changes bytes, as GetHexData hands it on: tshark
// finds every checksum Good.
TEST(CustomEditorOracle, TsharkFindsTheChecksumsOfEveryBytePathGood) {
  if (decodetest::RunDiscardingOutput("tshark", {"-v"}) != 0)
    GTEST_SKIP() << "tshark is not installed";
  testsupport::TempFolder folder;
  // Stands in for the message boxes while the paths run; the check after the loops demands that no
  // path showed one.
  testsupport::ScriptedBoxes boxes;
  std::vector<std::vector<uint8_t>> frames;
  std::vector<std::string> names;
  std::vector<const char*> upper;
  for (const bytepaths::FrameKind& kind : bytepaths::FrameKinds())
    for (const bytepaths::BytePath& path : bytepaths::BytePaths()) {
      bytepaths::PathEditor e(folder.str());
      path.run(e, kind);
      // GetHexData hands on text, which is parsed back to bytes for the capture.
      frames.push_back(controls::PatternFromHexText(e.c().GetHexData()).bytes);
      names.push_back(std::string(kind.name) + ", " + path.name);
      // UpperStatus gives null for the UDP slot because the bare template is not checked there.
      // The frames here are expected to be Good, so UDP borrows the RIP slot's answer,
      // udp.checksum.status.
      upper.push_back(
          kind.slot == SlotArp ? nullptr : UpperStatus(kind.slot == SlotUdp ? SlotRip : kind.slot));
    }
  EXPECT_TRUE(boxes.shown().empty());
  const std::string pcap = folder.file("paths.pcap");
  ASSERT_TRUE(decodetest::WritePcap(pcap, frames));
  const auto read = TsharkFields(pcap, kChecksumStatus);
  ASSERT_TRUE(read.has_value());
  ASSERT_EQ(read->size(), frames.size());
  std::size_t good = 0;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE(names[i]);
    std::map<std::string, std::string> theirs = (*read)[i];
    if (!upper[i]) continue;  // ARP carries no checksum
    EXPECT_EQ(theirs["ip.checksum.status"], "1");
    EXPECT_EQ(theirs[upper[i]], "1") << upper[i];
    // Two for each frame: the IP header's checksum and the upper protocol's.
    good += 2;
  }
  std::printf("%zu frames, %zu checksums Good\n", frames.size(), good);
}

TEST(CustomEditorOracle, LoadingATemplateGivesItsLayoutAndRows) {
  // What loading should report for a template: code is SyncData's result, and the other two are
  // the classifier's numbers. They depend on the slot alone, so a tag or label must not change
  // them.
  struct Kind {
    int code;
    uint8_t network;
    uint8_t upper;
  };
  // Each slot that BuildAll yields needs an entry, since at() throws for a missing one.
  const std::map<int32_t, Kind> kinds = {
      {SlotTcp, {0, 1, 1}}, {SlotIcmp, {1, 1, 2}}, {SlotIgmp, {2, 1, 3}}, {SlotUdp, {3, 1, 9}},
      {SlotRip, {7, 1, 5}}, {SlotArp, {5, 4, 0}},  {SlotIpx, {6, 3, 0}},  {SlotIpv4, {7, 1, 0}}};
  for (const Built& b : BuildAll()) {
    SCOPED_TRACE(::testing::Message()
                 << "slot " << b.slot << " tag " << b.vlan << " labels " << b.mpls);
    HeadlessCustomEditor h;
    h.control.FormCreate();
    h.control.SetLength2(static_cast<int>(b.frame.size()));  // as the host does before it loads
    const Kind& kind = kinds.at(b.slot);
    EXPECT_EQ(h.control.SyncData(FrameText(b.frame)), kind.code);
    // RIP and IPv4 share the code 7, so only the slot shows that the right one of the two layouts
    // was chosen.
    EXPECT_EQ(h.editor.model->Slot, b.slot);
    // Fatal, because the loop uses the grid's row number as an index into the stored cells.
    ASSERT_EQ(h.editor.grid.RowCount(), static_cast<int>(b.cells.size()));
    for (int row = 0; row < h.editor.grid.RowCount(); ++row) {
      EXPECT_EQ(h.editor.grid.Cell(0, row), b.cells[static_cast<std::size_t>(row)][0]);
      // Where the template's lengths agree the decode keeps every value; elsewhere it mends
      // the checksums.
      if (b.checksums_good) {
        // Letter case is ignored, so a hex digit counts as equal whether it is written A or a.
        EXPECT_EQ(Lower(h.editor.grid.Cell(1, row)),
                  Lower(b.cells[static_cast<std::size_t>(row)][1]))
            << "row " << row;
      }
    }
    PacketType_T type{};
    QueryPacketType(FrameText(b.frame), &type);
    EXPECT_EQ(type.NetworkType, kind.network);
    EXPECT_EQ(type.UpperProtocol, kind.upper);
    EXPECT_EQ(type.VlanTagged, b.vlan ? 1 : 0);
  }
}

}  // namespace
