/*
 * Checks the media type, capture option and language files: the exact bytes their writers give and
 * how their readers treat odd input. The read tests fill a record with marker values first, so a
 * field the file didn't set still shows its marker. Text without the end line is read to its last
 * line and its values are kept, but the result is not Loaded and a box comes with it. Media type
 * values are hexadecimal and the other two files' values are decimal, while the language file has
 * an end line of its own.
 */
#include "core/settings/capture_option_file.h"
#include "core/settings/language_file.h"
#include "core/settings/media_type_file.h"
#include "tests/support/temp_folder.h"
#include "tests/support/scripted_boxes.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

TEST(MediaTypeFile, WritesTheDocumentedBytes) {
  testsupport::TempFolder dir;
  const fs::path file = dir.path() / "MediaP1.cfg";
  // The first and last fields, 1 and 0, have no line in the file; the port is known from the file
  // name alone.
  ASSERT_TRUE(settings::SaveMediaTypeConfig(file, Ravik_SetMediaType_T{1, 7, 0x0F, 0}));
  EXPECT_EQ(testsupport::ReadFile(file),
            "# Ravik: Media Type Configuration\r\n--\r\n# Symbol # for memo\r\nMediaType=0x07\r\n"
            "Capability=0x0F\r\n## END\r\n");
  // The MediaType folder doesn't exist, and saving fails instead of making it.
  EXPECT_FALSE(settings::SaveMediaTypeConfig(dir.path() / "MediaType" / "MediaP2.cfg", {}));
}

// Port and Reserved start as 2 and 9 and must come back unchanged, since the file has no setting
// for them. Of two MediaType lines the later one counts. Keys must match in case and spacing, so
// "mediatype" and "MediaType " set nothing.
TEST(MediaTypeFile, ReadsBytesOneAndTwoOnly) {
  const struct {
    std::string text;
    Ravik_SetMediaType_T expected;
  } cases[] = {
      {"MediaType=0x07\r\nCapability=0x0F\r\n## END\r\n", {2, 7, 0x0F, 9}},
      {"MediaType=0x107\r\n", {2, 7, 0xAA, 9}},           // cut to 8 bits
      {"MediaType=0x03\nCapability=0x01", {2, 3, 1, 9}},  // no end line
      {"## END\r\nMediaType=0x01\r\n", {2, 0xBB, 0xAA, 9}},
      {"mediatype=0x01\r\nMediaType =0x01\r\n", {2, 0xBB, 0xAA, 9}},
      {"MediaType=1\nMediaType=0x05\n", {2, 5, 0xAA, 9}},
  };
  testsupport::ScriptedBoxes boxes;
  for (const auto& c : cases) {
    testsupport::TempFolder dir;
    const fs::path file = dir.write("MediaP2.cfg", c.text);
    // 0xBB and 0xAA are found in none of the texts, so either one left in a field means it was not
    // set.
    Ravik_SetMediaType_T r{2, 0xBB, 0xAA, 9};
    // Read to their last line either way; one without its end line gets a box.
    const bool ends = c.text.find("## END") != std::string::npos;
    const settings::SettingsLoad load = settings::LoadMediaTypeConfig(file, &r);
    EXPECT_EQ(load.result == settings::LoadResult::Loaded, ends) << c.text;
    EXPECT_EQ(load.box.has_value(), !ends) << c.text;
    EXPECT_EQ(r.Port, c.expected.Port) << c.text;
    EXPECT_EQ(r.MediaType, c.expected.MediaType) << c.text;
    EXPECT_EQ(r.Ability, c.expected.Ability) << c.text;
    EXPECT_EQ(r.Reserved, c.expected.Reserved) << c.text;
  }
  EXPECT_TRUE(boxes.shown().empty());
}

TEST(MediaTypeFile, MissingFileWarnsAndBadNumberKeepsWhatWasRead) {
  testsupport::ScriptedBoxes boxes;
  testsupport::TempFolder dir;
  Ravik_SetMediaType_T r{1, 7, 0x0F, 0};
  const fs::path missing = dir.path() / "MediaP1.cfg";
  const settings::SettingsLoad none = settings::LoadMediaTypeConfig(missing, &r);
  EXPECT_EQ(none.result, settings::LoadResult::Missing);
  EXPECT_FALSE(none.box);  // the warning is the reader's own
  // This reader shows its own warning for a missing file, unlike the capture option and language
  // readers, which stay silent and leave it to the result.
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text, "File " + missing.string() + " doesn't exist!");
  EXPECT_EQ(boxes.shown()[0].title, "warning");
  EXPECT_EQ(r.MediaType, 7);

  // The record from the failed load is used again, so Ability is still 0x0F unless the bad line
  // changes it. The text has no end line either, and the bad value decides the result.
  const fs::path bad = dir.write("bad.cfg", "MediaType=0x03\nCapability=0x0Q\n");
  const settings::SettingsLoad bad_number = settings::LoadMediaTypeConfig(bad, &r);
  EXPECT_EQ(bad_number.result, settings::LoadResult::BadValue);
  EXPECT_EQ(r.MediaType, 3);
  EXPECT_EQ(r.Ability, 0x0F);
  EXPECT_EQ(boxes.shown().size(), 1u);  // nothing shown beyond the warning
  ASSERT_TRUE(bad_number.box);
  // The message quotes the value with its prefix, as it stood in the file.
  EXPECT_EQ(bad_number.box->text.substr(0, bad_number.box->text.find('\n')),
            "'0x0Q' is not a valid integer value");
}

TEST(CaptureOptionFile, WritesWithoutAFinalLineEndAndReadsItBack) {
  testsupport::TempFolder dir;
  const fs::path file = dir.path() / "CapOption.cfg";
  ASSERT_TRUE(settings::SaveCaptureOption(file, 2));
  // The text stops at the end line with no break after it, and the load below shows that the
  // reader still recognises it there.
  EXPECT_EQ(testsupport::ReadFile(file), "Option=2\r\n## END");
  int32_t option = 0;
  EXPECT_EQ(settings::LoadCaptureOption(file, option).result, settings::LoadResult::Loaded);
  EXPECT_EQ(option, 2);
  EXPECT_FALSE(settings::SaveCaptureOption(dir.path() / "System" / "CapOption.cfg", 1));
}

TEST(CaptureOptionFile, ReadsTheDecimalOptionAndIsSilentWhenMissing) {
  testsupport::ScriptedBoxes boxes;
  testsupport::TempFolder dir;
  int32_t option = 0;
  // The folder is empty at this point; the files are written further down.
  EXPECT_EQ(settings::LoadCaptureOption(dir.path() / "CapOption.cfg", option).result,
            settings::LoadResult::Missing);
  EXPECT_EQ(option, 0);
  EXPECT_TRUE(boxes.shown().empty());

  // An expected 9 means the option was left as it was: by a line after the end line, or by a key
  // in the wrong case.
  const struct {
    std::string text;
    int32_t expected;
  } cases[] = {{"Option=1\r\n## END", 1},
               {"Option=5", 5},
               {"## END\r\nOption=1", 9},
               {"Option=1\r\nOption=2\r\n", 2},
               {"option=1\r\n", 9}};
  for (const auto& c : cases) {
    // Set again for each case, or a value from the one before could pass for the result.
    option = 9;
    const bool ends = c.text.find("## END") != std::string::npos;
    const settings::SettingsLoad load =
        settings::LoadCaptureOption(dir.write("c.cfg", c.text), option);
    EXPECT_EQ(load.result == settings::LoadResult::Loaded, ends) << c.text;
    EXPECT_EQ(load.box.has_value(), !ends) << c.text;  // one without an end line gets a box
    EXPECT_EQ(option, c.expected) << c.text;
  }
  option = 9;
  // Hexadecimal is refused here, though the media type file uses it: this option is read as
  // decimal, and the refused text leaves the 9 in place.
  const settings::SettingsLoad bad =
      settings::LoadCaptureOption(dir.write("c.cfg", "Option=0x01\n"), option);
  EXPECT_EQ(bad.result, settings::LoadResult::BadValue);
  EXPECT_EQ(option, 9);
  ASSERT_TRUE(bad.box);
  EXPECT_EQ(bad.box->caption, "Error");
  EXPECT_EQ(bad.box->icon, platform::Icon::Error);
  EXPECT_TRUE(boxes.shown().empty());
}

TEST(LanguageFile, WritesExactlyThreeLines) {
  testsupport::TempFolder dir;
  const fs::path file = dir.path() / "lang.cfg";
  // The record's FirstStart is not written: 5 goes in and FirstStart=0 comes out, so a save also
  // ends the first-start state. Success is reported as 1 and failure as 0, not as a bool.
  ASSERT_EQ(settings::SaveLanguageConfig({5, 1}, file), 1);
  EXPECT_EQ(testsupport::ReadFile(file), "FirstStart=0\r\nLangID=1\r\n##end##\r\n");
  ASSERT_EQ(settings::SaveLanguageConfig({0, 0}, file), 1);
  EXPECT_EQ(testsupport::ReadFile(file), "FirstStart=0\r\nLangID=0\r\n##end##\r\n");
  EXPECT_EQ(settings::SaveLanguageConfig({0, 1}, dir.path() / "Language" / "lang.cfg"), 0);
}

// Both fields start at 7, so an expected 7 means the text didn't set that field. A lone CR
// separates lines as well, and of two LangID lines the later one counts.
TEST(LanguageFile, ReadsBothValues) {
  const struct {
    std::string text;
    settings::LanguageConfig expected;
  } cases[] = {
      {"LangID=1\r\n##end##\r\n", {7, 1}},
      {"LangID=2\r\n", {7, 2}},
      {"FirstStart=1\n", {1, 7}},
      {"langid=1\nLangID =1\n", {7, 7}},
      {"##end##\nLangID=1\nFirstStart=1\n", {7, 7}},
      {"FirstStart=0\rLangID=0\r", {0, 0}},
      {"LangID=1\nLangID=0\n", {7, 0}},
  };
  testsupport::ScriptedBoxes boxes;
  for (const auto& c : cases) {
    testsupport::TempFolder dir;
    settings::LanguageConfig cfg{7, 7};
    // Read to their last line either way; one without its end line gets a box.
    const bool ends = c.text.find("##end##") != std::string::npos;
    const settings::SettingsLoad load =
        settings::ReadLanguageConfig(cfg, dir.write("lang.cfg", c.text));
    EXPECT_EQ(load.result == settings::LoadResult::Loaded, ends) << c.text;
    EXPECT_EQ(load.box.has_value(), !ends) << c.text;
    EXPECT_EQ(cfg.FirstStart, c.expected.FirstStart) << c.text;
    EXPECT_EQ(cfg.LangID, c.expected.LangID) << c.text;
  }
  EXPECT_TRUE(boxes.shown().empty());
}

TEST(LanguageFile, MissingIsSilentAndAnEmptyNumberIsAnError) {
  testsupport::ScriptedBoxes boxes;
  testsupport::TempFolder dir;
  settings::LanguageConfig cfg;
  const settings::SettingsLoad missing = settings::ReadLanguageConfig(cfg, dir.path() / "lang.cfg");
  EXPECT_EQ(missing.result, settings::LoadResult::Missing);
  EXPECT_FALSE(missing.box);
  const settings::SettingsLoad empty_number =
      settings::ReadLanguageConfig(cfg, dir.write("lang.cfg", "FirstStart=1\nLangID=\n"));
  EXPECT_EQ(empty_number.result, settings::LoadResult::BadValue);
  // The line before the bad one was already stored and is not undone.
  EXPECT_EQ(cfg.FirstStart, 1);
  // The empty value stored nothing, so this is the 0 that a new record starts with.
  EXPECT_EQ(cfg.LangID, 0);
  ASSERT_TRUE(empty_number.box);
  // The quotes are empty because the value is; an empty number is an error and is not read as 0.
  EXPECT_EQ(empty_number.box->text.substr(0, empty_number.box->text.find('\n')),
            "'' is not a valid integer value");
  EXPECT_EQ(empty_number.box->caption, "Error");
  EXPECT_TRUE(boxes.shown().empty());
}
