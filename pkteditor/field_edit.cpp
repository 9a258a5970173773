// The field edit: a value cell's text into the model's texts, the frame and its header images,
// then the frame assembled, checksummed and shown. Forms, limits and bytes come from the layout
// table.
#include "pkteditor/editor_core.h"

#include "controls/convert_error.h"
#include "controls/ip_octet_text.h"
#include "pkteditor/dotted_address.h"
#include "platform/message_box.h"
#include "platform/ui_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <string>

namespace pkteditor {
namespace {

constexpr const char* kZeroAddress = "0.0.0.0";
constexpr std::size_t kLongestAddress = 15;
constexpr std::string_view kLargest32 = "4294967295";

void WarnAddressFormat() {
  platform::message_box(KorvexText::tr("IP formart should be XXX.XXX.XXX.XXX"),
                        KorvexText::tr("Warnings- Incorrect format"), platform::Buttons::Ok,
                        platform::Icon::Warning);
}

// A decimal row over four whole bytes: TCP "seq" and "ack".
bool IsWord32(const FieldRow& row) {
  return row.form == TextForm::Decimal && !row.bits && row.last - row.first == 3;
}

// Long texts become the largest value; five digits and more are summed digit by digit.
uint32_t Word32Value(Text& cell, bool& clamped) {
  clamped =
      cell.size() > kLargest32.size() || (cell.size() == kLargest32.size() && cell > kLargest32);
  if (clamped) cell = kLargest32;
  if (cell.size() < 5) return static_cast<uint32_t>(controls::decimal_int_or_throw(cell));
  uint32_t value = 0;
  for (const char c : cell) value = value * 10u + static_cast<uint32_t>(c - '0');
  return value;
}

struct DottedText {
  Text cell;
  Text text;
  bool cell_changed = false;
};

// The dotted-address check: too long, too many dots or a piece of four characters warns and
// shows 0.0.0.0; a three-digit piece above 255 becomes 255; missing pieces are "0" (the first
// stays empty).
DottedText CheckDotted(Text cell) {
  DottedText out;
  if (cell == ".") {
    cell = kZeroAddress;
    out.cell_changed = true;
  }
  Text text = cell;
  auto zero_all = [&] {
    WarnAddressFormat();
    text = cell = kZeroAddress;
    out.cell_changed = true;
  };
  if (text.size() > kLongestAddress) zero_all();
  if (std::count(text.begin(), text.end(), '.') > 3) zero_all();
  std::array<Text, 4> pieces = {"", "0", "0", "0"};
  std::size_t piece = 0;
  const Text source = text;
  for (std::size_t at = 0; at < source.size() && piece < pieces.size();) {
    const std::size_t dot = std::min(source.find('.', at), source.size());
    if (dot > at) {
      Text part = source.substr(at, dot - at);
      if (part.size() > 3) {
        part = "0";
        zero_all();
      } else if (part.size() == 3 && part > "255") {
        part = "255";
      }
      pieces[piece++] = part;
    }
    at = dot + 1;
  }
  out.text = pieces[0] + '.' + pieces[1] + '.' + pieces[2] + '.' + pieces[3];
  out.cell = cell;
  return out;
}

// A route entry's address packs only with three dots, something after the third, and no dot
// first or doubled.
bool RipAddressPacks(const Text& text) {
  int dots = 0;
  const std::size_t scanned = std::min(text.size(), kLongestAddress);
  for (std::size_t i = 0; i < scanned; ++i) {
    if (text[i] != '.') continue;
    if (i == 0 || (i + 1 < text.size() && text[i + 1] == '.')) return false;
    if (++dots == 3) return i + 1 < text.size();
  }
  return false;
}

Text Padded(Text text, int width) {
  PadToWidth(text, width);
  return text;
}

void PackOctets(const Text& text, uint8_t* frame, ByteRange range) {
  std::array<uint8_t, 4> octets{};
  for (int k = 0; k < 4; ++k) octets[k] = controls::IpOctetFromText(text, k);
  std::memcpy(frame + range.first, octets.data(), octets.size());
}

}  // namespace

int16_t& HexProtocolEditorCore::TagNumber(const FieldRow& row) {
  std::array<int16_t, kFieldSlots>& numbers = row.entry == LinkPri   ? model_.VlanPri
                                              : row.entry == LinkCfi ? model_.VlanCfi
                                                                     : model_.VlanVid;
  return numbers[model_.Slot];
}

void HexProtocolEditorCore::PackValue(const FieldRow& row, uint32_t value,
                                      const RowContext& context) {
  const int32_t slot = model_.Slot;
  const bool vlan = model_.VlanFlag, mpls = model_.MplsFlag;
  const std::vector<FieldRow>& rows = LayoutRows(slot, vlan, mpls);
  const std::vector<const FieldRow*> sisters = SisterRows(slot, vlan, mpls, row);
  std::vector<std::pair<const FieldRow*, uint32_t>> writes{{&row, value}};
  if (row.source == TextSource::Link && row.bits) {
    // The tag's numbers are kept in the model: the byte they share is rebuilt from them.
    TagNumber(row) = static_cast<int16_t>(value);
    for (const FieldRow* sister : sisters)
      writes.emplace_back(sister, static_cast<uint32_t>(TagNumber(*sister)));
  } else {
    // The rows that share the byte give their values from their cells.
    for (const FieldRow* sister : sisters) {
      const auto sister_row = static_cast<int>(sister - rows.data()) + 1;
      const int32_t sister_value = controls::decimal_int_or_throw(grid_.Cell(1, sister_row));
      writes.emplace_back(sister, static_cast<uint32_t>(sister_value));
    }
  }
  uint8_t* frame = Frame();
  const std::vector<ImagePlace> places = HeaderImagePlaces(model_, context);
  // An edit writes whole bytes: bits that no row of the byte holds become 0.
  for (const auto& write : writes) {
    const ByteRange range = RowBytes(*write.first, context);
    std::fill(frame + range.first, frame + range.end, uint8_t{0});
  }
  for (const auto& [field, field_value] : writes) {
    const ByteRange range = RowBytes(*field, context);
    WriteRowValue(*field, frame, range, field_value);
    CopyFrameToImages(places, frame, range);
  }
}

void HexProtocolEditorCore::EditDecimal(const FieldRow& row, int grid_row,
                                        const RowContext& context) {
  Text cell = grid_.Cell(1, grid_row);
  Text* text = RowText(model_, row, model_.Slot, context);
  if (!text) return;
  uint32_t value = 0;
  if (cell.empty()) {
    if (row.empty == EmptyCell::Keep) {
      // An emptied tag number still rebuilds the tag from the kept numbers.
      if (row.source == TextSource::Link && row.bits)
        PackValue(row, ReadRowValue(row, Frame(), RowBytes(row, context)), context);
      return;
    }
    text->clear();
    if (row.empty == EmptyCell::StoreText) return;
  } else if (IsWord32(row)) {
    bool clamped = false;
    value = Word32Value(cell, clamped);
    if (clamped) grid_.SetCell(1, grid_row, cell);
    *text = cell;
  } else {
    const int32_t typed = controls::decimal_int_or_throw(cell);
    const uint32_t limit = RowLimit(row);
    value = static_cast<uint32_t>(typed);
    if (typed > 0 && value > limit) {
      value = limit;
      cell = std::to_string(limit);
      grid_.SetCell(1, grid_row, cell);
    }
    *text = cell;
  }
  PackValue(row, value & RowLimit(row), context);
}

void HexProtocolEditorCore::EditRow(const FieldRow& row, int grid_row, const RowContext& context) {
  const int32_t slot = model_.Slot;
  uint8_t* frame = Frame();
  const ByteRange range = RowBytes(row, context);
  auto images = [&] { CopyFrameToImages(HeaderImagePlaces(model_, context), frame, range); };
  Text* text = row.source == TextSource::Fixed ? &model_.LinkFieldText[row.entry][slot]
                                               : RowText(model_, row, slot, context);
  if (row.rule == RowRule::Checksum) return;
  if (IsForced(row.rule)) {
    grid_.SetCell(1, grid_row, Text(row.fixed_text));
    if (text && row.rule == RowRule::Forced) *text = row.fixed_text;
    WriteFixedText(row, frame, range);
    images();
    return;
  }
  if (!text) return;
  Text cell = grid_.Cell(1, grid_row);
  switch (row.form) {
    case TextForm::Decimal: EditDecimal(row, grid_row, context); return;
    case TextForm::Hex:
      if (static_cast<int>(cell.size()) > row.width) {
        cell.assign(static_cast<std::size_t>(row.width), 'F');
        grid_.SetCell(1, grid_row, cell);
      }
      std::transform(cell.begin(), cell.end(), cell.begin(), [](char c) {
        return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      });
      *text = cell;
      // Leaving the cell pads its text with "0": the frame holds what the cell will show.
      PackHexText(Padded(cell, row.width), frame, range);
      images();
      return;
    case TextForm::Binary:
      if (static_cast<int>(cell.size()) > row.width) {
        cell.assign(static_cast<std::size_t>(row.width), '1');
        grid_.SetCell(1, grid_row, cell);
      }
      *text = cell;
      {
        uint32_t value = 0;
        for (const char c : Padded(cell, row.width))
          value = value * 2u + static_cast<uint32_t>(c - '0');
        PackValue(row, value & RowLimit(row), context);
      }
      return;
    case TextForm::Dotted:
      if (row.shift == ByteShift::RouteEntry) {
        if (cell == "...") {
          cell = kZeroAddress;
          grid_.SetCell(1, grid_row, cell);
        }
        *text = cell;
        if (RipAddressPacks(cell)) PackOctets(cell, frame, range);
      } else {
        const bool typed = !cell.empty();
        const DottedText checked = CheckDotted(cell);
        if (checked.cell_changed) grid_.SetCell(1, grid_row, checked.cell);
        *text = checked.text;
        // Also an address typed without a dot: the frame keeps what the grid will show.
        if (typed) PackOctets(checked.text, frame, range);
      }
      images();
      return;
  }
}

void HexProtocolEditorCore::AssembleFrame(const RowContext& context, const FieldRow* edited) {
  const int32_t slot = model_.Slot;
  uint8_t* frame = Frame();
  const bool mac_dest =
      edited && edited->source == TextSource::Link && edited->entry == LinkMacDest;
  const bool mac_src = edited && edited->source == TextSource::Link && edited->entry == LinkMacSrc;
  for (const ImagePlace& place : HeaderImagePlaces(model_, context)) {
    if (!place.assembled || (place.kind == ImageKind::MacDest && !mac_dest) ||
        (place.kind == ImageKind::MacSrc && !mac_src))
      continue;
    std::memcpy(frame + place.frame_at, place.image, static_cast<std::size_t>(place.size));
  }
  const int type_at = 12 + context.vlan_shift;
  if (slot == SlotIpv4) {
    frame[type_at] = model_.MplsFlag ? 0x88 : 0x08;
    frame[type_at + 1] = model_.MplsFlag ? 0x47 : 0x00;
  }
  if (slot == SlotRip) {
    // After command and version, two zero bytes.
    const int zero_at = 44 + context.vlan_shift + context.label_bytes;
    frame[zero_at] = frame[zero_at + 1] = 0;
  }
}

void HexProtocolEditorCore::StringGrid1SetEditText(int col, int row) {
  const int32_t slot = model_.Slot;
  if (slot < 0 || slot >= kFieldSlots) return;
  const RowContext context = CurrentContext();
  const FieldRow* edited =
      col == 1 ? LayoutRow(slot, model_.VlanFlag, model_.MplsFlag, row) : nullptr;
  try {
    if (edited) EditRow(*edited, row, context);
  } catch (const controls::EConvertError& error) {
    // What the edit did so far stays; the frame catches up at the next edit that passes.
    controls::report_convert_error(error);
    return;
  }
  AssembleFrame(context, edited);
  UpdateChecksums(context);
  const auto shown =
      static_cast<uint32_t>(std::clamp<int32_t>(model_.SlotLength[slot], 0, kEditorFrameBytes));
  hex_.EditBuffer(static_cast<const uint8_t*>(Frame()), shown);
}

}  // namespace pkteditor
