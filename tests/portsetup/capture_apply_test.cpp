// What the capture setup window's opener and Apply do with the port's records, files and flag,
// against the recording stand-in of the device library.

#include "core/program_state.h"
#include "core/settings/capture_filter_file.h"
#include "core/settings/program_paths.h"
#include "portsetup/port_apply.h"
#include "tests/support/temp_folder.h"
#include "tests/support/fake_korvexapi.h"
#include "tests/support/scripted_boxes.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

namespace fs = std::filesystem;
using settings::FilterFile;

// Works on a copy of the default workspace in a temporary folder, so the program's own files stay
// as they are. Ports are numbered from 1 while PortSettings and FilterResetPending are indexed
// from 0: port 2 is entry 1.
class CaptureSetupRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(fs::path(KORVEX_PROGRAM_FILES) / "WorkSpace" / "default", folder_.path() / "ws",
             fs::copy_options::recursive);
    WorkSpaceDir.set((folder_.path() / "ws").string());
    // Fresh records for both ports, with both flags set, so a test can see which flag an Apply
    // clears and which it leaves.
    for (int i = 0; i < 2; ++i) {
      PortSettings[i] = T_OPRavik_Template{};
      PortSettings[i].RxCapture.Port = static_cast<uint32_t>(i + 1);
      FilterResetPending[i] = 1;
    }
    CurrentMode = ModePg;
    fakedevice::Reset();
  }
  fs::path filterFile(int port, FilterFile which) const {
    return settings::capture_filter_file(WorkSpaceDir.get(), port, which);
  }
  // A record pair as a capture setup component would read it from its frame.
  static void ReadFromFrame(int port, Ravik_StartRxCapture_T& record,
                            Ravik_StartRxCapture_GUI_T& screen) {
    // Starts from the port's own records, which keeps the fields not set below, Port among them,
    // at valid values. The changed fields differ from the stored ones so that a later comparison
    // can tell whether the records were taken over.
    record = PortSettings[port - 1].RxCapture;
    screen = PortSettings[port - 1].RxCaptureGUI;
    record.UpperBound = 1000;
    record.LowerBound = 100;
    record.CaptureCtrl = 0x003;
    record.EnableFilter1UDF = 0x05;
    record.Filter1.Content[0] = 0xAB;
    record.Filter2UDFLogic = 7;
    screen.rbAdvanced = 1;
    screen.rbCaptureAll = 0;
    screen.UpperCapuredPktSize = 1000;
    screen.FilePrefix = "Mine";
  }
  testsupport::TempFolder folder_;
};

TEST_F(CaptureSetupRecords, ApplyWritesItsPortsFileClearsItsFlagAndConfiguresOnce) {
  // Port 1's file is read beforehand to show that applying port 2 leaves it untouched.
  const std::string other_file = testsupport::ReadFile(filterFile(1, FilterFile::Working));
  Ravik_StartRxCapture_T record{};
  Ravik_StartRxCapture_GUI_T screen;
  ReadFromFrame(2, record, screen);
  ASSERT_TRUE(portsetup::ApplyCaptureSetup(2, record, screen));

  // One call in all, with the values put in by ReadFromFrame: port 2, upper bound 1000, lower
  // bound 100, control word 3 and UDF enable 5.
  EXPECT_EQ(
      fakedevice::Calls(),
      (std::vector<std::string>{"Ravik_LC_SetRxCaptureConfiguration(2,1000,100,0x00000003,5,0)"}));
  const auto sent = fakedevice::Records();
  ASSERT_EQ(sent.size(), 1u);
  // The size is checked before memcmp, which would otherwise read past the end of a record that
  // was sent short.
  ASSERT_EQ(sent[0].bytes.size(), sizeof(Ravik_StartRxCapture_T));
  EXPECT_EQ(std::memcmp(sent[0].bytes.data(), &record, sizeof record), 0) << "all 228 bytes";
  EXPECT_EQ(std::memcmp(&PortSettings[1].RxCapture, &record, sizeof record), 0);
  EXPECT_EQ(PortSettings[1].RxCaptureGUI.FilePrefix, "Mine");
  EXPECT_EQ(FilterResetPending[1], 0);
  EXPECT_EQ(FilterResetPending[0], 1);
  EXPECT_EQ(testsupport::ReadFile(filterFile(1, FilterFile::Working)), other_file);
  EXPECT_EQ(testsupport::ReadFile(filterFile(2, FilterFile::Working)),
            settings::rx_capture_config_text(screen));
}

// The file is written before anything else takes effect. When that fails the user gets one box,
// and the device, the port's records and its flag stay as they were, so Apply can be tried again.
TEST_F(CaptureSetupRecords, AnUnwritableFileChangesNothing) {
  testsupport::ScriptedBoxes boxes;
  const fs::path file = filterFile(1, FilterFile::Working);
  fs::remove(file);
  fs::create_directory(file);  // the replace cannot happen
  // Copied before the Apply, to compare the port's records with afterwards.
  const T_OPRavik_Template before = PortSettings[0];
  Ravik_StartRxCapture_T record{};
  Ravik_StartRxCapture_GUI_T screen;
  ReadFromFrame(1, record, screen);
  EXPECT_FALSE(portsetup::ApplyCaptureSetup(1, record, screen));
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text, "File " + file.string() + " could not be written!");
  EXPECT_TRUE(fakedevice::Calls().empty());
  EXPECT_EQ(FilterResetPending[0], 1);
  EXPECT_EQ(std::memcmp(&PortSettings[0].RxCapture, &before.RxCapture, sizeof before.RxCapture), 0);
  EXPECT_EQ(PortSettings[0].RxCaptureGUI.FilePrefix, before.RxCaptureGUI.FilePrefix);
}

// The flag decides where the records come from. While it is set, opening copies the initial file
// over the working one and reads that; once it is clear, the working file is read as it stands.
// Opening never clears the flag itself.
TEST_F(CaptureSetupRecords, OpeningResetsTheWorkingFileWhileTheFlagIsSet) {
  Ravik_StartRxCapture_GUI_T changed;
  changed.FilePrefix = "Changed";
  changed.FilePath = "/elsewhere";
  // Makes the working file differ from the initial one, so that the reset can be seen.
  ASSERT_TRUE(settings::SaveRxCaptureConfig(filterFile(1, FilterFile::Working), changed));
  // The mode and the port number are both made to differ from what SetUp left, to show that the
  // refresh fills them in from CurrentMode and its port argument.
  CurrentMode = ModeNicA;
  PortSettings[0].RxCapture.Port = 0;
  std::vector<platform::BoxMessage> boxes;
  const auto keep = [&boxes](const platform::BoxMessage& box) { boxes.push_back(box); };
  portsetup::RefreshCaptureSetupRecords(1, keep);
  EXPECT_EQ(testsupport::ReadFile(filterFile(1, FilterFile::Working)),
            testsupport::ReadFile(filterFile(1, FilterFile::Initial)));
  EXPECT_NE(PortSettings[0].RxCaptureGUI.FilePrefix, "Changed");
  // On a reset the folder is the one derived from the workspace, not the /elsewhere saved above.
  EXPECT_EQ(PortSettings[0].RxCaptureGUI.FilePath,
            settings::record_filter_dir(WorkSpaceDir.get()).string());
  EXPECT_EQ(PortSettings[0].RxCaptureGUI.mode, ModeNicA);
  EXPECT_EQ(PortSettings[0].RxCapture.Port, 1u);
  EXPECT_EQ(FilterResetPending[0], 1) << "only Apply clears it";

  // Once applied, every opening reads the working file as it stands.
  FilterResetPending[0] = 0;
  // Saved again, because the reset above has overwritten the first copy.
  ASSERT_TRUE(settings::SaveRxCaptureConfig(filterFile(1, FilterFile::Working), changed));
  portsetup::RefreshCaptureSetupRecords(1, keep);
  EXPECT_EQ(PortSettings[0].RxCaptureGUI.FilePrefix, "Changed");
  EXPECT_EQ(PortSettings[0].RxCaptureGUI.FilePath, "/elsewhere");
  // Covers both openings, as they report into the same list.
  EXPECT_TRUE(boxes.empty());
}

}  // namespace
