#pragma once
// The one table of the editor's grid rows: for every layout and case (plain, tag, labels, both)
// the rows in grid order with their name, where their text lives, the frame bytes they cover,
// the form of their text and the keys they accept. The grid rebuild, the field highlight, the
// exit handler and the key filter read it, and so do the field edit and the hex decode.
//
// Row 0 of the grid is the title; LayoutRows()[i] is grid row i + 1.

#include "pkteditor/editor_model.h"

#include <string_view>
#include <vector>

namespace pkteditor {

// Where a row's text is kept.
enum class TextSource : uint8_t {
  Fixed,     // FieldRow::fixed_text, no model text
  Link,      // LinkFieldText[entry][slot]
  Mpls,      // MplsFieldText[entry][slot][label]
  Ip,        // IpFieldText[entry][IP index]
  Upper,     // UpperFieldText[entry]
  RipEntry,  // RipEntryText[entry][route entry]
  Arp,       // ArpFieldText[entry]
  Ipx,       // IpxFieldText[entry]
};

// How a row's bytes move with the tag and the labels.
enum class ByteShift : uint8_t {
  None,        // MAC addresses and the tag itself
  Tag,         // + V: the EtherType, the ARP and IPX bodies
  Label,       // + V + 4k for the label k shown
  Headers,     // + V + L: the IPv4 header and the upper header
  RouteEntry,  // + V + L + 20e for the route entry e shown
};

// The form of a row's text.
enum class TextForm : uint8_t {
  Hex,  // `width` hex digits
  Decimal,
  Binary,  // `width` binary digits (the TCP flags)
  Dotted,  // dotted decimal IPv4 address
};

// The keys a row accepts (backspace always passes a filter).
enum class KeyFilter : uint8_t {
  None,     // every key passes
  Hex,      // 0-9, A-F, a-f (turned upper case)
  Digits,   // "0" up to FieldRow::max_digit
  Address,  // 0-9 and "."
};

// What the exit handler does with a row's text.
enum class ExitAction : uint8_t {
  None,
  Pad,              // append "0" up to `width`; write the cell when padded
  PadFlags,         // Pad, then the TCP flags byte from the six binary digits
  Refresh,          // write the cell from the text
  PadEntries,       // Pad the text of every route entry
  CompleteEntries,  // complete the dotted text of every route entry into its bytes
};

// How a field edit and the hex decode treat a row.
enum class RowRule : uint8_t {
  Typed,       // the text is the value of the row's bytes, both ways
  Forced,      // every edit shows fixed_text, stores it as the text, and both ways put its
               // bytes into the frame
  ForcedCell,  // as Forced, but the row's text entry stays as it was
  Checksum,    // computed into the frame at every edit and decode; typed text does not stay
};

constexpr bool IsForced(RowRule rule) {
  return rule == RowRule::Forced || rule == RowRule::ForcedCell;
}

// What an emptied decimal cell does.
enum class EmptyCell : uint8_t {
  Keep,       // neither text nor bytes change
  StoreText,  // the empty text is kept, the bytes stay
  Zero,       // the empty text is kept and counts 0
};

struct FieldRow {
  std::string_view name;
  TextSource source;
  int entry;  // index into the source's table (see TextSource)
  int first;  // first and last byte in a frame without tag and labels
  int last;
  ByteShift shift;
  TextForm form;
  int width;  // digits of Hex and Binary texts; 0 for the others
  KeyFilter filter;
  char max_digit;  // for KeyFilter::Digits
  ExitAction exit;
  std::string_view fixed_text;  // TextSource::Fixed rows and forced rows
  RowRule rule = RowRule::Typed;
  // A field of `bits` bits whose lowest is bit `low_bit` of the row's last byte, the bytes
  // taken big-endian; 0 bits: all the row's bytes. Decimal limits follow from the size.
  uint8_t bits = 0;
  uint8_t low_bit = 0;
  EmptyCell empty = EmptyCell::Keep;
};

// What a row's bytes and text depend on besides the layout.
struct RowContext {
  int vlan_shift = 0;   // V
  int label_bytes = 0;  // L = 4 x labels counted into the frame
  int label = 0;        // the label k shown (0-5)
  int route_entry = 0;  // the route entry e shown (0-24)
};

struct ByteRange {
  int first;
  int end;  // one past the last byte
};

// The layout's title row text; empty for the Custom slot and unknown slots.
std::string_view LayoutTitle(int32_t slot);
// The rows of a layout in grid order (row 1 first) for the flags; ARP and IPX take no labels,
// so their labels case is the plain one. Empty for the Custom slot and unknown slots.
const std::vector<FieldRow>& LayoutRows(int32_t slot, bool vlan, bool mpls);
// Grid row count of a layout, title row included (0 for Custom).
int LayoutRowCount(int32_t slot, bool vlan, bool mpls);
// The row at grid row `row`, or null outside the field rows.
const FieldRow* LayoutRow(int32_t slot, bool vlan, bool mpls, int row);

ByteRange RowBytes(const FieldRow& row, const RowContext& context);

// The model text behind a row of the slot's layout; null for fixed rows and bad indexes.
Text* RowText(EditorModel& model, const FieldRow& row, int32_t slot, const RowContext& context);
// What the row's value cell shows: its model text or its fixed text.
Text RowValue(EditorModel& model, const FieldRow& row, int32_t slot, const RowContext& context);

// The largest value the row's field holds.
uint32_t RowLimit(const FieldRow& row);
// The row's field in the bytes [range.first, range.end) of frame, and its write (other bits of
// those bytes stay).
uint32_t ReadRowValue(const FieldRow& row, const uint8_t* frame, ByteRange range);
void WriteRowValue(const FieldRow& row, uint8_t* frame, ByteRange range, uint32_t value);
// The text of a Typed row as its bytes give it: decimal, hex digits of its bytes, binary digits
// or a dotted address.
Text RowTextFromBytes(const FieldRow& row, const uint8_t* frame, ByteRange range);
// Packs a hex text into the range: each pair of characters a byte (an unpaired last one is
// ignored), the bytes the text does not reach 0.
void PackHexText(std::string_view text, uint8_t* frame, ByteRange range);
// Puts a Forced or Fixed row's text into its bytes.
void WriteFixedText(const FieldRow& row, uint8_t* frame, ByteRange range);
// The rows that share a byte with `row` (and share its bit fields), `row` excluded.
std::vector<const FieldRow*> SisterRows(int32_t slot, bool vlan, bool mpls, const FieldRow& row);

// The keys of a filter: the key as it goes on, or '\0' to drop it.
char FilterKey(KeyFilter filter, char max_digit, char key);

}  // namespace pkteditor
