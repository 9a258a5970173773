// The grid's exit handler and key filter, driven by the layout table.
#include "pkteditor/editor_core.h"

#include "controls/convert_error.h"
#include "pkteditor/dotted_address.h"

namespace pkteditor {
namespace {

// The six binary digits of the TCP flags text, the first the most significant.
uint8_t FlagsByte(const Text& digits) {
  unsigned sum = 0;
  for (int i = 0; i < 6; ++i) sum += static_cast<unsigned>(digits[i] - '0') << (5 - i);
  return static_cast<uint8_t>(sum);
}

}  // namespace

void HexProtocolEditorCore::ExitRow(const FieldRow& row, int grid_row, const RowContext& context) {
  const int32_t slot = model_.Slot;
  switch (row.exit) {
    case ExitAction::None: return;
    case ExitAction::Refresh:
      grid_.SetCell(1, grid_row, RowValue(model_, row, slot, context));
      return;
    case ExitAction::Pad:
    case ExitAction::PadFlags: {
      Text* text = RowText(model_, row, slot, context);
      if (!text || !PadToWidth(*text, row.width)) return;
      grid_.SetCell(1, grid_row, *text);
      if (row.exit == ExitAction::PadFlags) model_.TcpHeaderBytes[13] = FlagsByte(*text);
      return;
    }
    case ExitAction::PadEntries:
    case ExitAction::CompleteEntries: {
      RowContext entry_context = context;
      for (int entry = 0; entry < kRipEntries; ++entry) {
        entry_context.route_entry = entry;
        Text& text = *RowText(model_, row, slot, entry_context);
        if (row.exit == ExitAction::PadEntries) {
          // Only the entry the rows show is written to its cell.
          if (PadToWidth(text, row.width) && entry == context.route_entry)
            grid_.SetCell(1, grid_row, text);
          continue;
        }
        const CompletedAddress completed = CompleteDottedAddress(text);
        text = completed.text;
        // IP Address, Subnet Mask, Next Hop: bytes 4, 8, 12 of the entry.
        const int at = 4 * (row.entry - RipAddress + 1);
        std::copy(completed.octets.begin(), completed.octets.end(),
                  model_.RipEntryBytes[entry].begin() + at);
      }
      if (row.exit == ExitAction::CompleteEntries)
        grid_.SetCell(1, grid_row, RowValue(model_, row, slot, context));
      return;
    }
  }
}

void HexProtocolEditorCore::StringGrid1Exit() {
  const int32_t slot = model_.Slot;
  if (slot < 0 || slot >= kFieldSlots) return;
  const RowContext context = CurrentContext();
  const std::vector<FieldRow>& rows = LayoutRows(slot, model_.VlanFlag, model_.MplsFlag);
  try {
    for (std::size_t i = 0; i < rows.size(); ++i)
      ExitRow(rows[i], static_cast<int>(i) + 1, context);
  } catch (const controls::EConvertError& error) {
    // The texts handled so far keep their new form; the rest waits for the next exit.
    controls::report_convert_error(error);
  }
}

void HexProtocolEditorCore::StringGrid1KeyPress(char& key) {
  const int32_t slot = model_.Slot;
  if (slot < 0 || slot >= kFieldSlots) return;
  UpdateShifts();
  // The row last selected while this layout was shown decides, also after a layout switch.
  if (const FieldRow* row =
          LayoutRow(slot, model_.VlanFlag, model_.MplsFlag, model_.SlotSelectedRow[slot]))
    key = FilterKey(row->filter, row->max_digit, key);
}

}  // namespace pkteditor
