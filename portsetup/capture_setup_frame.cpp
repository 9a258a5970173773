/*
 * Wires the capture setup controls together and keeps the rules for what is visible, enabled or
 * corrected. The constructor groups the radio buttons and attaches handlers, so checking a button
 * through its setter at once applies the layout of that capture kind or filter template. Filter
 * gives the shared code pointers to either filter's controls. Mode decides the limits of the size
 * bounds and whether the error boxes show, and it is read when a handler runs, not watched for
 * changes.
 */
#include "portsetup/capture_setup_frame.h"

#include "controls/convert_error.h"
#include "platform/ui_text.h"

#include <string_view>

namespace portsetup {
namespace {

// Modes whose traffic reaches the adapter directly: TAP, NIC A, NIC B.
bool AdapterMode(uint8_t mode) { return mode == 0 || mode == 2 || mode == 3; }

struct BoundLimits {
  int32_t minimum;
  int32_t maximum;
};
BoundLimits BoundLimitsFor(uint8_t mode) {
  // Both limits are themselves allowed. An upper bound of 2000 is cut to 1536 in mode 0 but stands
  // in mode 1.
  return AdapterMode(mode) ? BoundLimits{64, 1536} : BoundLimits{48, 2032};
}

// Both defaults lie inside either mode's limits, so falling back to them needs no further
// clamping.
constexpr const char* kDefaultLowerBound = "64";
constexpr const char* kDefaultUpperBound = "1518";

// Which pages and groups of the capture kinds are reachable.
struct KindLayout {
  bool advanced, wizard, size;
};

void ApplyKindLayout(CaptureSetupFrame& f, KindLayout kind) {
  f.gbAdvancedSetup.Visible = kind.advanced;
  f.tbsWizard.TabVisible = kind.wizard;
  // A filter's tab needs both the advanced kind and its tick, so leaving the advanced kind hides
  // the tab while the tick is kept for the next time.
  f.tbsUDF1.TabVisible = kind.advanced && f.chkFilter1.Checked();
  f.tbsUDF2.TabVisible = kind.advanced && f.chkFilter2.Checked();
  f.gbCap_Size.Visible = kind.size;
}

}  // namespace

CaptureSetupFrame::CaptureSetupFrame(int portIndex, StationListLoaders loaders)
    : port_index_(portIndex), loaders_(std::move(loaders)) {
  PageControl1.ActivePage = &TabSheet1;
  PageControl2.ActivePage = &tbsTemplate1;
  PageControl3.ActivePage = &tbsTemplate2;
  chkCap_SerNum.Visible = false;
  chkCap_DI.Visible = false;
  AdvStringGridWizardL3.Visible = false;

  // The handlers hold this, so the frame must stay at its address for as long as its controls are
  // used. The kinds and the size choices are separate groups; in one group, choosing a size would
  // uncheck the capture kind.
  RadioButton::Group({&rbCaptureAll, &rbWizard, &rbAdvanced, &rbCap_Size});
  rbCaptureAll.OnClick = [this] { rbCaptureAllClick(); };
  rbWizard.OnClick = [this] { rbWizardClick(); };
  rbAdvanced.OnClick = [this] { rbAdvancedClick(); };
  rbCap_Size.OnClick = [this] { rbCap_SizeClick(); };
  chkFilter1.OnClick = [this] { chkFilter1Click(); };
  chkFilter2.OnClick = [this] { chkFilter2Click(); };
  RadioButton::Group({&rbCapSize_SmallLower, &rbCapSize_BiggerUpper, &rbCapSize_BtwLowerUpper});

  for (int filter = 1; filter <= 2; ++filter) {
    const FilterControls f = Filter(filter);
    // The user-defined button shares the group with the six templates, so a filter has at most one
    // of the seven checked.
    RadioButton::Group({f.rbTemplate[0], f.rbTemplate[1], f.rbTemplate[2], f.rbTemplate[3],
                        f.rbTemplate[4], f.rbTemplate[5], f.rbAllUserDefined});
    // The handlers copy the filter number and the button pointer because f lasts for one pass of
    // the loop; the buttons themselves are members of the frame.
    for (RadioButton* button : f.rbTemplate)
      button->OnClick = [this, filter, button] { TemplateClick(filter, *button); };
    f.rbAllUserDefined->OnClick = [this, filter, button = f.rbAllUserDefined] {
      TemplateClick(filter, *button);
    };
  }
}

// The pointers lead into this frame and are valid while it lives. The lists are matched to the
// fields of FilterControls by position, so a change of field order there must be repeated in both.
// Any number other than 1 gives filter 2's controls.
FilterControls CaptureSetupFrame::Filter(int filter) {
  if (filter == 1)
    return {
        {&rbTemplateA1, &rbTemplateA2, &rbTemplateA3, &rbTemplateA4, &rbTemplateA5, &rbTemplateA6},
        &rbAllUserDefinedA,
        &chkSIPA,
        &chkDIPA,
        &VMIPedtSIPA,
        &VMIPedtDIPA,
        &chkTCPSrcPortA,
        &chkTCPDstPortA,
        &edtTCPSrcPortA,
        &edtTCPDstPortA,
        &chkVLANA,
        &PageControl2,
        &tbsTemplate1,
        &tbsUDF1Setup,
        &AdvStringA,
        &cbLogicCtrlA,
        &AdvStringA1,
        &cbLogicCtrlA1};
  return {
      {&rbTemplateB1, &rbTemplateB2, &rbTemplateB3, &rbTemplateB4, &rbTemplateB5, &rbTemplateB6},
      &rbAllUserDefinedB,
      &chkSIPB,
      &chkDIPB,
      &VMIPedtSIPB,
      &VMIPedtDIPB,
      &chkTCPSrcPortB,
      &chkTCPDstPortB,
      &edtTCPSrcPortB,
      &edtTCPDstPortB,
      &chkVLANB,
      &PageControl3,
      &tbsTemplate2,
      &tbsUDF2Setup,
      &AdvStringB,
      &cbLogicCtrlB,
      &AdvStringB1,
      &cbLogicCtrlB1};
}

void CaptureSetupFrame::rbCaptureAllClick() {
  if (rbCaptureAll.Checked()) ApplyKindLayout(*this, {false, false, false});
}

void CaptureSetupFrame::rbWizardClick() {
  if (rbWizard.Checked()) ApplyKindLayout(*this, {false, true, false});
}

// Mode has to be set before this runs: the error boxes are shown or hidden here, and a later
// change of Mode has no effect on them until the handler runs again.
void CaptureSetupFrame::rbAdvancedClick() {
  if (!rbAdvanced.Checked()) return;
  ApplyKindLayout(*this, {true, false, false});
  // The tester reports these errors only in PG mode.
  const bool errors = !AdapterMode(Mode);
  chkCap_CRC.Visible = errors;
  chkCap_Align.Visible = errors;
  chkCap_Dribble.Visible = errors;
}

void CaptureSetupFrame::rbCap_SizeClick() {
  if (rbCap_Size.Checked()) ApplyKindLayout(*this, {false, false, true});
}

void CaptureSetupFrame::chkFilter1Click() { tbsUDF1.TabVisible = chkFilter1.Checked(); }
void CaptureSetupFrame::chkFilter2Click() { tbsUDF2.TabVisible = chkFilter2.Checked(); }

// The button is recognised by its address, so chosen must be one of this filter's own buttons. ARP
// leaves the address and port controls disabled, TCP and UDP enable both, the other templates
// enable addresses alone, and the user-defined choice disables these and the VLAN box.
void CaptureSetupFrame::TemplateClick(int filter, const RadioButton& chosen) {
  const FilterControls f = Filter(filter);
  // Unticks whatever the previous template had selected. Code that restores a stored setup must
  // therefore check the template button first and tick these boxes afterwards.
  for (CheckBox* box : {f.chkVLAN, f.chkSIP, f.chkDIP, f.chkTCPSrcPort, f.chkTCPDstPort})
    box->SetChecked(false);
  const bool user_defined = &chosen == f.rbAllUserDefined;
  bool addresses = false;
  bool ports = false;
  if (user_defined) {
    f.tbsSetup->TabVisible = true;
  } else {
    // Moves to the template page before hiding the setup tab, so the active page is not one the
    // user can no longer reach.
    f.Pages->ActivePage = f.tbsTemplate;
    f.tbsSetup->TabVisible = false;
    const bool arp = &chosen == f.rbTemplate[TemplateARP];
    const bool transport =
        &chosen == f.rbTemplate[TemplateTCP] || &chosen == f.rbTemplate[TemplateUDP];
    addresses = !arp;
    ports = transport;
  }
  f.chkVLAN->Enabled = !user_defined;
  for (CheckBox* box : {f.chkSIP, f.chkDIP}) box->Enabled = addresses;
  for (IpEditor* editor : {f.VMIPedtSIP, f.VMIPedtDIP}) editor->Enabled = addresses;
  for (CheckBox* box : {f.chkTCPSrcPort, f.chkTCPDstPort}) box->Enabled = ports;
  for (Edit* edit : {f.edtTCPSrcPort, f.edtTCPDstPort}) edit->Enabled = ports;
}

bool CaptureSetupFrame::edtCapSize_LowerExit() { return BoundExit(edtCapSize_Lower); }
bool CaptureSetupFrame::edtCapSize_UpperExit() { return BoundExit(edtCapSize_Upper); }

// Returns true only when the value just left was clamped, so a caller can tell the user about it.
// Lower "40" in mode 1 becomes "48" and gives true.
bool CaptureSetupFrame::BoundExit(Edit& left) {
  const bool lower = &left == &edtCapSize_Lower;
  // An emptied edit takes its default and skips the comparison with the other bound.
  if (left.Text.empty()) {
    left.Text = lower ? kDefaultLowerBound : kDefaultUpperBound;
    return false;
  }
  const BoundLimits limits = BoundLimitsFor(Mode);
  try {
    bool corrected = false;
    if (controls::decimal_int_or_throw(left.Text) < limits.minimum) {
      left.Text = std::to_string(limits.minimum);
      corrected = true;
    }
    if (controls::decimal_int_or_throw(left.Text) > limits.maximum) {
      left.Text = std::to_string(limits.maximum);
      corrected = true;
    }
    // Crossed bounds reset both edits, not just the one left: lower 1000 with upper 500 becomes 64
    // and 1518, and this alone does not make the result true.
    if (controls::decimal_int_or_throw(edtCapSize_Lower.Text) >
        controls::decimal_int_or_throw(edtCapSize_Upper.Text)) {
      edtCapSize_Lower.Text = kDefaultLowerBound;
      edtCapSize_Upper.Text = kDefaultUpperBound;
    }
    return corrected;
  } catch (const controls::EConvertError& error) {
    // A text that does not convert stays in its edit. If the failing text is the other bound's, a
    // clamp already made to this edit stands although false is returned.
    controls::report_convert_error(error);
    return false;
  }
}

void CaptureSetupFrame::cbWizard_LayerChange() {
  const bool layer3 = cbWizard_Layer.ItemIndex() != 0;
  StationListGrid& list = AdvStringGridMAC;
  if (layer3) {
    // Reset must come before the headings: it clears the cells and sets the column count, and
    // SetCell drops writes beyond that count.
    list.Reset(3);
    list.SetCell(0, 0, KorvexText::tr("No."));
    list.SetCell(1, 0, KorvexText::tr("IP Address"));
    list.SetCell(2, 0, KorvexText::tr("Hit Count"));
    list.ColWidths = {45, 100, 85, 0};
    // A loader may be left unset; calling an empty std::function would throw, so the list then
    // shows its headings alone.
    if (loaders_.LoadIpStationList) loaders_.LoadIpStationList(list);
  } else {
    list.Reset(4);
    list.SetCell(0, 0, KorvexText::tr("No."));
    list.SetCell(1, 0, KorvexText::tr("MAC Address"));
    list.SetCell(2, 0, KorvexText::tr("Vender ID"));
    list.SetCell(3, 0, KorvexText::tr("Hit Count"));
    list.ColWidths = {45, 130, 85, 85};
    if (loaders_.LoadMacStationList) loaders_.LoadMacStationList(list);
  }
  // Only visibility changes. Both wizard grids keep their stations, so switching the layer back
  // brings the earlier entries into view again.
  AdvStringGridWizardL3.Visible = layer3;
  AdvStringGridWizard.Visible = !layer3;
}

}  // namespace portsetup
