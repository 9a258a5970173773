// The frame's own rules, run by its setters and handlers as the toolkit would run them.
#include "tests/capturesetup/capture_setup_fixture.h"

namespace capturesetup_test {
namespace {

using portsetup::CaptureSetupFrame;
using portsetup::RadioButton;

// The tests put the frame into a known state, trigger one rule and read the visible, enabled or
// text properties it changed. Radio buttons and check boxes run their rules from SetChecked, and
// only when the state really changes, so several tests first move to another choice. Combo box and
// edit rules need their handler called by hand. Message boxes and station list loads are observed
// through the fixture's recorder and counters.
class FrameRulesTest : public CaptureSetupTest {};

// The button is held as a member pointer, so the same table can both check a kind and count how
// many kinds are checked.
struct KindCase {
  const char* name;
  RadioButton CaptureSetupFrame::*kind;
  bool advanced, wizard, size;
};

TEST_F(FrameRulesTest, CaptureKindLayout) {
  const std::vector<KindCase> cases = {
      {"all", &CaptureSetupFrame::rbCaptureAll, false, false, false},
      {"wizard", &CaptureSetupFrame::rbWizard, false, true, false},
      {"advanced", &CaptureSetupFrame::rbAdvanced, true, false, false},
      {"size", &CaptureSetupFrame::rbCap_Size, false, false, true},
  };
  CaptureSetupFrame& f = frameA();
  // With filter 1 ticked and filter 2 not, the UDF tabs show that both the kind and the box must
  // agree before a tab appears.
  f.chkFilter1.SetChecked(true);
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    (f.*c.kind).SetChecked(true);
    EXPECT_EQ(f.gbAdvancedSetup.Visible, c.advanced);
    EXPECT_EQ(f.tbsWizard.TabVisible, c.wizard);
    EXPECT_EQ(f.gbCap_Size.Visible, c.size);
    EXPECT_EQ(f.tbsUDF1.TabVisible, c.advanced);  // ticked
    EXPECT_FALSE(f.tbsUDF2.TabVisible);           // not ticked
    EXPECT_EQ(f.PageControl1.ActivePage, &f.TabSheet1);
    int checked = 0;
    // Adds up the checked buttons; a sum of 1 proves that choosing a kind unchecked the previous
    // one.
    for (const KindCase& other : cases) checked += (f.*other.kind).Checked();
    EXPECT_EQ(checked, 1);
  }
  // A kind may end with none checked; unchecking runs no layout.
  f.rbCap_Size.SetChecked(false);
  EXPECT_TRUE(f.gbCap_Size.Visible);
}

TEST_F(FrameRulesTest, ErrorBoxesShowInPgModeOnly) {
  const std::vector<std::pair<uint8_t, bool>> modes = {
      {0, false}, {1, true}, {2, false}, {3, false}, {255, true}};
  for (const auto& [mode, shown] : modes) {
    SCOPED_TRACE(int(mode));
    CaptureSetupFrame& f = frameA();
    // Moves away from Advanced first, so that checking it below is a change and runs the layout
    // with the new Mode. Assigning Mode alone updates no box.
    f.rbCaptureAll.SetChecked(true);
    f.Mode = mode;
    f.rbAdvanced.SetChecked(true);
    for (const portsetup::CheckBox* box : {&f.chkCap_CRC, &f.chkCap_Align, &f.chkCap_Dribble})
      EXPECT_EQ(box->Visible, shown);
    EXPECT_FALSE(f.chkCap_SerNum.Visible);
    EXPECT_FALSE(f.chkCap_DI.Visible);
  }
}

TEST_F(FrameRulesTest, FilterBoxShowsItsTabAtOnce) {
  CaptureSetupFrame& f = frameA();
  f.rbAdvanced.SetChecked(true);
  f.chkFilter2.SetChecked(true);
  EXPECT_TRUE(f.tbsUDF2.TabVisible);
  f.chkFilter2.SetChecked(false);
  EXPECT_FALSE(f.tbsUDF2.TabVisible);
  f.chkFilter1.SetChecked(true);
  // The filter box is not unticked here; leaving Advanced is enough to hide its tab.
  f.rbCaptureAll.SetChecked(true);
  EXPECT_FALSE(f.tbsUDF1.TabVisible);
}

// Addresses apply to the IP based templates and ports to TCP and UDP alone. ARP has neither but
// still allows VLAN. Index 6 lies past the template buttons and selects rbAllUserDefined instead.
struct TemplateCase {
  int index;  // 0..5 template, 6 all user defined
  bool addresses, ports, userDefined;
};

TEST_F(FrameRulesTest, TemplateRules) {
  const std::vector<TemplateCase> cases = {
      {portsetup::TemplateTCP, true, true, false},
      {portsetup::TemplateUDP, true, true, false},
      {portsetup::TemplateIP, true, false, false},
      {portsetup::TemplateICMP, true, false, false},
      {portsetup::TemplateIGMP, true, false, false},
      {portsetup::TemplateARP, false, false, false},
      {6, false, false, true},
  };
  for (int filter : {1, 2}) {
    for (const TemplateCase& c : cases) {
      SCOPED_TRACE(testing::Message() << filter << " " << c.index);
      const portsetup::FilterControls t = frameA().Filter(filter);
      // All five boxes start ticked, so finding them unticked afterwards is the work of the
      // button.
      for (portsetup::CheckBox* box :
           {t.chkVLAN, t.chkSIP, t.chkDIP, t.chkTCPSrcPort, t.chkTCPDstPort})
        box->SetChecked(true);
      // Page and tab start out different from what a template must leave: the setup page is active
      // and its tab has the opposite visibility. For the user defined case the active page already
      // is the setup page and must stay so.
      t.Pages->ActivePage = t.tbsSetup;
      t.tbsSetup->TabVisible = !c.userDefined;
      RadioButton* button = c.index < 6 ? t.rbTemplate[std::size_t(c.index)] : t.rbAllUserDefined;
      button->SetChecked(true);
      for (const portsetup::CheckBox* box :
           {t.chkVLAN, t.chkSIP, t.chkDIP, t.chkTCPSrcPort, t.chkTCPDstPort})
        EXPECT_FALSE(box->Checked());
      EXPECT_EQ(t.chkVLAN->Enabled, !c.userDefined);
      EXPECT_EQ(t.chkSIP->Enabled, c.addresses);
      EXPECT_EQ(t.VMIPedtDIP->Enabled, c.addresses);
      EXPECT_EQ(t.chkTCPDstPort->Enabled, c.ports);
      EXPECT_EQ(t.edtTCPSrcPort->Enabled, c.ports);
      EXPECT_TRUE(t.tbsSetup->TabVisible == c.userDefined);
      // " All User Defined" shows its page's tab without switching to it.
      EXPECT_EQ(t.Pages->ActivePage, c.userDefined ? t.tbsSetup : t.tbsTemplate);
    }
  }
}

TEST_F(FrameRulesTest, ATemplateCheckedAgainRunsNothing) {
  CaptureSetupFrame& f = frameA();
  f.rbTemplateA1.SetChecked(true);
  // This tick acts as the marker: had the template rule run again, it would have cleared the box.
  f.chkSIPA.SetChecked(true);
  f.rbTemplateA1.SetChecked(true);
  EXPECT_TRUE(f.chkSIPA.Checked());
  f.rbTemplateB2.SetChecked(true);  // the other filter's group
  EXPECT_TRUE(f.rbTemplateA1.Checked());
  EXPECT_TRUE(f.chkSIPA.Checked());
}

// The mode selects the limits, leaveLower selects which exit handler runs, and focusBack is that
// handler's return value. It is true only where a number was pulled to a limit, not where defaults
// were filled in.
struct ExitCase {
  uint8_t mode;
  const char* lower;
  const char* upper;
  bool leaveLower;
  const char* wantLower;
  const char* wantUpper;
  bool focusBack;
};

TEST_F(FrameRulesTest, BoundLimitsWhenAnEditIsLeft) {
  // In mode 1 a lower bound of 40 becomes 48 and an upper bound of 3000 becomes 2032; mode 0
  // raises 40 to 64, and mode 2 cuts 3000 to 1536. An empty edit takes its default, 64 or 1518.
  // Crossed bounds such as 1000 and 900 put both defaults back.
  const std::vector<ExitCase> cases = {
      {1, "", "1518", true, "64", "1518", false},
      {1, "64", "", false, "64", "1518", false},
      {1, "40", "1518", true, "48", "1518", true},
      {1, "64", "3000", false, "64", "2032", true},
      {0, "40", "1518", true, "64", "1518", true},
      {2, "64", "3000", false, "64", "1536", true},
      {3, "1000", "900", true, "64", "1518", false},
      {1, "1000", "900", false, "64", "1518", false},
      {0, "100", "1500", true, "100", "1500", false},
      // Only the edit being left is held to the limits.
      {0, "10", "1500", false, "10", "1500", false},
  };
  for (const ExitCase& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.mode) << " " << c.lower << " " << c.upper);
    CaptureSetupFrame& f = frameA();
    f.Mode = c.mode;
    f.edtCapSize_Lower.Text = c.lower;
    f.edtCapSize_Upper.Text = c.upper;
    const bool focus = c.leaveLower ? f.edtCapSize_LowerExit() : f.edtCapSize_UpperExit();
    EXPECT_EQ(f.edtCapSize_Lower.Text, c.wantLower);
    EXPECT_EQ(f.edtCapSize_Upper.Text, c.wantUpper);
    EXPECT_EQ(focus, c.focusBack);
  }
  // Checked once after the loop, so it covers every case: corrections are made without a message
  // box.
  EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(FrameRulesTest, APastedBoundThatIsNoNumberIsReported) {
  CaptureSetupFrame& f = frameA();
  f.edtCapSize_Upper.Text = "12a";
  // The lower edit is left while the upper one holds the bad text, so leaving either edit converts
  // both. The bad text stays for the user to correct.
  EXPECT_FALSE(f.edtCapSize_LowerExit());
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text, "'12a' is not a valid integer value");
  EXPECT_EQ(f.edtCapSize_Upper.Text, "12a");
}

TEST_F(FrameRulesTest, LayerChangeKeepsTheWizardCellsAndRefillsTheList) {
  CaptureSetupFrame& f = frameA();
  f.AdvStringGridWizard.Pairs[0].Station1 = "Any";
  // Cell takes the column first, then the row. This leftover in row 5 must vanish when the list is
  // reset for the other layer.
  f.AdvStringGridMAC.SetCell(1, 5, "stale");
  f.cbWizard_Layer.SetItemIndex(1);
  EXPECT_EQ(ip_loads, 0);  // setting the index alone runs nothing, as in the toolkit
  f.cbWizard_LayerChange();
  EXPECT_EQ(ip_loads, 1);
  EXPECT_EQ(f.AdvStringGridMAC.Cell(1, 5), "");
  EXPECT_EQ(f.AdvStringGridMAC.ColWidths[1], 100);
  EXPECT_EQ(f.AdvStringGridWizard.Pairs[0].Station1, "Any");
  EXPECT_TRUE(f.AdvStringGridWizardL3.Visible);
  f.cbWizard_Layer.SetItemIndex(0);
  f.cbWizard_LayerChange();
  EXPECT_EQ(mac_loads, 1);
  EXPECT_EQ(f.AdvStringGridMAC.Cell(3, 0), "Hit Count");
  EXPECT_EQ(f.AdvStringGridMAC.ColWidths[1], 130);
  EXPECT_TRUE(f.AdvStringGridWizard.Visible);
  EXPECT_FALSE(f.AdvStringGridWizardL3.Visible);
}

}  // namespace
}  // namespace capturesetup_test
