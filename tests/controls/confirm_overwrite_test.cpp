// The overwrite question: asked for whatever stands at the name, a link that leads nowhere too,
// and only OK lets the caller write.
#include "controls/confirm_overwrite.h"
#include "tests/support/temp_folder.h"
#include "tests/support/scripted_boxes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

// Each case gets its own folder and its own box script, so no file or unused answer carries over
// to the next one.
TEST(ConfirmOverwrite, AsksForWhatStandsThereAndTakesOnlyOk) {
  struct Case {
    const char* what;
    void (*make)(const testsupport::TempFolder& folder, const fs::path& file);
    std::optional<platform::Answer> answer;  // none: no box may be shown
    bool go_on;
  };
  const auto nothing = [](const testsupport::TempFolder&, const fs::path&) {};
  const auto file = [](const testsupport::TempFolder& folder, const fs::path&) {
    folder.write("a.xlsx", "x");
  };
  const auto dangling = [](const testsupport::TempFolder& folder, const fs::path& at) {
    // The target is never created. A plain fs::exists follows the link and reports false, so
    // asking here requires a look at the link itself.
    fs::create_symlink(folder.path() / "gone.xlsx", at);
  };
  const Case cases[] = {
      {"nothing there", nothing, std::nullopt, true},
      {"a file, OK", file, platform::Answer::Ok, true},
      {"a file, Cancel", file, platform::Answer::Cancel, false},
      {"a link to nothing, Cancel", dangling, platform::Answer::Cancel, false},
      {"a link to nothing, OK", dangling, platform::Answer::Ok, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const testsupport::TempFolder folder;
    const fs::path at = folder.path() / "a.xlsx";
    // The entry must stand before ConfirmOverwrite runs, as must the scripted answer.
    c.make(folder, at);
    testsupport::ScriptedBoxes boxes;
    if (c.answer) boxes.answer(*c.answer);
    EXPECT_EQ(controls::ConfirmOverwrite(at), c.go_on);
    if (!c.answer) {
      // With nothing at the name the caller may go on at once, and a box shown here would be an
      // error.
      EXPECT_TRUE(boxes.shown().empty());
      continue;
    }
    // An assertion that ends the test, because the lines below index the first box.
    ASSERT_EQ(boxes.shown().size(), 1u);
    // The full path is quoted, not just the file name.
    EXPECT_EQ(boxes.shown()[0].text, "File " + at.string() + " already exists\nOk to overwrite ?");
    EXPECT_EQ(boxes.shown()[0].title, "Confirm");
    EXPECT_EQ(boxes.shown()[0].buttons, platform::Buttons::OkCancel);
    EXPECT_EQ(boxes.shown()[0].icon, platform::Icon::Question);
  }
}

}  // namespace
