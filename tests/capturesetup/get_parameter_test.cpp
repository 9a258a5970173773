// GetParameter's refusals and what it leaves alone.
#include "controls/convert_error.h"
#include "core/settings/capture_filter_file.h"
#include "tests/capturesetup/capture_setup_fixture.h"

#include <cstring>
#include <functional>

namespace capturesetup_test {
namespace {

using portsetup::CaptureSetupFrame;

// Each refusal case starts from a frame known to convert, spoils one control through a callback
// and compares the error text and both records with copies taken before the call. The later tests
// look at what a successful call writes, and show that the screen record keeps typed choices while
// the device record gets only what the chosen kind uses. The last one covers ports and a null
// record, which are refused by return value instead of an exception.
struct BadText {
  const char* name;
  std::function<void(CaptureSetupFrame&)> spoil;
  const char* message;
};

class GetParameterTest : public CaptureSetupTest {};

// A frame that builds a full device record: Advanced, both filters, a template with address
// and port rows on filter 1 and typed rows on filter 2.
void FullFrame(CaptureSetupFrame& f) {
  f.rbAdvanced.SetChecked(true);
  f.chkFilter1.SetChecked(true);
  f.chkFilter2.SetChecked(true);
  // The template is checked before its options, because a template change would untick them again.
  f.rbTemplateA1.SetChecked(true);
  f.chkSIPA.SetChecked(true);
  f.chkTCPSrcPortA.SetChecked(true);
  f.VMIPedtSIPA.Fields = {"10", "1", "2", "3"};
  f.edtTCPSrcPortA.Text = "8080";
  f.rbAllUserDefinedB.SetChecked(true);
  // Two bytes at offset 12 are compared with 08 06, the ARP EtherType; the other four pairs only
  // fill the cell.
  f.AdvStringB.Rows[0] = {true, "2", "12", "08 06 00 00 00 00 ", "FF FF 00 00 00 00 "};
  f.edtFilename.Text = "chunks";
}

TEST_F(GetParameterTest, EachBadTextIsNamedAndLeavesBothRecordsAsTheyWere) {
  // Texts are converted even where the current choices do not use them. Filter 1 runs on a
  // template, yet its typed rows are checked; the port of an unticked box and the size bounds
  // under Advanced are checked as well. An empty octet shows up later, when the joined address
  // 10..2.3 is turned into hex.
  const std::vector<BadText> cases = {
      {"empty_offset_cell", [](CaptureSetupFrame& f) { f.AdvStringA.Rows[2].Offset = ""; },
       "'' is not a valid integer value"},
      {"empty_length_of_pattern_row",
       [](CaptureSetupFrame& f) { f.AdvStringB.Rows[0].Length = ""; },
       "'' is not a valid integer value"},
      {"pair_4G", [](CaptureSetupFrame& f) { f.AdvStringB.Rows[0].Trigger = "08 4G 00 00 00 00 "; },
       "'4G' is not a valid hex pair"},
      {"lone_digit", [](CaptureSetupFrame& f) { f.AdvStringA.Rows[3].Mask = "AB CD E"; },
       "'E' is not a valid hex pair"},
      {"port_70000", [](CaptureSetupFrame& f) { f.edtTCPSrcPortA.Text = "70000"; },
       "'70000' is not a valid port number"},
      {"port_70000_unticked", [](CaptureSetupFrame& f) { f.edtTCPDstPortB.Text = "70000"; },
       "'70000' is not a valid port number"},
      {"empty_port", [](CaptureSetupFrame& f) { f.edtTCPSrcPortA.Text = ""; },
       "'' is not a valid integer value"},
      {"empty_bound", [](CaptureSetupFrame& f) { f.edtCapSize_Upper.Text = ""; },
       "'' is not a valid integer value"},
      {"octet_box", [](CaptureSetupFrame& f) { f.VMIPedtDIPB.Fields[2] = "x"; },
       "'x' is not a valid integer value"},
      {"empty_octet_of_ticked_sip", [](CaptureSetupFrame& f) { f.VMIPedtSIPA.Fields[1] = ""; },
       "'10..2.3' is not a valid IP address"},
      {"empty_layer3_station",
       [](CaptureSetupFrame& f) {
         f.rbWizard.SetChecked(true);
         // Index 1 selects layer 3, so the empty station is read as an IP address and not as a MAC
         // cell.
         f.cbWizard_Layer.SetItemIndex(1);
         f.AdvStringGridWizardL3.Pairs = {{{"", "--->", "Any"}, {"Any", "", "Any"}}};
       },
       "'' is not a valid IP address"},
      {"empty_layer2_station",
       [](CaptureSetupFrame& f) {
         f.rbWizard.SetChecked(true);
         f.AdvStringGridWizard.Pairs = {{{"", "", ""}, {"00 11 22 33 44 55 ", "<---", ""}}};
       },
       "'' has fewer than 6 hex pairs"},
      {"prefix_dotdot", [](CaptureSetupFrame& f) { f.edtFilename.Text = "../x"; },
       "'../x' is not a valid file name prefix"},
      {"prefix_slash", [](CaptureSetupFrame& f) { f.edtFilename.Text = "a/b"; },
       "'a/b' is not a valid file name prefix"},
  };
  for (const BadText& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one component, so the baseline is loaded and the full frame set up again
    // before each spoiled control.
    Ravik_StartRxCapture_GUI_T start = BaselineScreen();
    Ravik_StartRxCapture_T device_start{};
    device_start.Port = 1;
    component.SyncParameter(device_start, start);
    FullFrame(frameA());
    {
      Ravik_StartRxCapture_T probe{};
      probe.Port = 1;
      Ravik_StartRxCapture_GUI_T probe_screen;
      // Converting into throwaway records first proves that the refusal below comes from the
      // spoiled control alone.
      ASSERT_EQ(component.GetParameter(&probe, &probe_screen), 1);  // the full frame converts
    }
    Ravik_StartRxCapture_T device;
    // The fill makes any write to the device record visible. Port is set afterwards because the
    // fill overwrites it and GetParameter needs a valid one.
    std::memset(&device, 0x5A, sizeof device);
    device.Port = 1;
    Ravik_StartRxCapture_GUI_T screen = start;
    screen.FilePath = "kept";
    // Both copies must be taken before the call. The screen record is compared through its file
    // text, the device record byte by byte.
    const Ravik_StartRxCapture_T device_before = device;
    const std::string screen_before = settings::rx_capture_config_text(screen);
    c.spoil(frameA());
    try {
      component.GetParameter(&device, &screen);
      ADD_FAILURE() << "accepted";
    } catch (const controls::EConvertError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    EXPECT_TRUE(SameBytes(device, device_before));
    EXPECT_TRUE(settings::rx_capture_config_text(screen) == screen_before);
  }
}

TEST_F(GetParameterTest, WritesNeitherModeNorPortsNorTheFileOnlyFields) {
  FullFrame(frameA());
  Ravik_StartRxCapture_GUI_T screen;
  // These values differ from what the frame would give, for instance an upper bound below the
  // lower one, so a field that was written would stand out.
  screen.mode = 3;
  screen.UserDefinedFilters.Port = 2;
  screen.UserDefinedFilters.UpperBound = 1;
  screen.UserDefinedFilters.LowerBound = 2;
  screen.UserDefinedFilters.CaptureCtrl = 0x400;
  const Ravik_StartRxCapture_T device = DeviceOfA(screen);
  EXPECT_EQ(device.Port, 1u);
  EXPECT_EQ(device.CaptureCtrl, 3u);
  EXPECT_EQ(screen.mode, 3);
  EXPECT_EQ(screen.UserDefinedFilters.Port, 2u);
  EXPECT_EQ(screen.UserDefinedFilters.UpperBound, 1);
  EXPECT_EQ(screen.UserDefinedFilters.LowerBound, 2);
  EXPECT_EQ(screen.UserDefinedFilters.CaptureCtrl, 0x400u);
  // The screen record holds the typed rows, the device record the rows the kind uses.
  EXPECT_EQ(screen.UserDefinedFilters.Filter2.Length[0], 2u);
  // One typed row is ticked, the first, which sets bit 0 and gives 0x01.
  EXPECT_EQ(screen.UserDefinedFilters.EnableFilter2UDF, 0x01);
  EXPECT_EQ(device.Filter2.Offset[0], 12u);
  EXPECT_EQ(screen.SIPA[0], 10);
  EXPECT_EQ(screen.SrcPortA, 8080);
  EXPECT_EQ(screen.FilePrefix, "chunks");
}

TEST_F(GetParameterTest, TheOtherKindsKeepTheirChoicesInTheScreenRecordOnly) {
  FullFrame(frameA());
  frameA().chkFilter2.SetChecked(false);
  Ravik_StartRxCapture_GUI_T screen;
  const Ravik_StartRxCapture_T device = DeviceOfA(screen);
  // Unticking filter 2 empties its part of the device record, while the screen record still holds
  // the typed row at offset 12 for the next time it is ticked.
  EXPECT_EQ(device.EnableFilter2UDF, 0);
  EXPECT_EQ(device.Filter2.Length[0], 0u);
  EXPECT_EQ(screen.rbAllUserDefinedB, 1);
  EXPECT_EQ(screen.UserDefinedFilters.Filter2.Offset[0], 12u);
}

TEST_F(GetParameterTest, DirectionCellsBecomeCodesAndAnEmptyCellIsBothWays) {
  frameA().AdvStringGridWizard.Pairs = {{{"", "--->", ""}, {"", "<---", ""}}};
  frameA().AdvStringGridWizardL3.Pairs = {{{"", "", ""}, {"", "<--->", ""}}};
  Ravik_StartRxCapture_GUI_T screen;
  // Preset to 0, the code for "--->", so that the 2 expected below must come from the empty cell.
  screen.DirectionL3_T1 = 0;
  DeviceOfA(screen);
  EXPECT_EQ(screen.Direction_T1, 0);
  EXPECT_EQ(screen.Direction_T2, 1);
  EXPECT_EQ(screen.DirectionL3_T1, 2);
  EXPECT_EQ(screen.DirectionL3_T2, 2);
}

TEST_F(GetParameterTest, APortOtherThanOneOrTwoChangesNothing) {
  // 257 has 1 as its low byte, so it would pass for port 1 if the value were narrowed to eight
  // bits before the check.
  for (uint32_t port : {0u, 3u, 257u, 0xFFFFFFFFu}) {
    Ravik_StartRxCapture_T device{};
    device.Port = port;
    Ravik_StartRxCapture_GUI_T screen;
    screen.FilePrefix = "mine";
    EXPECT_EQ(component.GetParameter(&device, &screen), 0) << port;
    EXPECT_EQ(device.CaptureCtrl, 0u);
    EXPECT_EQ(screen.FilePrefix, "mine");
  }
  Ravik_StartRxCapture_T device{};
  device.Port = 1;
  // Even with a valid port, a null screen record is answered with 0 and no exception.
  EXPECT_EQ(component.GetParameter(&device, nullptr), 0);
}

}  // namespace
}  // namespace capturesetup_test
