/*
 * Describes the header fields of the eight field layouts as table rows and converts between those
 * rows, the model's texts and the frame bytes. BuildRows joins the link, tag, label, IPv4 and
 * protocol groups in grid order, and Tables keeps one finished list per slot, tag flag and label
 * flag. A caller looks up a row by grid position, lets RowBytes turn its base positions into real
 * ones, and passes that range to the read and write functions. The lists are built once and stay
 * unchanged, so row pointers remain valid and SisterRows can tell rows apart by address.
 */
#include "pkteditor/field_layout.h"

#include "classify/hex_text.h"
#include "util/hex_digit.h"

#include <array>
#include <charconv>
#include <span>
#include <string>

namespace pkteditor {
namespace {

using S = TextSource;
using B = ByteShift;
using F = TextForm;
using K = KeyFilter;
using X = ExitAction;
using R = RowRule;
using E = EmptyCell;

// First and last byte are both inclusive and count in a frame without tag or labels; RowBytes adds
// the shift. The MAC rows lead every layout and need no shift, because nothing is ever inserted
// before them. Twelve hex digits fill six bytes.
constexpr FieldRow kLinkRows[] = {
    {"MAC Dest", S::Link, LinkMacDest, 0, 5, B::None, F::Hex, 12, K::Hex, 0, X::Pad, {}},
    {"MAC Src", S::Link, LinkMacSrc, 6, 11, B::None, F::Hex, 12, K::Hex, 0, X::Pad, {}},
};

// These positions are absolute, as the tag does not move itself. The three number rows share bytes
// 14 and 15, and each low bit counts from the end of the row's own range: pri 5 lies within byte
// 14 alone, while Vid 0 lies within both bytes. Priority 5, cfi 0 and Vid 100 give A0 64.
constexpr FieldRow kTagRows[] = {
    {"tpid", S::Fixed, LinkTpid, 12, 13, B::None, F::Hex, 4, K::None, 0, X::None, "8100",
     R::Forced},
    {"pri",
     S::Link,
     LinkPri,
     14,
     14,
     B::None,
     F::Decimal,
     0,
     K::Digits,
     '7',
     X::None,
     {},
     R::Typed,
     3,
     5},
    {"cfi",
     S::Link,
     LinkCfi,
     14,
     14,
     B::None,
     F::Decimal,
     0,
     K::Digits,
     '1',
     X::None,
     {},
     R::Typed,
     1,
     4},
    {"Vid",
     S::Link,
     LinkVid,
     14,
     15,
     B::None,
     F::Decimal,
     0,
     K::Digits,
     '9',
     X::None,
     {},
     R::Typed,
     12,
     0},
};

// The EtherType follows the tag, so it moves from bytes 12-13 to 16-17 when there is one. A Fixed
// row has no text from RowText; its content comes from RowValue instead.
constexpr FieldRow kIpTypeRow = {"type", S::Fixed, LinkType, 12,      13,     B::Tag,   F::Hex,
                                 4,      K::None,  0,        X::None, "0800", R::Forced};
// Takes the place of kIpTypeRow when labels are on. A layout gets exactly one of the two, so the
// type keeps its grid row whichever is used.
constexpr FieldRow kMplsTypeRow = {"type", S::Fixed, LinkType, 12,      13,     B::Tag,   F::Hex,
                                   4,      K::None,  0,        X::None, "8847", R::Forced};
// Its forced text is the layout's (see BuildRows).
constexpr FieldRow kOwnTypeRow = {"type", S::Link, LinkType, 12,      13, B::Tag,   F::Hex,
                                  4,      K::None, 0,        X::None, {}, R::Forced};

// Labels are RFC 3032's 20-bit values, typed in decimal.
constexpr FieldRow kMplsRows[] = {
    {"Label",
     S::Mpls,
     MplsLabel,
     14,
     16,
     B::Label,
     F::Decimal,
     0,
     K::Digits,
     '9',
     X::None,
     {},
     R::Typed,
     20,
     4,
     E::Zero},
    {"Experimental Use",
     S::Mpls,
     MplsExp,
     16,
     16,
     B::Label,
     F::Decimal,
     0,
     K::Digits,
     '7',
     X::None,
     {},
     R::Typed,
     3,
     1,
     E::Zero},
    {"Bottom of Stack",
     S::Mpls,
     MplsBos,
     16,
     16,
     B::Label,
     F::Decimal,
     0,
     K::Digits,
     '1',
     X::None,
     {},
     R::Typed,
     1,
     0,
     E::Zero},
    {"TTL", S::Mpls, MplsTtl, 17, 17, B::Label, F::Decimal, 0, K::Digits, '9', X::None, {}},
};

// ver and len are the two halves of byte 14: 4 and 5 give 45 hex. frag holds flags and offset as
// one 16-bit number, so "don't fragment" alone is typed as 16384. An emptied ver or len writes 0,
// while an emptied TTL or prot stores the empty text and leaves the frame byte alone. BuildRows
// adapts copies of tot and prot to the layout.
constexpr FieldRow kIpRows[] = {
    {"ver",
     S::Ip,
     IpVer,
     14,
     14,
     B::Headers,
     F::Decimal,
     0,
     K::Digits,
     '9',
     X::None,
     {},
     R::Typed,
     4,
     4,
     E::Zero},
    {"len",
     S::Ip,
     IpLen,
     14,
     14,
     B::Headers,
     F::Decimal,
     0,
     K::Digits,
     '9',
     X::None,
     {},
     R::Typed,
     4,
     0,
     E::Zero},
    {"ToS", S::Ip, IpTos, 15, 15, B::Headers, F::Decimal, 0, K::Digits, '9', X::None, {}},
    {"tot", S::Ip, IpTot, 16, 17, B::Headers, F::Decimal, 0, K::Digits, '9', X::None, {}},
    {"ID", S::Ip, IpId, 18, 19, B::Headers, F::Decimal, 0, K::Digits, '9', X::None, {}},
    {"frag", S::Ip, IpFrag, 20, 21, B::Headers, F::Decimal, 0, K::Digits, '9', X::None, {}},
    {"TTL",
     S::Ip,
     IpTtl,
     22,
     22,
     B::Headers,
     F::Decimal,
     0,
     K::Digits,
     '9',
     X::None,
     {},
     R::Typed,
     0,
     0,
     E::StoreText},
    {"prot",
     S::Ip,
     IpProt,
     23,
     23,
     B::Headers,
     F::Decimal,
     0,
     K::None,
     0,
     X::None,
     {},
     R::Typed,
     0,
     0,
     E::StoreText},
    {"csum", S::Ip, IpCsum, 24, 25, B::Headers, F::Hex, 4, K::None, 0, X::None, {}, R::Checksum},
    {"SourceIP", S::Ip, IpSource, 26, 29, B::Headers, F::Dotted, 0, K::Address, 0, X::Refresh, {}},
    {"DestIP", S::Ip, IpDest, 30, 33, B::Headers, F::Dotted, 0, K::Address, 0, X::Refresh, {}},
};

// Positions assume an IPv4 header of 20 bytes; typing another IPv4 "len" does not move these rows.
// hlen is the high half of byte 46, so 5 gives 50 hex. opts is typed as six binary digits:
// "010010" sets SYN and ACK, 12 hex in byte 47. The remaining bits of both bytes belong to no row,
// and PackValue clears them on an edit.
constexpr FieldRow kTcpRows[] = {
    {"src",
     S::Upper,
     kTcpTexts + 0,
     34,
     35,
     B::Headers,
     F::Decimal,
     0,
     K::Digits,
     '9',
     X::None,
     {}},
    {"dst",
     S::Upper,
     kTcpTexts + 1,
     36,
     37,
     B::Headers,
     F::Decimal,
     0,
     K::Digits,
     '9',
     X::None,
     {}},
    {"seq",
     S::Upper,
     kTcpTexts + 2,
     38,
     41,
     B::Headers,
     F::Decimal,
     0,
     K::Digits,
     '9',
     X::None,
     {},
     R::Typed,
     0,
     0,
     E::Zero},
    {"ack",
     S::Upper,
     kTcpTexts + 3,
     42,
     45,
     B::Headers,
     F::Decimal,
     0,
     K::Digits,
     '9',
     X::None,
     {},
     R::Typed,
     0,
     0,
     E::Zero},
    {"hlen",
     S::Upper,
     kTcpTexts + 4,
     46,
     46,
     B::Headers,
     F::Decimal,
     0,
     K::Digits,
     '9',
     X::None,
     {},
     R::Typed,
     4,
     4,
     E::Zero},
    {"opts",
     S::Upper,
     kTcpTexts + 5,
     47,
     47,
     B::Headers,
     F::Binary,
     6,
     K::Digits,
     '1',
     X::PadFlags,
     {},
     R::Typed,
     6,
     0},
    {"wind",
     S::Upper,
     kTcpTexts + 6,
     48,
     49,
     B::Headers,
     F::Decimal,
     0,
     K::Digits,
     '9',
     X::None,
     {}},
    {"csum",
     S::Upper,
     kTcpTexts + 7,
     50,
     51,
     B::Headers,
     F::Hex,
     4,
     K::None,
     0,
     X::None,
     {},
     R::Checksum},
    {"urgent",
     S::Upper,
     kTcpTexts + 8,
     52,
     53,
     B::Headers,
     F::Decimal,
     0,
     K::Digits,
     '9',
     X::None,
     {}},
};

// Each row covers whole bytes, so none has sisters and an edit touches only its own range. The
// checksum row is display only: EditRow returns before storing anything typed there.
constexpr FieldRow kIcmpRows[] = {
    {"type",
     S::Upper,
     kIcmpTexts + 0,
     34,
     34,
     B::Headers,
     F::Decimal,
     0,
     K::Digits,
     '9',
     X::None,
     {}},
    {"code",
     S::Upper,
     kIcmpTexts + 1,
     35,
     35,
     B::Headers,
     F::Decimal,
     0,
     K::Digits,
     '9',
     X::None,
     {}},
    {"csum",
     S::Upper,
     kIcmpTexts + 2,
     36,
     37,
     B::Headers,
     F::Hex,
     4,
     K::None,
     0,
     X::None,
     {},
     R::Checksum},
    {"ID",
     S::Upper,
     kIcmpTexts + 3,
     38,
     39,
     B::Headers,
     F::Decimal,
     0,
     K::Digits,
     '9',
     X::None,
     {}},
    {"seq",
     S::Upper,
     kIcmpTexts + 4,
     40,
     41,
     B::Headers,
     F::Decimal,
     0,
     K::Digits,
     '9',
     X::None,
     {}},
};

// ver and type split byte 34 into halves, so editing one rewrites both: 1 and 6 give 16 hex, a
// version 2 membership report.
constexpr FieldRow kIgmpRows[] = {
    {"ver",
     S::Upper,
     kIgmpTexts + 0,
     34,
     34,
     B::Headers,
     F::Decimal,
     0,
     K::Digits,
     '9',
     X::None,
     {},
     R::Typed,
     4,
     4,
     E::Zero},
    {"type",
     S::Upper,
     kIgmpTexts + 1,
     34,
     34,
     B::Headers,
     F::Decimal,
     0,
     K::Digits,
     '9',
     X::None,
     {},
     R::Typed,
     4,
     0,
     E::Zero},
    {"rsvd",
     S::Upper,
     kIgmpTexts + 2,
     35,
     35,
     B::Headers,
     F::Decimal,
     0,
     K::Digits,
     '9',
     X::None,
     {}},
    {"csum",
     S::Upper,
     kIgmpTexts + 3,
     36,
     37,
     B::Headers,
     F::Hex,
     4,
     K::None,
     0,
     X::None,
     {},
     R::Checksum},
    {"GroupAddr",
     S::Upper,
     kIgmpTexts + 4,
     38,
     41,
     B::Headers,
     F::Dotted,
     0,
     K::Address,
     0,
     X::Refresh,
     {}},
};

// The same four fields open the RIP layout, but with text entries of their own, so typing a port
// here leaves the RIP texts unchanged.
constexpr FieldRow kUdpRows[] = {
    {"src",
     S::Upper,
     kUdpTexts + 0,
     34,
     35,
     B::Headers,
     F::Decimal,
     0,
     K::Digits,
     '9',
     X::None,
     {}},
    {"dst",
     S::Upper,
     kUdpTexts + 1,
     36,
     37,
     B::Headers,
     F::Decimal,
     0,
     K::Digits,
     '9',
     X::None,
     {}},
    {"len",
     S::Upper,
     kUdpTexts + 2,
     38,
     39,
     B::Headers,
     F::Decimal,
     0,
     K::Digits,
     '9',
     X::None,
     {}},
    {"csum",
     S::Upper,
     kUdpTexts + 3,
     40,
     41,
     B::Headers,
     F::Hex,
     4,
     K::None,
     0,
     X::None,
     {},
     R::Checksum},
};

// dst is ForcedCell: an edit puts 520 back into the cell and the frame (02 08) but, unlike Forced,
// does not store it in the model's text. The last six rows describe route entry 0 and serve all
// entries, because RowBytes adds 20 bytes per entry: the metric of entry 2 in an untagged,
// unlabelled frame is at 102-105.
constexpr FieldRow kRipRows[] = {
    {"src",
     S::Upper,
     kRipUdpTexts + 0,
     34,
     35,
     B::Headers,
     F::Decimal,
     0,
     K::Digits,
     '9',
     X::None,
     {}},
    {"dst", S::Upper, kRipUdpTexts + 1, 36, 37, B::Headers, F::Decimal, 0, K::Digits, '9', X::None,
     "520", R::ForcedCell},
    {"len",
     S::Upper,
     kRipUdpTexts + 2,
     38,
     39,
     B::Headers,
     F::Decimal,
     0,
     K::Digits,
     '9',
     X::None,
     {}},
    {"csum",
     S::Upper,
     kRipUdpTexts + 3,
     40,
     41,
     B::Headers,
     F::Hex,
     4,
     K::None,
     0,
     X::None,
     {},
     R::Checksum},
    {"command",
     S::Upper,
     kRipCommandText,
     42,
     42,
     B::Headers,
     F::Decimal,
     0,
     K::Digits,
     '9',
     X::None,
     {}},
    {"ver",
     S::Upper,
     kRipVersionText,
     43,
     43,
     B::Headers,
     F::Decimal,
     0,
     K::Digits,
     '9',
     X::None,
     {}},
    {"Address Family Identifier",
     S::RipEntry,
     RipFamily,
     46,
     47,
     B::RouteEntry,
     F::Hex,
     4,
     K::Hex,
     0,
     X::PadEntries,
     {}},
    {"Route Tag",
     S::RipEntry,
     RipTag,
     48,
     49,
     B::RouteEntry,
     F::Hex,
     4,
     K::Hex,
     0,
     X::PadEntries,
     {}},
    {"IP Address",
     S::RipEntry,
     RipAddress,
     50,
     53,
     B::RouteEntry,
     F::Dotted,
     0,
     K::Address,
     0,
     X::CompleteEntries,
     {}},
    {"Subnet Mask",
     S::RipEntry,
     RipMask,
     54,
     57,
     B::RouteEntry,
     F::Dotted,
     0,
     K::Address,
     0,
     X::CompleteEntries,
     {}},
    {"Next Hop",
     S::RipEntry,
     RipNextHop,
     58,
     61,
     B::RouteEntry,
     F::Dotted,
     0,
     K::Address,
     0,
     X::CompleteEntries,
     {}},
    {"Metric",
     S::RipEntry,
     RipMetric,
     62,
     65,
     B::RouteEntry,
     F::Hex,
     8,
     K::Hex,
     0,
     X::PadEntries,
     {}},
};

// The forced rows fix the body to Ethernet and IPv4 address sizes, which the byte ranges of the
// four address rows depend on. Only the tag can shift this body, since BuildRows gives it no label
// rows.
constexpr FieldRow kArpRows[] = {
    {"hard", S::Arp, 0, 14, 15, B::Tag, F::Decimal, 0, K::Digits, '9', X::None, "1", R::Forced},
    // IPv4 (RFC 826), the protocol type hosts and analyzers read the addresses of.
    {"type", S::Arp, 1, 16, 17, B::Tag, F::Hex, 4, K::None, 0, X::None, "0800", R::Forced},
    {"hlen", S::Arp, 2, 18, 18, B::Tag, F::Decimal, 0, K::Digits, '9', X::None, "6", R::Forced},
    {"plen", S::Arp, 3, 19, 19, B::Tag, F::Decimal, 0, K::Digits, '9', X::None, "4", R::Forced},
    {"op", S::Arp, 4, 20, 21, B::Tag, F::Decimal, 0, K::Digits, '9', X::None, {}},
    {"MAC src", S::Arp, 5, 22, 27, B::Tag, F::Hex, 12, K::Hex, 0, X::Pad, {}},
    {"SourceIP", S::Arp, 6, 28, 31, B::Tag, F::Dotted, 0, K::Address, 0, X::Refresh, {}},
    {"MAC Dest", S::Arp, 7, 32, 37, B::Tag, F::Hex, 12, K::Hex, 0, X::Pad, {}},
    {"DestIP", S::Arp, 8, 38, 41, B::Tag, F::Dotted, 0, K::Address, 0, X::Refresh, {}},
};

// Two rows carry the caption "sckt", so a caption does not identify a row; the entry number, 6 or
// 9, does.
constexpr FieldRow kIpxRows[] = {
    {"csum", S::Ipx, 0, 14, 15, B::Tag, F::Hex, 4, K::None, 0, X::None, "FFFF", R::Forced},
    {"len", S::Ipx, 1, 16, 17, B::Tag, F::Decimal, 0, K::None, 0, X::None, {}},
    {"hop", S::Ipx, 2, 18, 18, B::Tag, F::Decimal, 0, K::Digits, '9', X::None, {}},
    {"type", S::Ipx, 3, 19, 19, B::Tag, F::Decimal, 0, K::Digits, '9', X::None, {}},
    {"DstNet", S::Ipx, 4, 20, 23, B::Tag, F::Hex, 8, K::Hex, 0, X::Pad, {}},
    {"DstHost", S::Ipx, 5, 24, 29, B::Tag, F::Hex, 12, K::Hex, 0, X::Pad, {}},
    {"sckt", S::Ipx, 6, 30, 31, B::Tag, F::Hex, 4, K::Hex, 0, X::Pad, {}},
    {"SrcNet", S::Ipx, 7, 32, 35, B::Tag, F::Hex, 8, K::Hex, 0, X::Pad, {}},
    {"SrcHost", S::Ipx, 8, 36, 41, B::Tag, F::Hex, 12, K::Hex, 0, X::Pad, {}},
    {"sckt", S::Ipx, 9, 42, 43, B::Tag, F::Hex, 4, K::Hex, 0, X::Pad, {}},
};

// What sets one layout apart from the next. The ip flag also decides how the forced text is read,
// so the two must be set together.
struct LayoutDef {
  std::string_view title;
  bool ip;                        // IPv4 header and labels
  std::span<const FieldRow> own;  // rows after the IPv4 header, or the ARP/IPX body
  bool prot_digits;               // the IPv4 "prot" row takes digits only
  bool tot_free;                  // the IPv4 "tot" row takes every key
  std::string_view forced;        // the IPv4 "prot" text, or the ARP and IPX EtherType text
};

// Indexed directly by ProtocolSlot, so the order must follow that enum. The last entry has no rows
// of its own and no forced text: its list ends at DestIP and its protocol number stays typed.
constexpr std::array<LayoutDef, kFieldSlots> kLayouts = {{
    {"TCP", true, kTcpRows, false, false, "6"},
    {"ICMP", true, kIcmpRows, true, false, "1"},
    {"IGMP", true, kIgmpRows, true, false, "2"},
    {"UDP", true, kUdpRows, false, false, "17"},
    {"RIP", true, kRipRows, true, true, "17"},
    {"ARP", false, kArpRows, false, false, "0806"},
    {"IPX", false, kIpxRows, false, false, "8137"},
    {"IPv4", true, {}, false, false, {}},
}};

// The order of insertion is the grid order, which callers address by number. Plain TCP has 2 + 1 +
// 11 + 9 = 23 rows; a tag and labels add four each, for 31.
std::vector<FieldRow> BuildRows(const LayoutDef& layout, bool vlan, bool mpls) {
  std::vector<FieldRow> rows(std::begin(kLinkRows), std::end(kLinkRows));
  if (vlan) rows.insert(rows.end(), std::begin(kTagRows), std::end(kTagRows));
  if (!layout.ip) {
    rows.push_back(kOwnTypeRow);
    // Changes the pushed copy, so ARP and IPX can share one constant and still force different
    // EtherTypes.
    rows.back().fixed_text = layout.forced;
    rows.insert(rows.end(), layout.own.begin(), layout.own.end());
    return rows;
  }
  rows.push_back(mpls ? kMplsTypeRow : kIpTypeRow);
  // One group of four rows serves the whole label stack; the context's label number picks which
  // label it shows and edits.
  if (mpls) rows.insert(rows.end(), std::begin(kMplsRows), std::end(kMplsRows));
  // Taken by value, because the changes below must not reach the other layouts.
  for (FieldRow row : kIpRows) {
    if (row.entry == IpProt && layout.prot_digits) {
      row.filter = K::Digits;
      row.max_digit = '9';
    }
    if (row.entry == IpTot && layout.tot_free) row.filter = K::None;
    // A layout with a known upper protocol fixes the number, so the IPv4 header cannot disagree
    // with the rows below it. UDP and RIP both force 17.
    if (row.entry == IpProt && !layout.forced.empty()) {
      row.rule = R::Forced;
      row.fixed_text = layout.forced;
      row.empty = E::Keep;
    }
    rows.push_back(row);
  }
  rows.insert(rows.end(), layout.own.begin(), layout.own.end());
  return rows;
}

// [slot][vlan][mpls]
using RowTables = std::array<std::array<std::array<std::vector<FieldRow>, 2>, 2>, kFieldSlots>;

// Built on the first call and kept for the whole run: 8 slots with 2 x 2 flag combinations make 32
// lists. Initialization of a local static is thread-safe.
const RowTables& Tables() {
  static const RowTables tables = [] {
    RowTables built;
    // ARP and IPX get the same rows under both label flags, so a lookup with the label flag set
    // still finds a complete list.
    for (int slot = 0; slot < kFieldSlots; ++slot)
      for (int vlan = 0; vlan < 2; ++vlan)
        for (int mpls = 0; mpls < 2; ++mpls)
          built[slot][vlan][mpls] =
              BuildRows(kLayouts[slot], vlan != 0, mpls != 0 && kLayouts[slot].ip);
    return built;
  }();
  return tables;
}

// Guards the arrays of kFieldSlots entries: Custom (8) and negative slots are outside them.
bool IsFieldSlot(int32_t slot) { return slot >= 0 && slot < kFieldSlots; }

}  // namespace

// Empty for Custom and for slots out of range.
std::string_view LayoutTitle(int32_t slot) {
  return IsFieldSlot(slot) ? kLayouts[slot].title : std::string_view();
}

const std::vector<FieldRow>& LayoutRows(int32_t slot, bool vlan, bool mpls) {
  // Static, so that the reference returned for a slot without fields outlives the call.
  static const std::vector<FieldRow> none;
  return IsFieldSlot(slot) ? Tables()[slot][vlan][mpls] : none;
}

// One more than the number of field rows, because grid row 0 holds no field: plain TCP gives 24. A
// slot without fields gives 0, not 1.
int LayoutRowCount(int32_t slot, bool vlan, bool mpls) {
  return IsFieldSlot(slot) ? static_cast<int>(LayoutRows(slot, vlan, mpls).size()) + 1 : 0;
}

// Grid row 1 is list index 0; PackValue uses the same offset in reverse to find a sister's cell.
// Row 0 and rows past the end give nullptr, which callers must check.
const FieldRow* LayoutRow(int32_t slot, bool vlan, bool mpls, int row) {
  const std::vector<FieldRow>& rows = LayoutRows(slot, vlan, mpls);
  return row >= 1 && row <= static_cast<int>(rows.size()) ? &rows[row - 1] : nullptr;
}

// Turns a row's inclusive base positions into a half-open range in the actual frame. With a tag
// and two labels, TCP "dst" at 36-37 moves by 4 + 8 and becomes {48, 50}. The result is not
// checked against the buffer size.
ByteRange RowBytes(const FieldRow& row, const RowContext& context) {
  int shift = 0;
  switch (row.shift) {
    case B::None: break;
    case B::Tag: shift = context.vlan_shift; break;
    // Counts only the labels before this one, not the whole stack: with a tag, the TTL of label 2
    // is at 17 + 4 + 8 = 29.
    case B::Label: shift = context.vlan_shift + 4 * context.label; break;
    case B::Headers: shift = context.vlan_shift + context.label_bytes; break;
    case B::RouteEntry:
      shift = context.vlan_shift + context.label_bytes + 20 * context.route_entry;
      break;
  }
  return {row.first + shift, row.last + 1 + shift};
}

// Points into the model, so writing through the result changes the stored text. Returns nullptr
// for Fixed rows, slots without fields, and label or route entry numbers out of range.
Text* RowText(EditorModel& model, const FieldRow& row, int32_t slot, const RowContext& context) {
  if (!IsFieldSlot(slot)) return nullptr;
  const int label = context.label;
  const int entry = context.route_entry;
  switch (row.source) {
    case S::Fixed: return nullptr;
    case S::Link: return &model.LinkFieldText[row.entry][slot];
    case S::Mpls:
      return label >= 0 && label < kMplsLabels ? &model.MplsFieldText[row.entry][slot][label]
                                               : nullptr;
    case S::Ip:
      // The IPv4 texts are packed by IP index, not by slot: slot 7 uses index 5.
      return IpIndexOfSlot(slot) >= 0 ? &model.IpFieldText[row.entry][IpIndexOfSlot(slot)]
                                      : nullptr;
    // Not indexed by slot: each layout's rows already carry their own part of the shared array.
    case S::Upper: return &model.UpperFieldText[row.entry];
    case S::RipEntry:
      return entry >= 0 && entry < kRipEntries ? &model.RipEntryText[row.entry][entry] : nullptr;
    case S::Arp: return &model.ArpFieldText[row.entry];
    case S::Ipx: return &model.IpxFieldText[row.entry];
  }
  return nullptr;
}

// Safe for every row source, since a missing text becomes an empty one; Fixed rows answer from the
// table instead of the model.
Text RowValue(EditorModel& model, const FieldRow& row, int32_t slot, const RowContext& context) {
  if (row.source == S::Fixed) return Text(row.fixed_text);
  const Text* text = RowText(model, row, slot, context);
  return text ? *text : Text();
}

// Zero bits means the row owns its bytes whole: a one-byte TTL gives 255, the 12-bit Vid 4095.
// Shifting a 32-bit value by 32 is undefined, so wider rows take the full mask directly; "seq" and
// "ack" need exactly that.
uint32_t RowLimit(const FieldRow& row) {
  const int bits = row.bits ? row.bits : 8 * (row.last - row.first + 1);
  return bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
}

// Joins the bytes big-endian, then cuts out the row's bits. Label bytes 00 06 41 make 641 hex;
// shifted right by 4 that is label 100, while the lowest bit gives bottom of stack 1. The 64-bit
// work value holds ranges of up to eight bytes.
uint32_t ReadRowValue(const FieldRow& row, const uint8_t* frame, ByteRange range) {
  uint64_t whole = 0;
  for (int i = range.first; i < range.end; ++i) whole = whole << 8 | frame[i];
  return static_cast<uint32_t>(whole >> row.low_bit) & RowLimit(row);
}

// Replaces only the row's own bits: length 6 written into byte 45 hex gives 46. Bits of the value
// beyond the row's limit are dropped, not clamped, so 16 in a four-bit row would write 0;
// EditDecimal clamps beforehand.
void WriteRowValue(const FieldRow& row, uint8_t* frame, ByteRange range, uint32_t value) {
  uint64_t whole = 0;
  for (int i = range.first; i < range.end; ++i) whole = whole << 8 | frame[i];
  const uint64_t mask = static_cast<uint64_t>(RowLimit(row)) << row.low_bit;
  whole = (whole & ~mask) | ((static_cast<uint64_t>(value) << row.low_bit) & mask);
  // Runs from the last byte back, because the lowest eight bits belong there.
  for (int i = range.end - 1; i >= range.first; --i, whole >>= 8)
    frame[i] = static_cast<uint8_t>(whole);
}

// The way back from frame to text, with hex in upper case and two digits for each byte, leading
// zeros included. Decimal text has no leading zeros.
Text RowTextFromBytes(const FieldRow& row, const uint8_t* frame, ByteRange range) {
  Text text;
  switch (row.form) {
    case F::Decimal: return std::to_string(ReadRowValue(row, frame, range));
    case F::Hex:
      for (int i = range.first; i < range.end; ++i) {
        text += hexdigit::kUpper[frame[i] >> 4];
        text += hexdigit::kUpper[frame[i] & 0x0F];
      }
      return text;
    case F::Binary: {
      const uint32_t value = ReadRowValue(row, frame, range);
      // Highest bit first, always at full width, so byte 12 hex in "opts" reads "010010".
      for (int bit = row.width - 1; bit >= 0; --bit) text += (value >> bit & 1u) ? '1' : '0';
      return text;
    }
    case F::Dotted:
      for (int i = range.first; i < range.end; ++i) {
        if (i > range.first) text += '.';
        text += std::to_string(frame[i]);
      }
      return text;
  }
  return text;
}

// Each byte needs a complete pair of digits: "ABC" over two bytes gives AB 00, the odd digit being
// lost. EditRow therefore pads the text to the row's width first. Digits beyond the range are
// ignored.
void PackHexText(std::string_view text, uint8_t* frame, ByteRange range) {
  for (int i = range.first; i < range.end; ++i) {
    const auto pair = static_cast<std::size_t>(2 * (i - range.first));
    frame[i] =
        pair + 1 < text.size()
            ? static_cast<uint8_t>(16 * HexCharToValue(text[pair]) + HexCharToValue(text[pair + 1]))
            : 0;
  }
}

void WriteFixedText(const FieldRow& row, uint8_t* frame, ByteRange range) {
  if (row.form == F::Hex) {
    PackHexText(row.fixed_text, frame, range);
    return;
  }
  uint32_t value = 0;
  // Takes an explicit end, as a string_view need not be null-terminated. The decimal number is
  // then written big-endian: "520" becomes 02 08.
  std::from_chars(row.fixed_text.data(), row.fixed_text.data() + row.fixed_text.size(), value);
  WriteRowValue(row, frame, range, value);
}

// Finds the other bit rows whose bytes overlap this one, which PackValue must write along with it:
// for "pri" these are "cfi" and "Vid". The row must come from the list for the same slot and
// flags; a copy has another address and would be returned as its own sister.
std::vector<const FieldRow*> SisterRows(int32_t slot, bool vlan, bool mpls, const FieldRow& row) {
  std::vector<const FieldRow*> sisters;
  if (!row.bits) return sisters;
  // Base positions are comparable only under the same shift: tag "pri", the first label and IPv4
  // "ver" all start at 14 in the tables but lie in different bytes of the frame.
  for (const FieldRow& other : LayoutRows(slot, vlan, mpls))
    if (&other != &row && other.bits && other.shift == row.shift && other.first <= row.last &&
        row.first <= other.last)
      sisters.push_back(&other);
  return sisters;
}

// Returns the key to insert, or '\0' for one the cell does not take. It sees single keys, not the
// whole text, so a digit limit does not bound the number: 9999 can be typed as Vid and is cut to
// 4095 by EditDecimal.
char FilterKey(KeyFilter filter, char max_digit, char key) {
  constexpr char kBackspace = '\b';
  const bool digit = key >= '0' && key <= '9';
  switch (filter) {
    case K::None: return key;
    case K::Hex:
      if (digit || (key >= 'A' && key <= 'F') || key == kBackspace) return key;
      // Raised to upper case, matching the digits RowTextFromBytes produces.
      if (key >= 'a' && key <= 'f') return static_cast<char>(key - 'a' + 'A');
      return '\0';
    case K::Digits: return (key >= '0' && key <= max_digit) || key == kBackspace ? key : '\0';
    case K::Address: return digit || key == '.' || key == kBackspace ? key : '\0';
  }
  return key;
}

}  // namespace pkteditor
