// The editor's frames against tshark: per layout and case, a frame typed field by field with
// seeded values and consistent lengths; tshark with checksum checks on finds every checksum
// Good and shows every compared grid value in its field. Rows not compared and why:
// "csum" rows (their status is checked instead), "tpid" and EtherType "type" (forced; the
// dissection through tag, labels and IPv4 shows them), RIP "dst" (forced 520, which makes
// tshark dissect RIP), IPv4 "prot" of the IP-carrying layouts (forced; tshark's dissection
// of the upper header shows it).
#include "tests/pkteditor/editor_fixture.h"
#include "tests/pkteditor/layout_cases.h"

#include "tests/decode/pcap_files.h"
#include "tests/decode/program_run.h"

#include <cstdlib>
#include <map>
#include <random>
#include <sstream>
#include <string>

namespace pkteditortest {
namespace {

using pkteditor::FieldRow;
using pkteditor::TextSource;

// How a tshark value shows one row.
enum class Compare { Number, Times4, Text, Mac, FragFlags, FragOffset, LowSixBits };

// Ties a grid row to a tshark field. source and entry must match those of a FieldRow, and compare
// says how the two notations are brought together. One row may have two entries, as IpFrag has for
// its flags and its offset.
struct Oracle {
  TextSource source;
  int entry;
  const char* field;
  Compare compare = Compare::Number;
};

// The tables are static and built on the first call, so the returned reference stays valid. link
// has to be defined before the others, because after_link copies it to the front of each.
const std::vector<Oracle>& OracleTable(int32_t slot) {
  using S = TextSource;
  static const std::vector<Oracle> link = {
      {S::Link, pkteditor::LinkMacDest, "eth.dst", Compare::Mac},
      {S::Link, pkteditor::LinkMacSrc, "eth.src", Compare::Mac},
      {S::Link, pkteditor::LinkPri, "vlan.priority"},
      {S::Link, pkteditor::LinkCfi, "vlan.dei"},
      {S::Link, pkteditor::LinkVid, "vlan.id"},
  };
  auto after_link = [](std::initializer_list<Oracle> rows) {
    std::vector<Oracle> table = link;
    table.insert(table.end(), rows);
    return table;
  };
  static const std::vector<Oracle> link_ip = after_link({
      {S::Mpls, pkteditor::MplsLabel, "mpls.label"},
      {S::Mpls, pkteditor::MplsExp, "mpls.exp"},
      {S::Mpls, pkteditor::MplsBos, "mpls.bottom"},
      {S::Mpls, pkteditor::MplsTtl, "mpls.ttl"},
      {S::Ip, pkteditor::IpVer, "ip.version"},
      {S::Ip, pkteditor::IpLen, "ip.hdr_len", Compare::Times4},
      {S::Ip, pkteditor::IpTos, "ip.dsfield"},
      {S::Ip, pkteditor::IpTot, "ip.len"},
      {S::Ip, pkteditor::IpId, "ip.id"},
      {S::Ip, pkteditor::IpFrag, "ip.flags", Compare::FragFlags},
      {S::Ip, pkteditor::IpFrag, "ip.frag_offset", Compare::FragOffset},
      {S::Ip, pkteditor::IpTtl, "ip.ttl"},
      {S::Ip, pkteditor::IpProt, "ip.proto"},
      {S::Ip, pkteditor::IpSource, "ip.src", Compare::Text},
      {S::Ip, pkteditor::IpDest, "ip.dst", Compare::Text},
      {S::Upper, pkteditor::kTcpTexts + 0, "tcp.srcport"},
      {S::Upper, pkteditor::kTcpTexts + 1, "tcp.dstport"},
      {S::Upper, pkteditor::kTcpTexts + 2, "tcp.seq_raw"},
      {S::Upper, pkteditor::kTcpTexts + 3, "tcp.ack_raw"},
      {S::Upper, pkteditor::kTcpTexts + 4, "tcp.hdr_len", Compare::Times4},
      {S::Upper, pkteditor::kTcpTexts + 5, "tcp.flags", Compare::LowSixBits},
      {S::Upper, pkteditor::kTcpTexts + 6, "tcp.window_size_value"},
      {S::Upper, pkteditor::kTcpTexts + 8, "tcp.urgent_pointer"},
      {S::Upper, pkteditor::kIcmpTexts + 0, "icmp.type"},
      {S::Upper, pkteditor::kIcmpTexts + 1, "icmp.code"},
      {S::Upper, pkteditor::kIcmpTexts + 3, "icmp.ident"},
      {S::Upper, pkteditor::kIcmpTexts + 4, "icmp.seq"},
      {S::Upper, pkteditor::kIgmpTexts + 2, "igmp.max_resp"},
      {S::Upper, pkteditor::kIgmpTexts + 4, "igmp.maddr", Compare::Text},
      {S::Upper, pkteditor::kUdpTexts + 0, "udp.srcport"},
      {S::Upper, pkteditor::kUdpTexts + 1, "udp.dstport"},
      {S::Upper, pkteditor::kUdpTexts + 2, "udp.length"},
      {S::Upper, pkteditor::kRipUdpTexts + 0, "udp.srcport"},
      {S::Upper, pkteditor::kRipUdpTexts + 2, "udp.length"},
      {S::Upper, pkteditor::kRipCommandText, "rip.command"},
      {S::Upper, pkteditor::kRipVersionText, "rip.version"},
      {S::RipEntry, pkteditor::RipFamily, "rip.family"},
      {S::RipEntry, pkteditor::RipTag, "rip.route_tag"},
      {S::RipEntry, pkteditor::RipAddress, "rip.ip", Compare::Text},
      {S::RipEntry, pkteditor::RipMask, "rip.netmask", Compare::Text},
      {S::RipEntry, pkteditor::RipNextHop, "rip.next_hop", Compare::Text},
      {S::RipEntry, pkteditor::RipMetric, "rip.metric"},
  });
  static const std::vector<Oracle> arp = after_link({
      {S::Arp, 0, "arp.hw.type"},
      {S::Arp, 1, "arp.proto.type"},
      {S::Arp, 2, "arp.hw.size"},
      {S::Arp, 3, "arp.proto.size"},
      {S::Arp, 4, "arp.opcode"},
      {S::Arp, 5, "arp.src.hw_mac", Compare::Mac},
      {S::Arp, 6, "arp.src.proto_ipv4", Compare::Text},
      {S::Arp, 7, "arp.dst.hw_mac", Compare::Mac},
      {S::Arp, 8, "arp.dst.proto_ipv4", Compare::Text},
  });
  static const std::vector<Oracle> ipx = after_link({
      {S::Ipx, 0, "ipx.checksum"},
      {S::Ipx, 1, "ipx.len"},
      {S::Ipx, 2, "ipx.hops"},
      {S::Ipx, 3, "ipx.packet_type"},
      {S::Ipx, 4, "ipx.dst.net"},
      {S::Ipx, 5, "ipx.dst.node", Compare::Mac},
      {S::Ipx, 6, "ipx.dst.socket"},
      {S::Ipx, 7, "ipx.src.net"},
      {S::Ipx, 8, "ipx.src.node", Compare::Mac},
      {S::Ipx, 9, "ipx.src.socket"},
  });
  // The IP layouts share link_ip, although it lists the rows of several upper headers. Build
  // records expected values only for rows the layout has, and the comparison passes over fields
  // that have none.
  return slot == pkteditor::SlotArp ? arp : slot == pkteditor::SlotIpx ? ipx : link_ip;
}

// Names the field with tshark's verdict on the upper checksum. The result is nullptr for layouts
// without one, so the caller must test it before use.
const char* StatusField(int32_t slot) {
  switch (slot) {
    case pkteditor::SlotTcp: return "tcp.checksum.status";
    case pkteditor::SlotIcmp: return "icmp.checksum.status";
    case pkteditor::SlotIgmp: return "igmp.checksum.status";
    case pkteditor::SlotUdp:
    case pkteditor::SlotRip: return "udp.checksum.status";
    default: return nullptr;
  }
}

// What was typed for one frame. Two labels give two entries under mpls.label, the outer one first,
// which is also the order in which tshark lists them.
struct Typed {
  int32_t slot;
  bool vlan;
  int labels;
  int32_t length;
  std::map<std::string, std::vector<std::string>> expected;  // tshark field -> values in order
};

// Reads a cell in its row's own notation, so 0800 in a Hex row is 2048 and 111111 in a Binary row
// is 63.
uint64_t OurNumber(const FieldRow& row, const std::string& text) {
  const int base = row.form == pkteditor::TextForm::Hex      ? 16
                   : row.form == pkteditor::TextForm::Binary ? 2
                                                             : 10;
  return std::strtoull(text.c_str(), nullptr, base);
}

// Brings the typed text into the form that Theirs gives tshark's value. A header length of 5 words
// becomes 20 bytes. The fragment cell 16384 (0x4000) splits into flags 2, by the shift of 13, and
// offset 0, from the low 13 bits. LowSixBits has no mask here, as it is tshark's value that may
// carry more bits.
std::string Expected(const FieldRow& row, const Oracle& oracle, const std::string& text) {
  switch (oracle.compare) {
    case Compare::Number: return std::to_string(OurNumber(row, text));
    case Compare::Times4: return std::to_string(OurNumber(row, text) * 4);
    case Compare::FragFlags: return std::to_string(OurNumber(row, text) >> 13);
    case Compare::FragOffset: return std::to_string(OurNumber(row, text) & 0x1FFF);
    case Compare::LowSixBits: return std::to_string(OurNumber(row, text));
    case Compare::Text: return text;
    case Compare::Mac: {
      std::string mac;
      for (std::size_t i = 0; i < text.size(); i += 2) mac += (i ? ":" : "") + text.substr(i, 2);
      for (char& c : mac) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return mac;
    }
  }
  return text;
}

std::string Theirs(const Oracle& oracle, const std::string& value) {
  if (oracle.compare == Compare::Text || oracle.compare == Compare::Mac) return value;
  // Base 0 takes both notations: 0x0800 is read as hex and 17 as decimal, and both sides are then
  // compared as decimal text. For the flags, 0x40 shifted by 5 gives 2, the same as 16384 >> 13 on
  // our side; a value up to 7 is taken as shifted already.
  uint64_t number = std::strtoull(value.c_str(), nullptr, 0);
  // ip.flags is the flags byte's top three bits in place.
  if (oracle.compare == Compare::FragFlags && number > 7) number >>= 5;
  if (oracle.compare == Compare::LowSixBits) number &= 0x3F;
  return std::to_string(number);
}

class EditorOracle : public EditorTest {
 protected:
  void Type(int row, const std::string& text) { TypeCell(row, text); }

  // A value tshark dissects the way the row's layout means it.
  std::string Value(const Typed& t, const FieldRow& row, int label, std::mt19937& random) {
    // The IP total length that fills the frame exactly: 60 bytes with the tag and two labels give
    // 60 - 14 - 4 - 8 = 34, and the UDP length below is then 34 - 20 = 14. A total length past the
    // end of the frame would leave tshark unable to check the upper checksum.
    const int tot = t.length - 14 - (t.vlan ? 4 : 0) - 4 * t.labels;
    auto pick = [&](std::initializer_list<int> values) {
      return std::to_string(*(values.begin() + static_cast<long>(random() % values.size())));
    };
    auto between = [&](uint32_t low, uint32_t high) {
      return std::to_string(std::uniform_int_distribution<uint32_t>(low, high)(random));
    };
    if (row.source == TextSource::Mpls) {
      if (row.entry == pkteditor::MplsLabel) return between(16, 1048575);  // no reserved label
      // Only the last label may carry the bottom-of-stack bit; set earlier, it would make tshark
      // take the next label for payload.
      if (row.entry == pkteditor::MplsBos) return label == t.labels - 1 ? "1" : "0";
    }
    if (row.source == TextSource::Ip) {
      switch (row.entry) {
        case pkteditor::IpVer: return "4";
        case pkteditor::IpLen: return "5";
        case pkteditor::IpTot: return std::to_string(tot);
        case pkteditor::IpFrag: return pick({0, 16384});  // no fragments: tshark checks whole ones
        case pkteditor::IpTtl: return between(1, 255);
        case pkteditor::IpProt: return pick({6, 17, 1, 253});
        default: break;
      }
    }
    if (row.source == TextSource::Upper) {
      switch (row.entry) {
        case pkteditor::kTcpTexts + 4: return "5";
        // Echo reply and echo request only: an ICMP error carries a second IP header, and the test
        // expects exactly one checksum status.
        case pkteditor::kIcmpTexts + 0: return pick({0, 8});
        case pkteditor::kIcmpTexts + 1: return "0";
        case pkteditor::kIgmpTexts + 0: return "1";
        case pkteditor::kIgmpTexts + 1: return pick({6, 7});  // v2 report and leave
        case pkteditor::kIgmpTexts + 2: return between(1, 255);
        case pkteditor::kUdpTexts + 2:
        case pkteditor::kRipUdpTexts + 2: return std::to_string(tot - 20);
        case pkteditor::kUdpTexts + 0:
        case pkteditor::kUdpTexts + 1:
        case pkteditor::kRipUdpTexts + 0: return between(49152, 65535);  // no well-known port
        case pkteditor::kRipCommandText: return pick({1, 2});
        case pkteditor::kRipVersionText: return "2";
        default: break;
      }
    }
    if (row.source == TextSource::RipEntry && row.entry == pkteditor::RipFamily) return "0002";
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    switch (row.form) {
      case pkteditor::TextForm::Decimal: return between(0, pkteditor::RowLimit(row));
      case pkteditor::TextForm::Hex:
        // A width of 12 means a MAC address. The mask 0xE clears the lowest bit of its second
        // digit, the group bit of the first byte, so an address starting 37 becomes one starting
        // 36.
        for (int i = 0; i < row.width; ++i) text += kDigits[random() % 16];
        // Unicast addresses: multicast bits make no difference to the checksums, but keep them plain.
        if (row.width == 12)
          text[1] = kDigits[(std::strtoul(text.substr(1, 1).c_str(), nullptr, 16) & 0xE)];
        return text;
      case pkteditor::TextForm::Binary:
        for (int i = 0; i < row.width; ++i) text += static_cast<char>('0' + random() % 2);
        return text;
      case pkteditor::TextForm::Dotted:
        // Each part is 1 to 223, so the first one cannot begin a multicast or broadcast address.
        for (int i = 0; i < 4; ++i) text += (i ? "." : "") + std::to_string(1 + random() % 223);
        return text;
    }
    return text;
  }

  // LoadCase comes first because it sets the layout, label count and frame length that the typed
  // values depend on. The finished frame stays in the slot for the caller to copy.
  Typed Build(int32_t slot, bool vlan, int labels, int32_t length, std::mt19937& random) {
    Typed t{slot, vlan, labels, length, {}};
    LoadCase(slot, vlan, labels, length);
    const std::vector<FieldRow>& rows = pkteditor::LayoutRows(slot, vlan, labels > 0);
    // At least one pass, so that a layout without labels is typed too. Later passes type only the
    // label rows, with label_index choosing the label they belong to.
    const int last_label = std::max(labels, 1);
    for (int label = 0; label < last_label; ++label) {
      editor.controls.label_index = label;
      for (std::size_t i = 0; i < rows.size(); ++i) {
        const FieldRow& row = rows[i];
        // Checksum rows are not typed: the editor works them out, and its result is what tshark
        // has to judge.
        if (row.rule == pkteditor::RowRule::Checksum ||
            (label > 0 && row.source != TextSource::Mpls))
          continue;
        std::string text = Value(t, row, label, random);
        // Grid row 0 holds the title, hence i + 1. A forced row is typed like the others, but the
        // value expected in the frame is its fixed_text.
        Type(static_cast<int>(i) + 1, text);
        if (pkteditor::IsForced(row.rule)) text = row.fixed_text;
        for (const Oracle& oracle : OracleTable(slot))
          if (oracle.source == row.source && oracle.entry == row.entry)
            t.expected[oracle.field].push_back(Expected(row, oracle, text));
      }
    }
    // A message box would mean that the editor objected to a value, and the recorded expectations
    // might then not match the frame.
    EXPECT_TRUE(boxes.shown().empty());
    return t;
  }
};

TEST_F(EditorOracle, TsharkFindsEveryValueAndGoodChecksums) {
  if (decodetest::RunDiscardingOutput("tshark", {"-v"}) != 0)
    GTEST_SKIP() << "tshark is not installed";
  std::mt19937 random(3503);
  std::vector<Typed> typed;
  std::vector<std::vector<uint8_t>> frames;
  for (const LayoutCase& c : LayoutCases()) {
    typed.push_back(Build(c.slot, c.vlan, c.labels, c.length, random));
    // Copied at once, because the next case of the same layout writes over the slot.
    frames.push_back(Frame(c.slot, 0, c.length));
  }
  testsupport::TempFolder folder;
  const std::string pcap = folder.file("editor.pcap");
  ASSERT_TRUE(decodetest::WritePcap(pcap, frames));
  std::vector<std::string> fields;
  // The link rows stand in each table, so eth.dst and its neighbours are asked for three times and
  // give three columns. Only as many values as we expect are kept in the comparison, which drops
  // the copies.
  for (const int32_t slot : {0, 5, 6})
    for (const Oracle& oracle : OracleTable(slot)) fields.push_back(oracle.field);
  for (const char* status : {"ip.checksum.status", "tcp.checksum.status", "udp.checksum.status",
                             "icmp.checksum.status", "igmp.checksum.status"})
    fields.push_back(status);
  // occurrence=a asks for all values of a field and not just one, which frames with several labels
  // need. The tab parts the columns and the comma the values within a column, as the two splitting
  // loops below assume. -n keeps addresses and ports as numbers.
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
                                   "occurrence=a",
                                   "-E",
                                   "separator=\t",
                                   "-E",
                                   "aggregator=,"};
  for (const std::string& field : fields) {
    args.push_back("-e");
    args.push_back(field);
  }
  const decodetest::ProgramOutput run = decodetest::RunProgram("tshark", args);
  ASSERT_EQ(run.status, 0) << run.err;
  std::size_t compared = 0, checked = 0;
  std::istringstream lines(run.out);
  std::string line;
  for (std::size_t frame = 0; frame < typed.size(); ++frame) {
    ASSERT_TRUE(std::getline(lines, line)) << "tshark gave fewer frames";
    std::vector<std::string> columns;
    std::size_t at = 0;
    for (std::size_t tab; (tab = line.find('\t', at)) != std::string::npos; at = tab + 1)
      columns.push_back(line.substr(at, tab - at));
    // What follows the last tab is a column even when it is empty, so a value and two tabs give
    // three columns. Without this a line would always be one column short of the field count.
    columns.push_back(line.substr(at));
    ASSERT_EQ(columns.size(), fields.size());
    std::map<std::string, std::vector<std::string>> theirs;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      std::size_t from = 0;
      // An absent field gives no values. For "1,2" the first comma is at 1, the second search
      // falls back to the size 3, and from then becomes 4 and ends the loop.
      while (!columns[i].empty() && from <= columns[i].size()) {
        const std::size_t comma = std::min(columns[i].find(',', from), columns[i].size());
        theirs[fields[i]].push_back(columns[i].substr(from, comma - from));
        from = comma + 1;
      }
    }
    const Typed& t = typed[frame];
    SCOPED_TRACE(::testing::Message()
                 << "frame " << frame + 1 << ": slot " << t.slot << " tag " << t.vlan << " labels "
                 << t.labels << " length " << t.length);
    if (pkteditor::IsIpSlot(t.slot)) {
      // Comparing with a list of one asks for a single status: an absent one fails as well as a
      // bad one.
      EXPECT_EQ(theirs["ip.checksum.status"], std::vector<std::string>{"1"});
      ++checked;
    }
    if (const char* status = StatusField(t.slot)) {
      EXPECT_EQ(theirs[status], std::vector<std::string>{"1"}) << status;
      ++checked;
    }
    for (const Oracle& oracle : OracleTable(t.slot)) {
      const auto ours = t.expected.find(oracle.field);
      if (ours == t.expected.end()) continue;  // a row this case does not have
      std::vector<std::string> values;
      for (const std::string& value : theirs[oracle.field]) values.push_back(Theirs(oracle, value));
      // tshark may dissect a field again deeper in (ICMP errors carry a header): ours come first.
      values.resize(std::min(values.size(), ours->second.size()));
      EXPECT_EQ(values, ours->second) << oracle.field;
      compared += ours->second.size();
    }
  }
  std::printf("%zu frames, %zu values compared, %zu checksums Good\n", typed.size(), compared,
              checked);
  // Guards against a run that compares next to nothing. The bound is an average: an untagged ARP
  // frame gives only 11 values, its two link addresses and nine ARP rows, and longer layouts have
  // to make up for it.
  EXPECT_GT(compared, 15 * typed.size());
}

}  // namespace
}  // namespace pkteditortest
