#pragma once
// One port's capture setup frame without widgets: every control the capture setup component
// reads or writes, under the frame's own names, and the frame's rules between them.
//
// For the view: show each member and give the user's changes back through the members'
// setters (CheckBox::SetChecked, RadioButton::SetChecked), which run the frame's rules as the
// toolkit runs click handlers; edit texts and grid cells are written directly. Choosing a
// wizard layer is SetItemIndex on cbWizard_Layer followed by cbWizard_LayerChange(); leaving a
// bound edit is edtCapSize_LowerExit() / edtCapSize_UpperExit(). After any of these, read the
// whole frame back: a rule may change controls other than the one touched.

#include "portsetup/capture_setup_controls.h"
#include "platform/ui_text.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace portsetup {

// Fill the station list after a layer change (its cells are empty, its columns set).
struct StationListLoaders {
  std::function<void(StationListGrid&)> LoadMacStationList;
  std::function<void(StationListGrid&)> LoadIpStationList;
};

// The controls of one filter's template and user-defined rows, and of its page.
struct FilterControls {
  std::array<RadioButton*, 6> rbTemplate;  // " TCP", " ARP", " ICMP", " IGMP", " IP", " UDP"
  RadioButton* rbAllUserDefined;
  CheckBox* chkSIP;
  CheckBox* chkDIP;
  IpEditor* VMIPedtSIP;
  IpEditor* VMIPedtDIP;
  CheckBox* chkTCPSrcPort;
  CheckBox* chkTCPDstPort;
  Edit* edtTCPSrcPort;
  Edit* edtTCPDstPort;
  CheckBox* chkVLAN;
  PageControl* Pages;  // PageControl2 / PageControl3
  TabSheet* tbsTemplate;
  TabSheet* tbsSetup;
  PatternGrid* AdvString;  // the user-defined rows the user sees
  ItemList* cbLogicCtrl;
  PatternGrid* AdvString1;  // the working rows packed for the device
  ItemList* cbLogicCtrl1;
};

// Template radio buttons by their place in the record (rbTemplateA1 ... rbTemplateA6).
enum TemplateIndex {
  TemplateTCP = 0,
  TemplateARP,
  TemplateICMP,
  TemplateIGMP,
  TemplateIP,
  TemplateUDP
};

class CaptureSetupFrame {
 public:
  // portIndex 0 for port A, 1 for port B.
  CaptureSetupFrame(int portIndex, StationListLoaders loaders);
  CaptureSetupFrame(const CaptureSetupFrame&) = delete;
  CaptureSetupFrame& operator=(const CaptureSetupFrame&) = delete;

  int PortIndex() const { return port_index_; }
  // filter 1 or 2.
  FilterControls Filter(int filter);

  // The application mode the last SyncParameter gave the frame (0 before the first).
  uint8_t Mode = 0;

  // Page "General".
  PageControl PageControl1;
  TabSheet TabSheet1, tbsUDF1, tbsUDF2, tbsWizard, tbsBuffer;
  RadioButton rbCaptureAll{KorvexText::tr("All packets ")}, rbWizard{KorvexText::tr("Wizard")},
      rbAdvanced{KorvexText::tr("Advanced")}, rbCap_Size{KorvexText::tr("Capture by size")};
  Panel gbAdvancedSetup{false};
  CheckBox chkFilter1, chkFilter2, chkCap_CRC, chkCap_Align, chkCap_Dribble;
  CheckBox chkCap_SerNum, chkCap_DI;  // never shown; carry the record's flags through
  Panel gbCap_Size;
  RadioButton rbCapSize_SmallLower{KorvexText::tr("Size less than lower bound")},
      rbCapSize_BiggerUpper{KorvexText::tr("Size larger than upper bound")},
      rbCapSize_BtwLowerUpper{KorvexText::tr("Size between lower bound and upper bound ")};
  Edit edtCapSize_Lower{"64"}, edtCapSize_Upper{"1514"};
  Panel gbTrafficDirection;
  PictureBox imgTrafficDirection;

  // Page "Buffer".
  Edit edtFile, edtFilename;

  // Page "Filter 1".
  PageControl PageControl2;
  TabSheet tbsTemplate1, tbsUDF1Setup;
  RadioButton rbTemplateA1{" TCP"}, rbTemplateA2{" ARP"}, rbTemplateA3{" ICMP"},
      rbTemplateA4{" IGMP"}, rbTemplateA5{" IP"}, rbTemplateA6{" UDP"},
      rbAllUserDefinedA{KorvexText::tr(" All User Defined")};
  CheckBox chkSIPA, chkDIPA;
  IpEditor VMIPedtSIPA, VMIPedtDIPA;
  CheckBox chkTCPSrcPortA, chkTCPDstPortA;
  Edit edtTCPSrcPortA{"0"}, edtTCPDstPortA{"0"};
  CheckBox chkVLANA;
  PatternGrid AdvStringA, AdvStringA1;
  ItemList cbLogicCtrlA{9}, cbLogicCtrlA1{9};

  // Page "Filter 2".
  PageControl PageControl3;
  TabSheet tbsTemplate2, tbsUDF2Setup;
  RadioButton rbTemplateB1{" TCP"}, rbTemplateB2{" ARP"}, rbTemplateB3{" ICMP"},
      rbTemplateB4{" IGMP"}, rbTemplateB5{" IP"}, rbTemplateB6{" UDP"},
      rbAllUserDefinedB{KorvexText::tr(" All User Defined")};
  CheckBox chkSIPB, chkDIPB;
  IpEditor VMIPedtSIPB, VMIPedtDIPB;
  CheckBox chkTCPSrcPortB, chkTCPDstPortB;
  Edit edtTCPSrcPortB{"0"}, edtTCPDstPortB{"0"};
  CheckBox chkVLANB;
  PatternGrid AdvStringB, AdvStringB1;
  ItemList cbLogicCtrlB{9}, cbLogicCtrlB1{9};

  // Page "Wizard" and the station list.
  ItemList cbWizard_Layer{2};
  WizardGrid AdvStringGridWizard, AdvStringGridWizardL3;
  StationListGrid AdvStringGridMAC;

  // Capture kind layout; each acts only while its own button is checked.
  void rbCaptureAllClick();
  void rbWizardClick();
  void rbAdvancedClick();
  void rbCap_SizeClick();
  // A filter's page tab is shown exactly while its box is ticked.
  void chkFilter1Click();
  void chkFilter2Click();
  // The template rules of a filter's radio button that has just become checked.
  void TemplateClick(int filter, const RadioButton& chosen);
  // Bound limits when an edit is left. True when the edit's own value was corrected: the view
  // then puts the focus back into it if it can take the focus.
  bool edtCapSize_LowerExit();
  bool edtCapSize_UpperExit();
  // Shows the wizard grid of the chosen layer and refills the station list for it.
  void cbWizard_LayerChange();

 private:
  bool BoundExit(Edit& left);

  int port_index_;
  StationListLoaders loaders_;
};

}  // namespace portsetup
