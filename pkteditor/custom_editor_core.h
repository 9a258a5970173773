#pragma once
// The packet editor control's operations without widgets: the model's initial state, the
// Custom layout, the tag, data-link and offset queries, the bar toggles, the eight protocol
// layouts (build and default template) with their two toggles, and the frame loader SyncData.
// The control TVMCustomEditor runs these on its frame; tests run them on a HeadlessEditor.
//
// A layout's build and the frame's rebuild (cbMPLSChange) give the same rows and bytes; the
// build clears the slot's whole buffer first, colours the value cells (colours before the row
// count, the row count before the cells) and keeps MplsFlag in the ARP and IPX layouts.
#include "pkteditor/editor_core.h"

#include <cstdint>
#include <string_view>

namespace pkteditor {

// Colours of the grid's value cells.
enum class RowColour : uint8_t { Window, InfoBk, MoneyGreen };

// What the control touches on its frame besides the model, the hex view, the grid cells and the
// frame's label controls: the frame's handlers, cell colours, placement and the bars.
class EditorFace {
 public:
  virtual ~EditorFace() = default;
  virtual void cbMPLSChange() = 0;
  virtual void HexMemo1Change() = 0;
  virtual void Button1Click() = 0;
  // Ticks ckbMPLS; when it was not ticked, its click handler runs.
  virtual void CheckAutoBottomOfStack() = 0;
  virtual void ResetRouteEntries() = 0;  // cbRIP back to its first route entry
  virtual void SetRowColour(int row, RowColour colour) = 0;
  virtual bool GridVisible() const = 0;
  virtual void SetGridVisible(bool visible) = 0;
  virtual void SetGridTop(int top) = 0;
  virtual int GridWidth() const = 0;
  virtual void SetColumnWidth(int col, int width) = 0;
  virtual void SetShowSelection(bool show) = 0;
  virtual void PlaceHexView(int top, int left) = 0;
  virtual void SetHexViewTop(int top) = 0;
  virtual void SetMplsBoxVisible(bool visible) = 0;
  virtual bool MplsBoxVisible() const = 0;
  virtual void SetToolBarVisible(bool visible) = 0;
  virtual int ToolBarHeight() const = 0;
  virtual void SetStatusBarVisible(bool visible) = 0;
  virtual int StatusBarHeight() const = 0;
  virtual void GrowFrame(int pixels) = 0;  // negative: shrink
};

inline constexpr uint8_t kNoTagType = 255;
// Where the grid and, beside it, the hex view stand in the frame.
inline constexpr int kGridTop = 27;
inline constexpr int kHexViewLeft = 215;  // GetTagType without tag or labels

class CustomEditorCore {
 public:
  CustomEditorCore(EditorModel& model, controls::HexMemoModel& hex, FieldGrid& grid,
                   EditorControls& controls, EditorFace& face)
      : model_(model), hex_(hex), grid_(grid), controls_(controls), face_(face) {}

  void FormCreate();
  void ResetClick();
  void CustomClick();
  void SetLength2(int length);
  bool GetIPHeaderOffset(long* offset) const;
  bool VLANTag() const { return model_.VlanFlag != 0; }
  bool MPLSTag() const { return model_.MplsFlag != 0; }
  uint8_t GetTagType() const;
  uint8_t GetDataLinkLayerType() const;
  void EtherNetSNAPClick() { SetDataLink(1); }
  void N80221byteClick() { SetDataLink(2); }
  void N80222bytesClick() { SetDataLink(3); }
  void N8023RawClick() { SetDataLink(4); }
  void StatusbarClick();
  void ToolBarClick();
  void ShowMPLS() { face_.SetMplsBoxVisible(true); }
  void HideMPLS() { face_.SetMplsBoxVisible(false); }
  void updateHexMemo() { face_.Button1Click(); }

  // The layouts: Build(slot) lays the slot out from the stored values, Default(slot) stores the
  // slot's template first. Slots 0-7; others do nothing.
  void Build(int32_t slot);
  void Default(int32_t slot);
  void IPClick() { Build(SlotIpv4); }
  void ICMPIPClick() { Build(SlotIcmp); }
  void IGMPIPClick() { Build(SlotIgmp); }
  void TCPIPClick() { Build(SlotTcp); }
  void UDPIPClick() { Build(SlotUdp); }
  void RIPUDPIPClick() { Build(SlotRip); }
  void ARPClick() { Build(SlotArp); }
  void IPXClick() { Build(SlotIpx); }
  void defaultIPClick() { Default(SlotIpv4); }
  void defaultICMPClick() { Default(SlotIcmp); }
  void defaultIGMPClick() { Default(SlotIgmp); }
  void defaultTCPClick() { Default(SlotTcp); }
  void defaultUDPClick() { Default(SlotUdp); }
  void defaultRIPClick() { Default(SlotRip); }
  void defaultARPClick() { Default(SlotArp); }
  void defaultIPXClick() { Default(SlotIpx); }
  void VLANClick();
  void MPLSClick();

  // Loads a frame given as FrameHexText, detects its layout and returns the layout code (a RIP
  // frame gives 7). At most kEditorFrameBytes bytes are read.
  int SyncData(std::string_view text);

 private:
  void SetDataLink(int kind);
  void StoreTemplate(int32_t slot);
  void ResetLabelList();
  void ShowGrid(bool arp);
  void ColourRows(int32_t slot, int rows);

  EditorModel& model_;
  controls::HexMemoModel& hex_;
  FieldGrid& grid_;
  EditorControls& controls_;
  EditorFace& face_;
};

}  // namespace pkteditor
