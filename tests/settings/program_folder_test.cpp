// The program folder as shipped: the factory set holds every file the program expects, each one
// readable by its own reader and in the exact form its writer gives.
#include "core/settings/capture_filter_file.h"
#include "core/settings/capture_option_file.h"
#include "core/settings/language_file.h"
#include "core/settings/media_type_file.h"
#include "core/settings/program_paths.h"
#include "core/settings/workspace_folders.h"
#include "core/settings/workspace_index.h"
#include "tests/support/temp_folder.h"
#include "tests/support/scripted_boxes.h"

#include <unistd.h>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

const fs::path kShipped = KORVEX_PROGRAM_FILES;
// Objects in one source file are initialised from top to bottom, so this has to stay below
// kShipped, which it reads.
const fs::path kFactory = settings::factory_config_dir(kShipped);

}  // namespace

TEST(ShippedProgramFolder, FactorySetHasEveryFileTheProgramReads) {
  for (const auto file : settings::kFactoryFiles)
    EXPECT_TRUE(fs::is_regular_file(settings::join_under(kFactory, file))) << file;
  // capture_option_file takes the workspace folder and not its Config folder, hence the step up to
  // the parent.
  EXPECT_TRUE(fs::is_regular_file(settings::capture_option_file(kFactory.parent_path())));
  EXPECT_TRUE(fs::is_regular_file(kFactory / "System/MeterRefresh.cfg"));
}

TEST(ShippedProgramFolder, CaptureFilterFilesAreWhatTheWriterWrites) {
  testsupport::ScriptedBoxes boxes;
  const fs::path ws = kFactory.parent_path();
  for (const int port : {1, 2}) {
    for (const auto which : {settings::FilterFile::Initial, settings::FilterFile::Working}) {
      const fs::path file = settings::capture_filter_file(ws, port, which);
      // A fresh record for each of the four files, so a value read from the last one can't satisfy
      // the checks for this one.
      Ravik_StartRxCapture_GUI_T r;
      ASSERT_EQ(settings::LoadRxCaptureConfig(file, &r).result, settings::LoadResult::Loaded)
          << file;
      // The reader leaves the mode alone, so the text written here carries a new record's own mode
      // and the shipped file has to match that too.
      EXPECT_EQ(settings::rx_capture_config_text(r), testsupport::ReadFile(file)) << file;
      EXPECT_EQ(r.rbCaptureAll, 1);
      EXPECT_EQ(r.UpperCapuredPktSize, 1518);
      EXPECT_EQ(r.LowerCapuredPktSize, 64);
      // The prefix tells the two ports' files apart: with the files swapped, the byte comparison
      // would still pass and this line would fail.
      EXPECT_EQ(r.FilePrefix, port == 1 ? "PortA" : "PortB");
    }
  }
  EXPECT_TRUE(boxes.shown().empty());
}

TEST(ShippedProgramFolder, SmallFilesAreWhatTheirWritersWrite) {
  const fs::path ws = kFactory.parent_path();
  for (const int port : {1, 2}) {
    // The port goes into the record but not into the text, so both ports' files hold the same
    // bytes.
    EXPECT_EQ(testsupport::ReadFile(settings::media_type_file(ws, port)),
              settings::media_type_config_text({uint8_t(port), 7, 0x0F, 0}));
  }
  // This text ends right after "## END"; a line break added there by an editor would fail the
  // comparison.
  EXPECT_EQ(testsupport::ReadFile(settings::capture_option_file(ws)),
            settings::capture_option_text(2));
  EXPECT_EQ(testsupport::ReadFile(settings::workspace_index_file(kShipped)),
            settings::workspace_index_text("user"));
  settings::LanguageConfig lang;
  // Read back instead of compared with writer output: SaveLanguageConfig puts FirstStart=0
  // whatever it is given, so it can't produce the shipped FirstStart=1.
  ASSERT_EQ(settings::ReadLanguageConfig(lang, settings::language_file(kShipped)).result,
            settings::LoadResult::Loaded);
  EXPECT_EQ(lang.FirstStart, 1);  // the launcher chooses the language on first start
  EXPECT_EQ(lang.LangID, 0);
}

// The build lays the folder out beside the programs, which is where the test binaries are too.
TEST(BuiltProgramFolder, LiesBesideThePrograms) {
  // The link names the running test binary, so the result doesn't depend on the folder the test is
  // started from.
  const fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
  EXPECT_TRUE(fs::is_regular_file(bin / "WorkSpace/default/Config/Filter/InitP1.flt"));
  EXPECT_TRUE(fs::is_regular_file(bin / "WorkSpace/workspace.ws"));
  // The shipped index names "user", so that workspace has to be there beside the default one.
  EXPECT_TRUE(fs::is_regular_file(bin / "WorkSpace/user/Config/MediaType/MediaP1.cfg"));
  EXPECT_TRUE(fs::is_directory(bin / "WorkSpace/user/Record/Filter"));
  EXPECT_TRUE(fs::is_regular_file(bin / "Language/lang.cfg"));
  EXPECT_TRUE(fs::is_regular_file(bin / "Image/Direction/AToBCap.bmp"));
  EXPECT_TRUE(fs::is_regular_file(bin / "Image/Direction/BToACap.bmp"));
}
