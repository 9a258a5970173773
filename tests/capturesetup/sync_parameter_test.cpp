// The screen record put on the frame, and back again.
#include "core/settings/capture_filter_file.h"
#include "tests/capturesetup/capture_setup_fixture.h"

namespace capturesetup_test {
namespace {

using portsetup::CaptureSetupFrame;

// Pushes a screen record through SyncParameter into a frame's controls and checks what they show;
// the last test also reads the record back from the frame. A test usually starts from
// BaselineScreen, changes the fields it is about, calls Sync and looks at frameA or frameB.
// Frames, recorded message boxes and load counters come from the base fixture and carry over from
// one Sync to the next within a test. Several tests rely on that, so the order of their syncs
// matters.
class SyncParameterTest : public CaptureSetupTest {
 protected:
  // Only Port is set in the device record: 1 reaches frameA and 2 reaches frameB. A result of 1
  // means the record was applied. A failed ASSERT leaves this helper only, not the test that
  // called it.
  void Sync(uint32_t port, const Ravik_StartRxCapture_GUI_T& screen) {
    Ravik_StartRxCapture_T device{};
    device.Port = port;
    ASSERT_EQ(component.SyncParameter(device, screen), 1);
  }
};

TEST_F(SyncParameterTest, EnableBitsTickTheirRows) {
  Ravik_StartRxCapture_GUI_T s = BaselineScreen();
  // Bit k ticks Rows[k]: 0x05 is binary 000101, so the first and third rows are ticked.
  s.UserDefinedFilters.EnableFilter1UDF = 0x05;
  Sync(1, s);
  const std::array<bool, 6> want{true, false, true, false, false, false};
  for (std::size_t r = 0; r < 6; ++r) EXPECT_EQ(frameA().AdvStringA.Rows[r].Select, want[r]) << r;
}

TEST_F(SyncParameterTest, ValueBytesShowAsPairs) {
  Ravik_StartRxCapture_GUI_T s = BaselineScreen();
  // The patterns lie one after another in a flat byte array, and RAVIK_UDF_POS[k] is where pattern
  // k starts. Four bytes written at position 2 fill the whole third row.
  const uint8_t bytes[] = {0x0A, 0x0B, 0x0C, 0x0D};
  std::copy(std::begin(bytes), std::end(bytes),
            s.UserDefinedFilters.Filter1.Content + RAVIK_UDF_POS[2]);
  // Start of the second pattern plus 5 is the last of its six bytes, so only the final pair of
  // that row reads FF.
  s.UserDefinedFilters.Filter2.Mask[RAVIK_UDF_POS[1] + 5] = 0xFF;
  s.UserDefinedFilters.Filter2.Offset[5] = 2047;
  Sync(1, s);
  EXPECT_EQ(frameA().AdvStringA.Rows[2].Trigger, "0A 0B 0C 0D ");
  // The first row still shows six zero pairs, so the bytes written for the third row did not spill
  // into it.
  EXPECT_EQ(frameA().AdvStringA.Rows[0].Trigger, "00 00 00 00 00 00 ");
  EXPECT_EQ(frameA().AdvStringB.Rows[1].Mask, "00 00 00 00 00 FF ");
  EXPECT_EQ(frameA().AdvStringB.Rows[5].Offset, "2047");
}

TEST_F(SyncParameterTest, DirectionCodesShowTheirTexts) {
  Ravik_StartRxCapture_GUI_T s = BaselineScreen();
  s.Direction_T1 = 1;
  // Code 0 shows "--->", 1 shows "<---" and 2 shows "<--->". The out-of-range 7 also falls to
  // "<--->" rather than to an empty text.
  s.Direction_T2 = 7;
  s.DirectionL3_T1 = 0;
  s.DirectionL3_T2 = 2;
  // T1 and T2 fields go to Pairs[0] and Pairs[1]. The L3 fields have a grid of their own, so both
  // layers are filled whichever one is shown.
  s.Station1_T2 = "Any";
  s.Station2L3_T1 = "10.0.0.1";
  Sync(1, s);
  EXPECT_EQ(frameA().AdvStringGridWizard.Pairs[0].Direction, "<---");
  EXPECT_EQ(frameA().AdvStringGridWizard.Pairs[1].Direction, "<--->");
  EXPECT_EQ(frameA().AdvStringGridWizard.Pairs[1].Station1, "Any");
  EXPECT_EQ(frameA().AdvStringGridWizardL3.Pairs[0].Direction, "--->");
  EXPECT_EQ(frameA().AdvStringGridWizardL3.Pairs[0].Station2, "10.0.0.1");
  EXPECT_EQ(frameA().AdvStringGridWizardL3.Pairs[1].Direction, "<--->");
}

TEST_F(SyncParameterTest, PortsShowUnsigned) {
  Ravik_StartRxCapture_GUI_T s = BaselineScreen();
  // Both ports lie above 32767, the largest signed 16-bit value; read as signed they would show as
  // -25536 and -1.
  s.SrcPortA = 40000;
  s.DstPortB = 65535;
  Sync(1, s);
  EXPECT_EQ(frameA().edtTCPSrcPortA.Text, "40000");
  EXPECT_EQ(frameA().edtTCPDstPortB.Text, "65535");
}

TEST_F(SyncParameterTest, OfSeveralKindsTheLastSetStaysChecked) {
  Ravik_StartRxCapture_GUI_T s = BaselineScreen();
  // Two kinds are set at once, but the buttons exclude each other, so the one applied later wins.
  // Its setup box is visible, and within it only the tab of the ticked filter 2.
  s.rbCaptureAll = 1;
  s.rbAdvanced = 1;
  s.chkFilter2 = 1;
  Sync(1, s);
  EXPECT_TRUE(frameA().rbAdvanced.Checked());
  EXPECT_FALSE(frameA().rbCaptureAll.Checked());
  EXPECT_TRUE(frameA().gbAdvancedSetup.Visible);
  EXPECT_FALSE(frameA().tbsUDF1.TabVisible);
  EXPECT_TRUE(frameA().tbsUDF2.TabVisible);
  EXPECT_EQ(frameA().rbCaptureAll.Caption, "All packets");

  Sync(1, BaselineScreen());  // no kind at all
  // A record without a kind must also uncheck the button left checked by the sync before it.
  for (const portsetup::RadioButton* kind :
       {&frameA().rbCaptureAll, &frameA().rbWizard, &frameA().rbAdvanced, &frameA().rbCap_Size})
    EXPECT_FALSE(kind->Checked());
}

// Lower and upper are the bounds in the record; the two texts are what the edits show after
// correction.
struct BoundCase {
  uint8_t mode;
  uint16_t lower, upper;
  const char* shownLower;
  const char* shownUpper;
};

TEST_F(SyncParameterTest, BoundsAreCorrectedForTheMode) {
  // Mode 0 raises 48 to 64, while modes 1 and 255 accept 48. An upper bound of 3000 is cut to 1536
  // in mode 2 but to 2032 in mode 1. A lower bound above the upper, as 1000 and 900, or a pair of
  // zeros, gives way to 64 and 1518.
  const std::vector<BoundCase> cases = {
      {0, 48, 1518, "64", "1518"}, {1, 48, 1518, "48", "1518"}, {255, 48, 1518, "48", "1518"},
      {2, 40, 3000, "64", "1536"}, {1, 40, 3000, "48", "2032"}, {3, 1000, 900, "64", "1518"},
      {1, 0, 0, "64", "1518"},     {0, 64, 1536, "64", "1536"},
  };
  for (const BoundCase& c : cases) {
    // The cast matters: a uint8_t would be streamed as a character, not as a number.
    SCOPED_TRACE(testing::Message() << int(c.mode) << " " << c.lower << " " << c.upper);
    Ravik_StartRxCapture_GUI_T s = BaselineScreen();
    s.mode = c.mode;
    s.LowerCapuredPktSize = c.lower;
    s.UpperCapuredPktSize = c.upper;
    Sync(1, s);
    EXPECT_EQ(frameA().edtCapSize_Lower.Text, c.shownLower);
    EXPECT_EQ(frameA().edtCapSize_Upper.Text, c.shownUpper);
    // The frame keeps the mode exactly as given, even 255, although the bounds have been
    // corrected.
    EXPECT_EQ(frameA().Mode, c.mode);
  }
}

// One flag covers the traffic direction box together with its image; the other is the buffer tab
// of port B, since port A's tab stays visible in all of these modes.
struct ModeCase {
  uint8_t mode;
  bool pictureShown;
  bool bufferOfB;
};

TEST_F(SyncParameterTest, ModeDecidesPictureAndBufferTab) {
  const std::vector<ModeCase> cases = {
      {0, true, false}, {1, false, true}, {2, false, true}, {3, false, true}};
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(int(c.mode));
    Ravik_StartRxCapture_GUI_T s = BaselineScreen();
    s.mode = c.mode;
    Sync(1, s);
    Sync(2, s);
    for (CaptureSetupFrame* f : {&frameA(), &frameB()}) {
      EXPECT_EQ(f->gbTrafficDirection.Visible, c.pictureShown);
      EXPECT_EQ(f->imgTrafficDirection.Visible, c.pictureShown);
    }
    EXPECT_TRUE(frameA().tbsBuffer.TabVisible);
    EXPECT_EQ(frameB().tbsBuffer.TabVisible, c.bufferOfB);
  }
  // A mode not yet set changes none of them.
  Ravik_StartRxCapture_GUI_T s = BaselineScreen();
  // The loop ended with mode 3, which hid the picture and showed port B's buffer tab. Both must
  // stay so, which makes the order of the cases above part of this check.
  s.mode = 255;
  Sync(2, s);
  EXPECT_FALSE(frameB().gbTrafficDirection.Visible);
  EXPECT_TRUE(frameB().tbsBuffer.TabVisible);
}

TEST_F(SyncParameterTest, EachPortLoadsItsOwnPicture) {
  EXPECT_EQ(frameA().imgTrafficDirection.FileName, ProgramFiles() + "/Image/Direction/AToBCap.bmp");
  EXPECT_EQ(frameB().imgTrafficDirection.FileName, ProgramFiles() + "/Image/Direction/BToACap.bmp");
  for (CaptureSetupFrame* f : {&frameA(), &frameB()}) {
    // The size is asserted before the first two bytes are indexed. A bitmap file starts with the
    // letters BM, so this shows that real picture data was loaded and not just a file name stored.
    ASSERT_GT(f->imgTrafficDirection.Bytes.size(), 2u);
    EXPECT_EQ(f->imgTrafficDirection.Bytes[0], 'B');
    EXPECT_EQ(f->imgTrafficDirection.Bytes[1], 'M');
  }
  EXPECT_NE(frameA().imgTrafficDirection.Bytes, frameB().imgTrafficDirection.Bytes);
  EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(SyncParameterTest, AMissingPictureIsReportedOnceAndTheBoundsAreStillCorrected) {
  // Sets up port A's frame anew (index 0 is port 1) with a program folder that has no pictures.
  CaptureSetupFrame& f = *component.Initial(0, "/nonexistent/korvex", "", nullptr);
  Ravik_StartRxCapture_GUI_T s = BaselineScreen();
  s.mode = 0;
  s.LowerCapuredPktSize = 10;
  s.UpperCapuredPktSize = 5000;
  Sync(1, s);
  // The second sync meets the same missing file but must not add another message.
  Sync(1, s);
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text,
            "Cannot open file \"/nonexistent/korvex/Image/Direction/AToBCap.bmp\".");
  EXPECT_TRUE(f.imgTrafficDirection.Bytes.empty());
  // The failed load does not cut the sync short: in mode 0 the bounds 10 and 5000 still become 64
  // and 1536.
  EXPECT_EQ(f.edtCapSize_Lower.Text, "64");
  EXPECT_EQ(f.edtCapSize_Upper.Text, "1536");
}

TEST_F(SyncParameterTest, IndexesThatNameNoItemShowTheFirst) {
  Ravik_StartRxCapture_GUI_T s = BaselineScreen();
  // Index 9 is past the end of the logic list and falls back to 0, while 8 is still an item and
  // stays. The layer list has only 0 and 1, so 2 shows the first layer and its grid.
  s.UserDefinedFilters.Filter1UDFLogic = 9;
  s.UserDefinedFilters.Filter2UDFLogic = 8;
  s.Layer = 2;
  Sync(1, s);
  EXPECT_EQ(frameA().cbLogicCtrlA.ItemIndex(), 0);
  EXPECT_EQ(frameA().cbLogicCtrlB.ItemIndex(), 8);
  EXPECT_EQ(frameA().cbWizard_Layer.ItemIndex(), 0);
  EXPECT_TRUE(frameA().AdvStringGridWizard.Visible);
  EXPECT_FALSE(frameA().AdvStringGridWizardL3.Visible);
}

TEST_F(SyncParameterTest, LayerThreeShowsItsGridAndTheIpStations) {
  Ravik_StartRxCapture_GUI_T s = BaselineScreen();
  s.Layer = 1;
  // A layer 2 station in a record that shows layer 3: it must still reach the hidden grid, or it
  // would be lost when the layer is switched.
  s.Station1_T1 = "00 11 22 33 44 55 ";
  Sync(1, s);
  EXPECT_EQ(ip_loads, 1);
  EXPECT_EQ(mac_loads, 0);
  EXPECT_TRUE(frameA().AdvStringGridWizardL3.Visible);
  EXPECT_FALSE(frameA().AdvStringGridWizard.Visible);
  EXPECT_EQ(frameA().AdvStringGridWizard.Pairs[0].Station1, "00 11 22 33 44 55 ");
  // A reference, so the checks after the second sync see the list as rebuilt for the other layer.
  const portsetup::StationListGrid& list = frameA().AdvStringGridMAC;
  EXPECT_EQ(list.ColCount(), 3);
  EXPECT_EQ(list.Cell(1, 0), "IP Address");
  EXPECT_EQ(list.Cell(2, 0), "Hit Count");

  // Going back to layer 2 loads the MAC stations and restores the fourth column.
  s.Layer = 0;
  Sync(1, s);
  EXPECT_EQ(mac_loads, 1);
  EXPECT_EQ(list.ColCount(), 4);
  EXPECT_EQ(list.Cell(2, 0), "Vender ID");
}

// The template's own rules run only when its button becomes checked.
TEST_F(SyncParameterTest, ATemplateSetAgainKeepsItsEnableStatesAndTakesTheTicks) {
  Ravik_StartRxCapture_GUI_T s = BaselineScreen();
  s.rbTemplateA2 = 1;  // ARP: only VLAN enabled
  Sync(1, s);
  EXPECT_FALSE(frameA().chkSIPA.Enabled);
  frameA().chkSIPA.Enabled = true;  // as if something else had enabled it
  s.SelectDIPA = 1;
  s.VLANA = 1;
  // The same template is still checked, so its rules do not run again and the box enabled by hand
  // stays enabled. The ticks are taken from the record all the same.
  Sync(1, s);
  EXPECT_TRUE(frameA().chkSIPA.Enabled);
  EXPECT_TRUE(frameA().chkDIPA.Checked());
  EXPECT_TRUE(frameA().chkVLANA.Checked());

  s.rbTemplateA2 = 0;
  s.rbTemplateA1 = 1;  // TCP becomes checked: its rules untick, then the record ticks
  s.SelectSrcPortA = 1;
  Sync(1, s);
  EXPECT_TRUE(frameA().chkTCPSrcPortA.Enabled);
  EXPECT_TRUE(frameA().chkTCPSrcPortA.Checked());
  // The record still has SelectDIPA set from before, so this tick returns after the TCP rules have
  // removed it.
  EXPECT_TRUE(frameA().chkDIPA.Checked());
}

TEST_F(SyncParameterTest, APortWithoutAFrameOrOutOfRangeChangesNothing) {
  portsetup::CaptureSetupComponent other;
  Ravik_StartRxCapture_GUI_T s = BaselineScreen();
  s.FilePath = "/elsewhere";
  // Ports count from 1, so 0 and 3 lie just outside the range. 257 would turn into port 1 if it
  // were cut to eight bits, and would then wrongly reach frame A.
  for (uint32_t port : {0u, 3u, 257u}) {
    Ravik_StartRxCapture_T device{};
    device.Port = port;
    EXPECT_EQ(component.SyncParameter(device, s), 0) << port;
    EXPECT_EQ(other.SyncParameter(device, s), 0) << port;
  }
  EXPECT_EQ(frameA().edtFile.Text, "");
  {
    // The inner block ends this component's life and port B's frame with it. The frame had been
    // set up by another component than the one asked below, so frames are found by port across
    // components.
    portsetup::CaptureSetupComponent shortLived;
    shortLived.Initial(1, ProgramFiles(), "", nullptr);
  }
  Ravik_StartRxCapture_T device{};
  device.Port = 2;
  EXPECT_EQ(component.SyncParameter(device, s), 0);  // port B's frame went with its component
  Ravik_StartRxCapture_GUI_T screen;
  EXPECT_EQ(component.GetParameter(&device, &screen), 0);
}

// A record the frame can show comes back whole: every field the file keeps, the file's own
// capture-mode word and mode untouched.
TEST_F(SyncParameterTest, AConsistentRecordComesBackFieldForField) {
  Ravik_StartRxCapture_GUI_T s = BaselineScreen();
  // Mode 1 is needed for the upper bound of 2000 to survive: it allows up to 2032, while mode 0
  // would cut it to 1536 and the record would not come back whole.
  s.mode = 1;
  s.rbAdvanced = 1;
  s.chkFilter1 = s.chkFilter2 = s.chkCap_CRC = s.chkCap_DI = 1;
  s.rbCapSize_BiggerUpper = 1;
  s.UpperCapuredPktSize = 2000;
  s.LowerCapuredPktSize = 100;
  s.FilePath = "/captures/site 1";
  s.FilePrefix = "link-7";
  s.rbTemplateA1 = 1;
  s.SelectSIPA = s.SelectDstPortA = s.VLANA = 1;
  const uint8_t sip[] = {192, 168, 1, 10}, dip[] = {10, 0, 0, 255};
  std::copy(std::begin(sip), std::end(sip), s.SIPA);
  std::copy(std::begin(dip), std::end(dip), s.DIPB);
  s.SrcPortA = 65535;
  s.DstPortA = 80;
  s.rbAllUserDefinedB = 1;
  s.SelectDIPB = 1;  // a tick of a disabled box is kept as well
  s.Layer = 1;
  s.Station1_T1 = "00 11 22 33 44 55 ";
  s.Direction_T1 = 1;
  s.Station2_T1 = "Any";
  s.Direction_T2 = 2;
  s.Station1L3_T2 = "10.0.0.1";
  s.DirectionL3_T2 = 0;
  s.Station2L3_T2 = "Any";
  Ravik_StartRxCapture_T& rows = s.UserDefinedFilters;
  // Values differ from place to place, so a swapped row or shifted byte shows up in the
  // comparison. Offsets run 7, 107, 207 and so on; the content bytes wrap at 256 through the cast.
  for (std::size_t k = 0; k < RAVIK_UDF_PATTERNS; ++k) {
    rows.Filter1.Length[k] = uint32_t(k);
    rows.Filter2.Offset[k] = uint32_t(100 * k + 7);
  }
  for (std::size_t i = 0; i < RAVIK_UDF_BYTES; ++i) {
    rows.Filter1.Content[i] = uint8_t(i * 9);
    rows.Filter2.Mask[i] = uint8_t(255 - i);
  }
  // 0x2A is binary 101010 and ticks every second row, starting with the second; 0x3F ticks all
  // six.
  rows.EnableFilter1UDF = 0x2A;
  rows.EnableFilter2UDF = 0x3F;
  rows.Filter1UDFLogic = 6;
  rows.Filter2UDFLogic = 8;
  rows.CaptureCtrl = 0xDEAD;
  rows.Port = 9;
  rows.UpperBound = 77;

  Sync(1, s);
  Ravik_StartRxCapture_GUI_T back;
  // These values are put in before the read. Mode 200 differs from the record's 1, so it would not
  // survive if the read wrote a mode. The other three match the record above, because the byte
  // comparison covers the whole structure and they have to come through unchanged.
  back.mode = 200;
  back.UserDefinedFilters.CaptureCtrl = 0xDEAD;
  back.UserDefinedFilters.Port = 9;
  back.UserDefinedFilters.UpperBound = 77;
  const Ravik_StartRxCapture_T device = DeviceOfA(back);
  EXPECT_EQ(back.mode, 200);
  EXPECT_EQ(device.Port, 1u);
  // Mode is levelled only after it has been checked, so that the two configuration texts can be
  // equal.
  back.mode = s.mode;
  EXPECT_TRUE(SameBytes(back.UserDefinedFilters, s.UserDefinedFilters));
  EXPECT_EQ(settings::rx_capture_config_text(back), settings::rx_capture_config_text(s));
}

}  // namespace
}  // namespace capturesetup_test
