/*
 * Holds at most one frame per port and reads its controls into the port's device and screen
 * records. Initial makes a frame and publishes it in a table shared by all components, where
 * GetParameter finds it by port number. GetParameter has the working filter rows rebuilt for the
 * chosen capture kind and packed into the device record, then reads the controls as the user left
 * them into the screen record. Both steps work on copies, which replace the caller's records after
 * the last conversion has succeeded.
 */
#include "portsetup/capture_setup_component.h"

#include "controls/convert_error.h"
#include "core/capture_chunk_files.h"
#include "platform/ui_text.h"
#include "portsetup/capture_filter_rows.h"
#include "portsetup/capture_patterns.h"
#include "portsetup/capture_screen_fields.h"
#include "portsetup/capture_wizard_rows.h"

namespace portsetup {

// These pointers own nothing: a frame belongs to the component whose Initial made it, and that
// component clears the entry when it replaces the frame or is destroyed.
std::array<CaptureSetupFrame*, 2> CaptureSetupFrames{};
std::string CaptureSetupAppFolder;
std::string CaptureSetupWorkspaceFolder;
controls::TVMRavik_AddressBook* CaptureSetupAddressBook = nullptr;

namespace {

// Keeps the low 16 bits without a range check: "70000" gives 70000 - 65536 = 4464.
uint16_t Low16(const std::string& decimal) {
  return static_cast<uint16_t>(controls::decimal_int_or_throw(decimal));
}

// Any text other than the two one-way arrows, an empty cell included, counts as both directions.
uint8_t DirectionCodeOf(const std::string& text) {
  if (text == kDirectionTexts[DirectionForward]) return DirectionForward;
  if (text == kDirectionTexts[DirectionBackward]) return DirectionBackward;
  return DirectionBoth;
}

// The device record's capture-mode bits.
enum CaptureModeBit : uint32_t {
  // Single bits, so choices combine by OR: both filters with CRC errors give 1 + 2 + 16 = 19.
  CaptureFilter1 = 1,
  CaptureFilter2 = 2,
  CaptureSerialNumberError = 4,
  CaptureDiChecksumError = 8,
  CaptureCrcError = 16,
  CaptureDribbleError = 32,
  CaptureAlignmentError = 64,
  CaptureAboveUpperBound = 128,
  CaptureBelowLowerBound = 256,
  CaptureBetweenBounds = 512,
  CaptureAllFrames = 1024,
};

// Capture-mode bits of the chosen kind, with the working rows that kind uses.
uint32_t BuildCaptureKind(CaptureSetupFrame& f) {
  if (f.rbWizard.Checked()) {
    if (f.cbWizard_Layer.ItemIndex() != 0)
      BuildLayer3WizardFilters(f);
    else
      BuildLayer2WizardFilters(f);
    // The wizard turns on both filters whatever chkFilter1 and chkFilter2 say; those boxes count
    // in the advanced kind.
    return CaptureFilter1 | CaptureFilter2;
  }
  if (f.rbAdvanced.Checked()) {
    for (int filter = 1; filter <= 2; ++filter) {
      const CheckBox& use = filter == 1 ? f.chkFilter1 : f.chkFilter2;
      // A filter that is not used keeps the zero rows ResetPatternGrid gave it, and its template
      // texts are not converted at this step.
      if (!use.Checked()) continue;
      if (f.Filter(filter).rbAllUserDefined->Checked())
        CopyUserDefinedRows(f, filter);
      else
        ApplyTemplateFilter(f, filter);
    }
    const std::pair<const CheckBox&, CaptureModeBit> bits[] = {
        {f.chkFilter1, CaptureFilter1},
        {f.chkFilter2, CaptureFilter2},
        {f.chkCap_SerNum, CaptureSerialNumberError},
        {f.chkCap_DI, CaptureDiChecksumError},
        {f.chkCap_CRC, CaptureCrcError},
        {f.chkCap_Dribble, CaptureDribbleError},
        {f.chkCap_Align, CaptureAlignmentError}};
    // Stays 0 when no box is ticked; filter 2 with alignment errors gives 2 + 64 = 66.
    uint32_t ctrl = 0;
    for (const auto& [box, bit] : bits)
      if (box.Checked()) ctrl |= bit;
    return ctrl;
  }
  if (f.rbCap_Size.Checked()) {
    // The three size buttons form one radio group, so at most one bit is set, and none if no
    // button is checked.
    uint32_t ctrl = 0;
    if (f.rbCapSize_BiggerUpper.Checked()) ctrl |= CaptureAboveUpperBound;
    if (f.rbCapSize_SmallLower.Checked()) ctrl |= CaptureBelowLowerBound;
    if (f.rbCapSize_BtwLowerUpper.Checked()) ctrl |= CaptureBetweenBounds;
    return ctrl;
  }
  // Reached for rbCaptureAll and also when none of the four kind buttons is checked.
  return CaptureAllFrames;
}

void BuildDeviceRecord(CaptureSetupFrame& f, Ravik_StartRxCapture_T& device) {
  // The reset must come first because the template and wizard builders need not fill every row,
  // and leftovers of an earlier call would otherwise be packed. It also covers the kinds that use
  // no rows at all.
  ResetPatternGrid(f, 1);
  ResetPatternGrid(f, 2);
  // Besides returning the mode bits, this fills the working rows that PackCapturePatterns reads
  // below, so it cannot move after it.
  device.CaptureCtrl = BuildCaptureKind(f);
  // Both bounds are converted for every capture kind, so a bound text that is no number makes the
  // call fail even when all frames are captured.
  device.UpperBound = Low16(f.edtCapSize_Upper.Text);
  device.LowerBound = Low16(f.edtCapSize_Lower.Text);
  PackCapturePatterns(f, device);
}

// The table of member pointers lets one body serve both filters: entry filter - 1 names the record
// fields that match the controls of Filter(filter). Octet and port texts are converted even when
// their boxes are unticked, so a bad text there throws as well.
void ReadTemplateBlock(CaptureSetupFrame& frame, int filter, ScreenRecord& s) {
  const FilterControls f = frame.Filter(filter);
  const CaptureTemplateFields& t = kCaptureTemplateFields[filter - 1];
  for (std::size_t k = 0; k < std::size(t.templates); ++k)
    s.*t.templates[k] = f.rbTemplate[k]->Checked();
  s.*t.all_user_defined = f.rbAllUserDefined->Checked();
  s.*t.select_sip = f.chkSIP->Checked();
  s.*t.select_dip = f.chkDIP->Checked();
  for (int i = 0; i < 4; ++i) (s.*t.sip)[i] = f.VMIPedtSIP->GetIPField(i);
  for (int i = 0; i < 4; ++i) (s.*t.dip)[i] = f.VMIPedtDIP->GetIPField(i);
  s.*t.select_src_port = f.chkTCPSrcPort->Checked();
  s.*t.select_dst_port = f.chkTCPDstPort->Checked();
  s.*t.src_port = PortFromText(f.edtTCPSrcPort->Text);
  s.*t.dst_port = PortFromText(f.edtTCPDstPort->Text);
  s.*t.vlan = f.chkVLAN->Checked();
}

// Station texts are copied unchecked, as typed; just the direction is turned into a code.
void ReadStationPairs(const WizardGrid& grid, const std::array<StationPairFields, 2>& fields,
                      ScreenRecord& s) {
  for (std::size_t p = 0; p < fields.size(); ++p) {
    s.*fields[p].Station1 = grid.Pairs[p].Station1;
    s.*fields[p].Direction = DirectionCodeOf(grid.Pairs[p].Direction);
    s.*fields[p].Station2 = grid.Pairs[p].Station2;
  }
}

void ReadScreenRecord(CaptureSetupFrame& f, ScreenRecord& s) {
  s.rbCaptureAll = f.rbCaptureAll.Checked();
  s.rbWizard = f.rbWizard.Checked();
  s.rbAdvanced = f.rbAdvanced.Checked();
  s.rbCap_Size = f.rbCap_Size.Checked();
  s.chkFilter1 = f.chkFilter1.Checked();
  s.chkFilter2 = f.chkFilter2.Checked();
  s.chkCap_CRC = f.chkCap_CRC.Checked();
  s.chkCap_Align = f.chkCap_Align.Checked();
  s.chkCap_Dribble = f.chkCap_Dribble.Checked();
  s.chkCap_SerNum = f.chkCap_SerNum.Checked();
  s.chkCap_DI = f.chkCap_DI.Checked();
  s.rbCapSize_SmallLower = f.rbCapSize_SmallLower.Checked();
  s.rbCapSize_BiggerUpper = f.rbCapSize_BiggerUpper.Checked();
  s.rbCapSize_BtwLowerUpper = f.rbCapSize_BtwLowerUpper.Checked();
  s.UpperCapuredPktSize = Low16(f.edtCapSize_Upper.Text);
  s.LowerCapuredPktSize = Low16(f.edtCapSize_Lower.Text);
  s.FilePath = f.edtFile.Text;
  // The chunk files are named from the prefix: it must keep them inside the capture folder.
  if (!IsPlainChunkPrefix(f.edtFilename.Text))
    throw controls::EConvertError(
        KORVEX_TEXT_NOOP("KorvexText", "'%1' is not a valid file name prefix"),
        {f.edtFilename.Text});
  s.FilePrefix = f.edtFilename.Text;
  ReadTemplateBlock(f, 1, s);
  ReadTemplateBlock(f, 2, s);
  s.Layer = static_cast<uint8_t>(f.cbWizard_Layer.ItemIndex());
  ReadStationPairs(f.AdvStringGridWizard, kLayer2Pairs, s);
  ReadStationPairs(f.AdvStringGridWizardL3, kLayer3Pairs, s);
  // Packed from the user's own grids, not from the working rows that BuildDeviceRecord overwrites,
  // so the user-defined rows are kept while a template or another kind is chosen. They must
  // therefore convert in those cases too.
  Ravik_StartRxCapture_T& rows = s.UserDefinedFilters;
  PackPatternRows(f.AdvStringA, f.cbLogicCtrlA, rows.Filter1, rows.EnableFilter1UDF,
                  rows.Filter1UDFLogic);
  PackPatternRows(f.AdvStringB, f.cbLogicCtrlB, rows.Filter2, rows.EnableFilter2UDF,
                  rows.Filter2UDFLogic);
}

}  // namespace

CaptureSetupFrame* FrameOfPort(uint32_t port) {
  // Port counts from 1 and the table from 0, so port 2 reads entry 1. Port 0 has to be refused
  // here, since 0 - 1 wraps in unsigned arithmetic.
  if (port != 1 && port != 2) return nullptr;
  return CaptureSetupFrames[port - 1];
}

CaptureSetupComponent::CaptureSetupComponent(StationListLoaders loaders)
    : loaders_(std::move(loaders)) {}

CaptureSetupComponent::~CaptureSetupComponent() {
  // Another component may have published its own frame for the port since, so an entry is cleared
  // only while it still points at this component's frame.
  for (std::size_t i = 0; i < frames_.size(); ++i)
    if (frames_[i] && CaptureSetupFrames[i] == frames_[i].get()) CaptureSetupFrames[i] = nullptr;
}

CaptureSetupFrame* CaptureSetupComponent::Initial(uint8_t portIndex, const std::string& appFolder,
                                                  const std::string& workspaceFolder,
                                                  controls::TVMRavik_AddressBook* addressBook) {
  if (portIndex > 1) return nullptr;
  // Made before anything is changed: if construction throws, the old frame and its table entry
  // stay in place.
  auto frame = std::make_unique<CaptureSetupFrame>(portIndex, loaders_);
  // Withdraws the old frame from the table before the assignment below destroys it.
  if (frames_[portIndex] && CaptureSetupFrames[portIndex] == frames_[portIndex].get())
    CaptureSetupFrames[portIndex] = nullptr;
  frames_[portIndex] = std::move(frame);
  CaptureSetupFrames[portIndex] = frames_[portIndex].get();
  CaptureSetupAppFolder = appFolder;
  CaptureSetupWorkspaceFolder = workspaceFolder;
  CaptureSetupAddressBook = addressBook;
  return frames_[portIndex].get();
}

int CaptureSetupComponent::GetParameter(Ravik_StartRxCapture_T* device,
                                        Ravik_StartRxCapture_GUI_T* screen) {
  if (!device || !screen) return 0;
  CaptureSetupFrame* frame = FrameOfPort(device->Port);
  if (!frame) return 0;
  // Built into copies: a text that does not convert leaves the caller's records whole.
  Ravik_StartRxCapture_T built_device = *device;
  Ravik_StartRxCapture_GUI_T built_screen = *screen;
  // The device step changes the frame's working rows, and they stay changed if a later text fails;
  // only the caller's records are protected by the copies.
  BuildDeviceRecord(*frame, built_device);
  ReadScreenRecord(*frame, built_screen);
  *device = built_device;
  *screen = std::move(built_screen);
  return 1;
}

}  // namespace portsetup
