// The screen record put back into its port's frame.
#include "controls/hex_pattern.h"
#include "platform/file_open.h"
#include "platform/message_box.h"
#include "portsetup/capture_screen_fields.h"
#include "portsetup/capture_setup_component.h"
#include "platform/ui_text.h"

#include <cstdio>
#include <memory>

namespace portsetup {
namespace {

// Far more than a 64 x 64 picture takes; a larger file is not taken for one.
constexpr std::size_t kMaxPictureBytes = 4u << 20;

// Reads the file block by block and returns false if it cannot be opened, is too large or fails
// while being read. After a false return `bytes` may hold old or partial content, so the caller
// has to clear it. An empty file counts as read.
bool ReadPicture(const std::string& path, std::vector<uint8_t>& bytes) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(platform::open_file_to_read(path),
                                                             &std::fclose);
  if (!file) return false;
  bytes.clear();
  uint8_t block[4096];
  std::size_t got = 0;
  while ((got = std::fread(block, 1, sizeof block, file.get())) > 0) {
    // Tested before the block is added, so the vector never passes the limit; a file of exactly 4
    // MiB is still accepted.
    if (bytes.size() + got > kMaxPictureBytes) return false;
    bytes.insert(bytes.end(), block, block + got);
  }
  return !std::ferror(file.get());
}

std::string DirectionPicturePath(int portIndex) {
  return CaptureSetupAppFolder +
         (portIndex == 0 ? "/Image/Direction/AToBCap.bmp" : "/Image/Direction/BToACap.bmp");
}

// A picture that cannot be read is reported once for the frame, not at every showing.
void LoadDirectionPicture(CaptureSetupFrame& f) {
  PictureBox& picture = f.imgTrafficDirection;
  const std::string path = DirectionPicturePath(f.PortIndex());
  // A different path is a new picture, whose failure has not been reported yet.
  if (path != picture.FileName) picture.FailureShown = false;
  picture.FileName = path;
  if (ReadPicture(path, picture.Bytes)) {
    picture.FailureShown = false;
    return;
  }
  // A failed read can leave part of the file here.
  picture.Bytes.clear();
  if (picture.FailureShown) return;
  picture.FailureShown = true;
  platform::message_box(platform::fill_text(KorvexText::tr("Cannot open file \"%1\"."), {path}),
                        KorvexText::tr("Error"), platform::Buttons::Ok, platform::Icon::Error);
}

// Mode 0 shows the traffic direction, modes 1 to 3 hide it, and port B's buffer page does the
// reverse. A mode above 3 leaves everything as it was.
void ShowModeLayout(CaptureSetupFrame& f, uint8_t mode) {
  const bool port_b = f.PortIndex() == 1;
  if (mode == 0) {
    f.imgTrafficDirection.Visible = true;
    f.gbTrafficDirection.Visible = true;
    // In TAP mode one capture in port A's buffer holds both ports' traffic.
    if (port_b) f.tbsBuffer.TabVisible = false;
  } else if (mode >= 1 && mode <= 3) {
    f.imgTrafficDirection.Visible = false;
    f.gbTrafficDirection.Visible = false;
    if (port_b) f.tbsBuffer.TabVisible = true;
  }
}

void ShowTemplateBlock(CaptureSetupFrame& frame, int filter, const ScreenRecord& s) {
  const FilterControls f = frame.Filter(filter);
  // Filters count from 1, the field table from 0. The table holds pointers to record members, so
  // the same code serves both filters.
  const CaptureTemplateFields& t = kCaptureTemplateFields[filter - 1];
  // A button that becomes checked runs its template rules before the boxes take the record's
  // ticks.
  for (std::size_t k = 0; k < std::size(t.templates); ++k)
    f.rbTemplate[k]->SetChecked(s.*t.templates[k] != 0);
  f.rbAllUserDefined->SetChecked(s.*t.all_user_defined != 0);
  f.chkSIP->SetChecked(s.*t.select_sip != 0);
  f.chkDIP->SetChecked(s.*t.select_dip != 0);
  for (int i = 0; i < 4; ++i) f.VMIPedtSIP->SetIPField(i, (s.*t.sip)[i]);
  for (int i = 0; i < 4; ++i) f.VMIPedtDIP->SetIPField(i, (s.*t.dip)[i]);
  f.chkTCPSrcPort->SetChecked(s.*t.select_src_port != 0);
  f.chkTCPDstPort->SetChecked(s.*t.select_dst_port != 0);
  f.edtTCPSrcPort->Text = std::to_string(s.*t.src_port);
  f.edtTCPDstPort->Text = std::to_string(s.*t.dst_port);
  f.chkVLAN->SetChecked(s.*t.vlan != 0);
}

// Fills a filter's pattern rows and logic choice from the record. The patterns lie one after
// another in flat Content and Mask arrays, pattern k starting at RAVIK_UDF_POS[k]. The hex text
// covers the pattern's whole width, whatever its Length says.
void ShowUserDefinedRows(PatternGrid& grid, ItemList& logic, const Ravik_UDFFilter_T& patterns,
                         uint8_t enable, uint16_t logicIndex) {
  for (std::size_t k = 0; k < RAVIK_UDF_PATTERNS; ++k) {
    PatternRow& row = grid.Rows[k];
    row.Length = std::to_string(patterns.Length[k]);
    row.Offset = std::to_string(patterns.Offset[k]);
    row.Trigger =
        controls::PatternToHexText(patterns.Content + RAVIK_UDF_POS[k], RAVIK_UDF_WIDTH[k]);
    row.Mask = controls::PatternToHexText(patterns.Mask + RAVIK_UDF_POS[k], RAVIK_UDF_WIDTH[k]);
    // Bit k of `enable` ticks row k: 5 is binary 101 and ticks rows 0 and 2.
    row.Select = (enable >> k) & 1u;
  }
  logic.SetItemIndex(logicIndex);
}

void ShowStationPairs(WizardGrid& grid, const std::array<StationPairFields, 2>& fields,
                      const ScreenRecord& s) {
  for (std::size_t p = 0; p < fields.size(); ++p) {
    const uint8_t code = s.*fields[p].Direction;
    grid.Pairs[p].Station1 = s.*fields[p].Station1;
    // A code above DirectionBackward is shown as DirectionBoth, so an odd value in the record
    // cannot index outside the texts.
    grid.Pairs[p].Direction =
        kDirectionTexts[code <= DirectionBackward ? code : uint8_t{DirectionBoth}];
    grid.Pairs[p].Station2 = s.*fields[p].Station2;
  }
}

}  // namespace

// Returns 0 and changes nothing when the port has no frame, otherwise 1. The order of steps
// matters: rules run by a button or layer change come first, and the record's own values are
// written over their results.
int CaptureSetupComponent::SyncParameter(Ravik_StartRxCapture_T device,
                                         Ravik_StartRxCapture_GUI_T screen) {
  CaptureSetupFrame* frame = FrameOfPort(device.Port);
  if (!frame) return 0;
  CaptureSetupFrame& f = *frame;
  const ScreenRecord& s = screen;
  f.Mode = s.mode;
  ShowModeLayout(f, s.mode);
  f.rbCaptureAll.Caption = KorvexText::tr("All packets");

  // One radio group: of several set kinds the last set one stays checked.
  f.rbWizard.SetChecked(s.rbWizard != 0);
  f.rbCaptureAll.SetChecked(s.rbCaptureAll != 0);
  // With rbWizard and rbAdvanced both set in the record, this later call wins and rbAdvanced stays
  // checked.
  f.rbAdvanced.SetChecked(s.rbAdvanced != 0);
  f.rbCap_Size.SetChecked(s.rbCap_Size != 0);
  f.chkFilter1.SetChecked(s.chkFilter1 != 0);
  f.chkFilter2.SetChecked(s.chkFilter2 != 0);
  f.chkCap_CRC.SetChecked(s.chkCap_CRC != 0);
  f.chkCap_Align.SetChecked(s.chkCap_Align != 0);
  f.chkCap_Dribble.SetChecked(s.chkCap_Dribble != 0);
  f.chkCap_SerNum.SetChecked(s.chkCap_SerNum != 0);
  f.chkCap_DI.SetChecked(s.chkCap_DI != 0);
  f.rbCapSize_SmallLower.SetChecked(s.rbCapSize_SmallLower != 0);
  f.rbCapSize_BiggerUpper.SetChecked(s.rbCapSize_BiggerUpper != 0);
  f.rbCapSize_BtwLowerUpper.SetChecked(s.rbCapSize_BtwLowerUpper != 0);

  f.edtCapSize_Upper.Text = std::to_string(s.UpperCapuredPktSize);
  f.edtCapSize_Lower.Text = std::to_string(s.LowerCapuredPktSize);
  // All four click rules run, whichever button is checked, and they see the record's final choice
  // and size bounds. The filter blocks are written further down, so the record's values replace
  // whatever these rules put in those fields.
  f.rbWizardClick();
  f.rbCaptureAllClick();
  f.rbAdvancedClick();
  f.rbCap_SizeClick();
  f.edtFile.Text = s.FilePath;
  f.edtFilename.Text = s.FilePrefix;

  const Ravik_StartRxCapture_T& rows = s.UserDefinedFilters;
  ShowTemplateBlock(f, 1, s);
  ShowUserDefinedRows(f.AdvStringA, f.cbLogicCtrlA, rows.Filter1, rows.EnableFilter1UDF,
                      rows.Filter1UDFLogic);
  ShowTemplateBlock(f, 2, s);
  ShowUserDefinedRows(f.AdvStringB, f.cbLogicCtrlB, rows.Filter2, rows.EnableFilter2UDF,
                      rows.Filter2UDFLogic);

  // The layer is chosen and its change rule run before the pairs are written, so the record's
  // stations have the last word. Both grids are filled, whichever layer is chosen.
  f.cbWizard_Layer.SetItemIndex(s.Layer);
  f.cbWizard_LayerChange();
  ShowStationPairs(f.AdvStringGridWizard, kLayer2Pairs, s);
  ShowStationPairs(f.AdvStringGridWizardL3, kLayer3Pairs, s);

  LoadDirectionPicture(f);
  // Out-of-limit bounds must not stay on screen, where Apply would send them.
  f.edtCapSize_LowerExit();
  f.edtCapSize_UpperExit();
  return 1;
}

}  // namespace portsetup
