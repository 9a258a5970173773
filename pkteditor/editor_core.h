#pragma once
// The packet editor's handlers without widgets. The core works on an EditorModel and reaches
// the hex view as its HexMemoModel, the field grid and the small controls of the frame through
// the two narrow interfaces below; the frame TfrmHexProtocolEditor implements them over its Qt
// widgets, tests and the packet editor control's headless tests use the in-memory stand-ins of
// memory_views.h.
//
//   cbMPLSChange           rebuild the grid rows and the header bytes of the current slot,
//                          reload the hex view (the user's choice in cbMPLS, every label
//                          handler, the control's frame loader)
//   StringGrid1SelectCell  remember the cell, mark the field's bytes in the hex view, run Exit
//   btnAddMClick, btnRemoveMClick, ckbMPLSClick   the MPLS label stack
//   StringGrid1Exit        complete the field texts and show them again (focus leaves the grid,
//                          and after every cell selection)
//   StringGrid1KeyPress    filter a typed key by the kind of the row last selected
//   StringGrid1SetEditText a value cell's text checked, clamped, kept and packed; the frame
//                          assembled from the header images, its checksums recomputed, shown
//   HexMemo1Change         the hex view's bytes into the current slot, decoded into the
//                          texts, cells and images (the label and the route entry shown are
//                          those of the byte typed, else of the selection start); forced bytes
//                          and checksums into the frame and the hex view alike
//
// The rows, bytes and forms all come from field_layout.h.

#include "controls/hex_memo_model.h"
#include "pkteditor/editor_model.h"
#include "pkteditor/field_layout.h"
#include "pkteditor/header_images.h"

namespace pkteditor {

// StringGrid1 as the handlers use it: column 0 names, column 1 values, row 0 the title.
class FieldGrid {
 public:
  virtual ~FieldGrid() = default;
  virtual int RowCount() const = 0;
  virtual void SetRowCount(int rows) = 0;
  // While a cell's editor is open, the cell is the editor's text.
  virtual Text Cell(int col, int row) const = 0;
  virtual void SetCell(int col, int row, const Text& text) = 0;
  virtual void SetHeight(int pixels) = 0;
};

// The label list's item of label `number` (from 1) in the program's language. The handlers
// go by an item's index, never by its text.
Text LabelItemText(int number);

// The frame's other controls that the handlers drive.
class EditorControls {
 public:
  virtual ~EditorControls() = default;
  // cbMPLS: one item per label. Choosing an item by program runs no handler.
  virtual int LabelItemCount() const = 0;
  virtual int LabelItemIndex() const = 0;  // -1: none chosen
  virtual void SetLabelItemIndex(int index) = 0;
  virtual void AddLabelItem(const Text& item) = 0;  // UTF-8, as LabelItemText gives it
  virtual void DeleteLastLabelItem() = 0;
  // btnRemoveM
  virtual void SetRemoveLabelEnabled(bool enabled) = 0;
  // ckbMPLS. Every change of its state, by the user or by program, runs ckbMPLSClick.
  virtual bool AutoBottomOfStack() const = 0;
  // edtTotadd
  virtual void SetLabelCountText(const Text& text) = 0;
  // gbMPLS
  virtual void SetMplsBoxVisible(bool visible) = 0;
  // cbRIP: one item per route entry (-1: none chosen), with btnAdd and btnRemove beside it.
  // Choosing an item by program runs no handler.
  virtual int RouteEntryIndex() const = 0;
  virtual void SetRouteEntryIndex(int index) = 0;
  virtual void SetRouteEntryControlsVisible(bool visible) = 0;
  // Setting the hex view's selection repaints nothing; this shows it.
  virtual void RepaintHexView() = 0;
};

class HexProtocolEditorCore {
 public:
  HexProtocolEditorCore(EditorModel& model, controls::HexMemoModel& hex, FieldGrid& grid,
                        EditorControls& controls)
      : model_(model), hex_(hex), grid_(grid), controls_(controls) {}

  void cbMPLSChange();
  void StringGrid1SelectCell(int col, int row);
  void btnAddMClick();
  void btnRemoveMClick();
  void ckbMPLSClick();
  void StringGrid1Exit();
  // key: the typed character; set to '\0' to drop it, or replaced.
  void StringGrid1KeyPress(char& key);
  // Column 1 is the value column; every call assembles, checksums and shows the frame. A text
  // that is no number is reported in the error box; what the call did before stays.
  void StringGrid1SetEditText(int col, int row);
  void HexMemo1Change();

  // The label and route entry that the grid shows now, and the shifts for the flags.
  RowContext CurrentContext();

 private:
  void UpdateShifts();
  void WriteHeaderBytes(const RowContext& context);
  void SetBottomOfStack(int label, bool on);
  void ResetLabel(int label);
  void ExitRow(const FieldRow& row, int grid_row, const RowContext& context);
  void EditRow(const FieldRow& row, int grid_row, const RowContext& context);
  void EditDecimal(const FieldRow& row, int grid_row, const RowContext& context);
  void PackValue(const FieldRow& row, uint32_t value, const RowContext& context);
  void AssembleFrame(const RowContext& context, const FieldRow* edited);
  void DecodeRows(const RowContext& context);
  void ForceBytes(const RowContext& context);
  // The route entry that holds byte `at` becomes the one the rows show.
  void SelectRouteEntryAt(int32_t at);
  // The current frame's first `count` bytes over the hex view's, without a reload.
  void ShowFrameInPlace(std::size_t count);
  void UpdateChecksums(const RowContext& context);
  // The model's number behind a "pri", "cfi" or "Vid" row of the current slot.
  int16_t& TagNumber(const FieldRow& row);
  uint8_t* Frame() { return model_.SlotBuffer[model_.Slot] = model_.SlotBytes[model_.Slot].data(); }

  EditorModel& model_;
  controls::HexMemoModel& hex_;
  FieldGrid& grid_;
  EditorControls& controls_;
};

}  // namespace pkteditor
