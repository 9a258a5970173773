/*
 * Runs the control's operations with no window by giving CustomEditorCore a face made of plain
 * fields. An operation changes the model and hex view it shares with the headless editor, then
 * calls the face. Handler calls go back into that editor's core, so rows, bytes and checksums come
 * from the real code, while placement, colours and bar states are only recorded for reading
 * afterwards. Widths and heights are fixed numbers, which keeps results repeatable.
 */
#pragma once
// The packet editor control without widgets: a HeadlessEditor with an in-memory face that
// records colours, placement and the bars, and the control's core on them. Tests and the
// loader's fuzz target drive the control's operations through it.
#include "pkteditor/custom_editor_core.h"
#include "pkteditor/memory_views.h"

#include <array>

namespace pkteditor {

class MemoryEditorFace : public EditorFace {
 public:
  explicit MemoryEditorFace(HeadlessEditor& editor) : editor_(editor) {}
  void cbMPLSChange() override { editor_.core.cbMPLSChange(); }
  void HexMemo1Change() override { editor_.core.HexMemo1Change(); }
  // Any edit call assembles, checksums and shows the frame, so re-entering the value cell of row 1
  // serves as a refresh.
  void Button1Click() override { editor_.core.StringGrid1SetEditText(1, 1); }
  void CheckAutoBottomOfStack() override { editor_.SetAutoBottomOfStack(true); }
  void ResetRouteEntries() override { editor_.controls.route_entry_index = 0; }
  void SetRowColour(int row, RowColour colour) override {
    if (row >= 0 && row < static_cast<int>(colours.size()))
      colours[static_cast<std::size_t>(row)] = colour;
  }
  bool GridVisible() const override { return grid_visible; }
  void SetGridVisible(bool visible) override { grid_visible = visible; }
  void SetGridTop(int top) override { grid_top = top; }
  int GridWidth() const override { return 213; }
  void SetColumnWidth(int col, int width) override { column_width[col == 0 ? 0 : 1] = width; }
  void SetShowSelection(bool show) override { show_selection = show; }
  void PlaceHexView(int top, int left) override {
    hex_top = top;
    hex_left = left;
    // Counts full placements only; SetHexViewTop moves the view without adding to it.
    ++hex_moves;
  }
  void SetHexViewTop(int top) override { hex_top = top; }
  void SetMplsBoxVisible(bool visible) override { editor_.controls.SetMplsBoxVisible(visible); }
  bool MplsBoxVisible() const override { return editor_.controls.mpls_box_visible; }
  void SetToolBarVisible(bool visible) override { tool_bar_visible = visible; }
  int ToolBarHeight() const override { return 29; }
  void SetStatusBarVisible(bool visible) override { status_bar_visible = visible; }
  int StatusBarHeight() const override { return 19; }
  void GrowFrame(int pixels) override { frame_height += pixels; }

  // As the frame is designed.
  std::array<RowColour, 64> colours{};
  bool grid_visible = true;
  int grid_top = 27;
  std::array<int, 2> column_width{60, 120};
  bool show_selection = true;
  int hex_top = 27;
  int hex_left = 215;
  int hex_moves = 0;
  bool tool_bar_visible = false;
  bool status_bar_visible = true;
  int frame_height = 609;

 private:
  HeadlessEditor& editor_;
};

// Members are built in the order declared: the face keeps a reference to the editor, and the
// control keeps references to both, so the editor must stay first and the control last.
struct HeadlessCustomEditor {
  HeadlessEditor editor;
  MemoryEditorFace face{editor};
  CustomEditorCore control{*editor.model, editor.hex, editor.grid, editor.controls, face};
};

}  // namespace pkteditor
