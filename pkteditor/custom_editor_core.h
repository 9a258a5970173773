#pragma once
// The packet editor control's operations without widgets: the model's initial state, the
// Custom layout, the tag, data-link and offset queries, the bar toggles, the eight protocol
// layouts (build and default template) with their two toggles, the frame loaders SyncData and
// SyncHexEditorData, the fill patterns, the frame length, and the S-record file commands.
// The control TVMCustomEditor runs these on its frame; tests run them on a HeadlessEditor.
//
// A layout's build and the frame's rebuild (cbMPLSChange) give the same rows and bytes; the
// build clears the slot's whole buffer first, colours the value cells (colours before the row
// count, the row count before the cells) and keeps MplsFlag in the ARP and IPX layouts.
#include "pkteditor/editor_core.h"
#include "pkteditor/protocol_header.h"
#include "pkteditor/srecord_commands.h"
#include "platform/input_box.h"

#include <cstdint>
#include <random>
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

  // Fills the selection, or from the selection start to the end, with a pattern: types 0-2 the
  // text's value, 3-4 its two bytes in turn, 5 counting down from its value, 6 counting up, 7
  // random, 8 random from RandomSeed (so every such fill repeats its bytes). A start inside the
  // layout's header is refused with a message; other types change nothing.
  void SetPadding(std::string_view pattern, uint8_t type);
  void N00Click() { SetPadding("00", 0); }
  void N55Click() { SetPadding("55", 1); }
  void AAClick() { SetPadding("AA", 2); }
  void N55AAClick() { SetPadding("55AA", 3); }
  void N5A5AClick() { SetPadding("5A5A", 4); }
  void DecClick() { SetPadding("FF", 5); }
  void IncClick() { SetPadding("00", 6); }
  void RandomClick() { SetPadding("00", 7); }
  void RandomSeedClick(uint16_t /*unused*/) { SetPadding("00", 8); }
  // Asks for a frame length through AskInput and cuts or zero-fills the frame to it; Cancel
  // changes nothing. The current slot's length afterwards (Custom: the bytes shown).
  int SetLength();
  // The hex view's bytes as FrameHexText.
  Text GetHexData() const;

  // S-record files through ChooseSrecordFile: the layout code of the loaded frame, 255 when
  // nothing was loaded.
  int OpenClick();
  void SaveClick() { SaveSrecord(model_, hex_, ChooseSrecordFile); }
  void SaveAsClick() { SaveSrecordAs(model_, hex_, ChooseSrecordFile); }

  // Shows a frame given as FrameHexText (labels end at the bottom-of-stack bit) and stores the
  // record's frames into the ICMP, IGMP, UDP, RIP, ARP and IPX slots; a loaded TCP frame leaves
  // its link and IPv4 texts in the TCP slot. Always true.
  bool SyncHexEditorData(std::string_view text, const T_ProtocolHeader& header);

  // The seed of fill type 8.
  uint32_t RandomSeed = 0;
  // SetLength's input box and the S-record dialogs; tests answer them.
  platform::InputBoxHook AskInput = platform::input_box;
  SrecordDialog ChooseSrecordFile = [](controls::FileDialogRequest::Mode) {
    return std::optional<std::filesystem::path>();
  };

 private:
  void SetDataLink(int kind);
  void StoreTemplate(int32_t slot);
  void ResetLabelList();
  void ShowGrid(bool arp);
  void HideGrid();
  void ColourRows(int32_t slot, int rows);
  // A loaded frame's rows into the grid: the row count, the title and every cell.
  void WriteLoadedRows(int32_t slot, const std::vector<FieldRow>& rows, const uint8_t* frame,
                       const RowContext& context, bool empty_labels);
  // The link texts of the rows whose entries lie in [first, last] into the slot.
  void StoreLinkTexts(int32_t slot, const std::vector<FieldRow>& rows, const uint8_t* frame,
                      const RowContext& context, int first, int last);
  // The texts of labels 0 to labels - 1 into the slot.
  void StoreLabelTexts(int32_t slot, const std::vector<FieldRow>& rows, const uint8_t* frame,
                       RowContext context, int labels);
  int FillStart() const;   // the first byte a fill may start at; -1: none
  int LabelBytes() const;  // 4 per label counted when the frame carries labels
  void StoreRecordFrame(int32_t slot, std::string_view text);

  EditorModel& model_;
  controls::HexMemoModel& hex_;
  FieldGrid& grid_;
  EditorControls& controls_;
  EditorFace& face_;
  std::mt19937 random_{std::random_device{}()};
};

}  // namespace pkteditor
