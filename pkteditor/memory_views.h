#pragma once
// In-memory stand-ins for the frame's grid and controls, and a headless editor that wires them
// to the core the way the frame does: the tests of the editor and of the packet editor
// control drive the handlers through these without widgets.
#include "pkteditor/editor_core.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace pkteditor {

class MemoryFieldGrid : public FieldGrid {
 public:
  int RowCount() const override { return static_cast<int>(rows_.size()); }
  void SetRowCount(int rows) override { rows_.resize(static_cast<std::size_t>(std::max(rows, 0))); }
  Text Cell(int col, int row) const override {
    return InGrid(col, row) ? rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]
                            : Text();
  }
  void SetCell(int col, int row, const Text& text) override {
    if (!InGrid(col, row)) return;
    rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = text;
    ++writes;
  }
  void SetHeight(int pixels) override { height = pixels; }

  int height = 0;
  int writes = 0;  // SetCell calls that hit a cell

 private:
  bool InGrid(int col, int row) const {
    return col >= 0 && col < 2 && row >= 0 && row < RowCount();
  }
  std::vector<std::array<Text, 2>> rows_ = std::vector<std::array<Text, 2>>(24);
};

class MemoryEditorControls : public EditorControls {
 public:
  int LabelItemCount() const override { return static_cast<int>(label_items.size()); }
  int LabelItemIndex() const override { return label_index; }
  void SetLabelItemIndex(int index) override {
    label_index = index >= 0 && index < LabelItemCount() ? index : -1;
  }
  void AddLabelItem(const Text& item) override { label_items.push_back(item); }
  void DeleteLastLabelItem() override {
    if (label_items.empty()) return;
    label_items.pop_back();
    if (label_index >= LabelItemCount()) label_index = -1;
  }
  void SetRemoveLabelEnabled(bool enabled) override { remove_enabled = enabled; }
  bool AutoBottomOfStack() const override { return auto_bottom; }
  void SetLabelCountText(const Text& text) override { label_count_text = text; }
  void SetMplsBoxVisible(bool visible) override { mpls_box_visible = visible; }
  int RouteEntryIndex() const override { return route_entry_index; }
  void SetRouteEntryIndex(int index) override {
    route_entry_index = index >= 0 && index < kRipEntries ? index : -1;
  }
  void SetRouteEntryControlsVisible(bool visible) override { route_controls_visible = visible; }
  void RepaintHexView() override { ++repaints; }

  // The frame's form: "Label1" chosen, Remove disabled, the box ticked, "1" labels.
  std::vector<Text> label_items{LabelItemText(1)};
  int label_index = 0;
  bool remove_enabled = false;
  bool auto_bottom = true;
  Text label_count_text = "1";
  bool mpls_box_visible = false;
  int route_entry_index = 0;  // the frame's list holds the 25 entries, the first chosen
  bool route_controls_visible = false;
  int repaints = 0;
};

// The model, hex view, grid and controls of one editor with the core on them. Ticking the box
// by SetAutoBottomOfStack runs ckbMPLSClick, as the frame's check box does.
struct HeadlessEditor {
  HeadlessEditor() { model->AimSlotBuffers(); }
  void SetAutoBottomOfStack(bool ticked) {
    if (controls.auto_bottom == ticked) return;
    controls.auto_bottom = ticked;
    core.ckbMPLSClick();
  }

  std::unique_ptr<EditorModel> model = std::make_unique<EditorModel>();
  controls::HexMemoModel hex;
  MemoryFieldGrid grid;
  MemoryEditorControls controls;
  HexProtocolEditorCore core{*model, hex, grid, controls};
};

}  // namespace pkteditor
