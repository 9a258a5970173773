// Every settings file reader against the same damaged files: the one box it shows, the file left
// as it was and the values in use afterwards.

#include "core/settings/capture_filter_file.h"
#include "core/settings/capture_option_file.h"
#include "core/settings/language_file.h"
#include "core/settings/media_type_file.h"
#include "core/settings/program_paths.h"
#include "core/settings/workspace_index.h"
#include "tests/support/temp_folder.h"
#include "tests/support/scripted_boxes.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One reader: a sound file whose first and last settings are `first_key` and `last_key`, and
// the two values in use after reading a file into settings that start from known values.
struct SettingsReader {
  // Used in the failure trace together with the name of the damage case.
  std::string name;
  // Relative to the temporary folder. It may contain a folder, as in WorkSpace/workspace.ws, so
  // the test creates parent folders where it places the entry itself.
  std::string file_name;
  std::string sound;  // as its writer writes it
  // The same key twice for a file with a single setting; expected_values relies on that to
  // recognise such a reader.
  std::string first_key, last_key;
  // "first,last"; the boxes the reader hands back for its caller to show go to `handed`.
  std::function<std::string(const fs::path&, std::vector<platform::BoxMessage>& handed)>
      values_after_reading;
  // Must differ from sound_values in both halves, or a kept value could not be told from one that
  // was read.
  std::string before;        // the values it starts with
  std::string sound_values;  // after the sound file
};

// Watches one key near the start of the file and the very last one, so the pair shows how far the
// reader came. The starting number 0x1234 appears as 4660 in the table below.
std::string capture_filter_values(const fs::path& file, std::vector<platform::BoxMessage>& handed) {
  Ravik_StartRxCapture_GUI_T r{};
  r.UpperCapuredPktSize = 0x1234;
  r.Station2L3_T2 = "old";
  // `auto box` takes the box out of the temporary result, so it is still valid when it is pushed.
  if (auto box = settings::LoadRxCaptureConfig(file, &r).box) handed.push_back(*box);
  return std::to_string(r.UpperCapuredPktSize) + "," + r.Station2L3_T2;
}

// Starts from 0x11 and 0x22, printed as 17 and 34. The second value is the Ability field, which
// the file names "Capability".
std::string media_type_values(const fs::path& file, std::vector<platform::BoxMessage>& handed) {
  Ravik_SetMediaType_T r{1, 0x11, 0x22, 0};
  if (auto box = settings::LoadMediaTypeConfig(file, &r).box) handed.push_back(*box);
  return std::to_string(r.MediaType) + "," + std::to_string(r.Ability);
}

// There is one setting, so it is printed twice to fit the "first,last" form shared by the readers.
std::string capture_option_values(const fs::path& file, std::vector<platform::BoxMessage>& handed) {
  int32_t option = 7;
  if (auto box = settings::LoadCaptureOption(file, option).box) handed.push_back(*box);
  return std::to_string(option) + "," + std::to_string(option);
}

std::string language_values(const fs::path& file, std::vector<platform::BoxMessage>& handed) {
  settings::LanguageConfig config{5, 6};
  if (auto box = settings::ReadLanguageConfig(config, file).box) handed.push_back(*box);
  return std::to_string(config.FirstStart) + "," + std::to_string(config.LangID);
}

// The workspace pointer file lies at WorkSpace/workspace.ws under the program folder.
std::string workspace_index_values(const fs::path& file,
                                   std::vector<platform::BoxMessage>& handed) {
  // The loader wants the program folder, which is two levels above the file. It returns a new
  // index instead of filling an existing one, so the value "before" is the name it falls back to,
  // "user".
  const settings::WorkspaceIndex index =
      settings::LoadWorkspaceIndex(file.parent_path().parent_path());
  if (index.box) handed.push_back(*index.box);
  return index.name + "," + index.name;
}

// The sound texts come from the writers themselves, so a change of format reaches the damaged
// files too. The damage is cut into these texts by key, so first_key and last_key must be spelled
// as the writer spells them.
std::vector<SettingsReader> readers() {
  Ravik_StartRxCapture_GUI_T filter{};
  filter.UpperCapuredPktSize = 1518;
  filter.Station2L3_T2 = "Any";
  return {
      {"capture_filter", "DefaultP1.flt", settings::rx_capture_config_text(filter),
       "UpperCapuredPktSize", "Station2L3_T2", capture_filter_values, "4660,old", "1518,Any"},
      {"media_type", "MediaP1.cfg",
       settings::media_type_config_text(Ravik_SetMediaType_T{1, 7, 0x0F, 0}), "MediaType",
       "Capability", media_type_values, "17,34", "7,15"},
      {"capture_option", "CapOption.cfg", settings::capture_option_text(2), "Option", "Option",
       capture_option_values, "7,7", "2,2"},
      {"lang_cfg", "lang.cfg", settings::language_config_text({0, 1}), "FirstStart", "LangID",
       language_values, "5,6", "0,1"},
      {"workspace_index", "WorkSpace/workspace.ws", settings::workspace_index_text("lab1"),
       "LastUser", "LastUser", workspace_index_values, "user,user", "lab1,lab1"},
  };
}

// Where the line of `key` begins.
size_t line_of(const std::string& text, const std::string& key) {
  // The line feed and the "=" around the key keep it from matching inside a longer key. The key
  // must be in the text: for a missing one find() gives npos, and npos + 1 wraps to 0, the same
  // answer as for a key on the first line.
  return text.starts_with(key + "=") ? 0 : text.find("\n" + key + "=") + 1;
}

// The sound text up to the end of the line holding `key`.
std::string through_line_of(const std::string& text, const std::string& key) {
  // The line feed is included, so the result ends with a complete line.
  return text.substr(0, text.find('\n', line_of(text, key)) + 1);
}

// Replaces what stands between the "=" and the CR and leaves the line end in place. With
// "Option=1\r\n" the value starts at 0 + 6 + 1 = 7 and ends at 8. The text must have CR LF line
// ends: without a CR after the value, the last substr would throw.
std::string with_value(const std::string& text, const std::string& key, const std::string& value) {
  const size_t at = line_of(text, key) + key.size() + 1;
  const size_t end = text.find('\r', at);
  return text.substr(0, at) + value + text.substr(end);
}

// What is put at the path the reader is given. Only File uses the bytes function of a case; the
// other kinds leave it empty, and calling an empty std::function throws.
enum class Place { File, Folder, Fifo, Link };

struct DamageCase {
  std::string name;
  Place place;
  std::function<std::string(const SettingsReader&)> bytes;
  // The values in use: "before", "sound", or "first_kept" (the first value as before, the last
  // as in the sound file), "first_read" (the first as in the sound file, the last as before).
  std::string values;
  std::vector<std::string> box_holds;  // beside the file's name
};

// Builds the expected pair from halves of the two known pairs. For the media type, "first_kept"
// gives "17,15" and "first_read" gives "7,34".
std::string expected_values(const SettingsReader& r, const std::string& which) {
  const std::string before_first = r.before.substr(0, r.before.find(','));
  const std::string before_last = r.before.substr(r.before.find(',') + 1);
  const std::string sound_first = r.sound_values.substr(0, r.sound_values.find(','));
  const std::string sound_last = r.sound_values.substr(r.sound_values.find(',') + 1);
  if (which == "before") return r.before;
  // Has to come before the test for a single key, which would answer "sound" with the earlier
  // values.
  if (which == "sound") return r.sound_values;
  // A reader with one key has nothing after it to read.
  if (r.first_key == r.last_key) return which == "first_read" ? r.sound_values : r.before;
  // Any name not matched so far ends up as "first_read" on the next line, so a new name needs a
  // branch of its own.
  if (which == "first_kept") return before_first + "," + sound_last;
  return sound_first + "," + before_last;  // first_read
}

std::vector<DamageCase> damage_cases() {
  const std::string end_missing = "without its end line";
  return {
      {"truncated",
       Place::File,
       [](const SettingsReader& r) {
         // Three bytes of the following line are kept as well. In the capture filter file that is
         // "Low" from LowerCapuredPktSize: a key without its "=", which must not disturb the
         // values already read.
         const std::string kept = through_line_of(r.sound, r.first_key);
         return kept + r.sound.substr(kept.size(), 3);  // cut inside the next line
       },
       "first_read",
       {end_missing}},
      {"garbage",
       Place::File,
       [](const SettingsReader&) { return std::string("q#8Zk!v=2%/x"); },
       "before",
       {end_missing}},
      {"binary",
       Place::File,
       [](const SettingsReader&) {
         // The length is given because the bytes include NULs, at which the constructor would
         // otherwise stop. The literal is split after \x7F because a hex escape takes in each hex
         // digit that follows, and the E is one.
         return std::string("\x7F"
                            "ELF\x02\x01\x00\x00\xFF\xFE",
                            10);
       },
       "before",
       {"not text", "\\x00"}},
      {"empty",
       Place::File,
       [](const SettingsReader&) { return std::string(); },
       "before",
       {end_missing}},
      {"missing_end_marker",
       Place::File,
       [](const SettingsReader& r) { return through_line_of(r.sound, r.last_key); },
       "sound",
       {end_missing}},
      {"over_long_value",
       Place::File,
       [](const SettingsReader& r) {
         // The lines after the huge value must still be read, and the box has to give its size
         // instead of quoting it whole; the test below limits the box text to less than 1000
         // characters.
         return with_value(r.sound, r.first_key, std::string(2'000'000, '7'));
       },
       "first_kept",
       {"Key: ", "bytes in all"}},
      {"nul_in_value",
       Place::File,
       [](const SettingsReader& r) {
         // Five characters: '0', 'x', '0', NUL and '1'. The literal is split because "\01" would
         // be read as one octal escape, and without the length the string would end before the
         // NUL.
         return with_value(r.sound, r.first_key,
                           std::string("0x0\0"
                                       "1",
                                       5));
       },
       "first_kept",
       {"\\x00"}},
      {"folder", Place::Folder, nullptr, "before", {"folder"}},
      {"fifo", Place::Fifo, nullptr, "before", {"not a regular file"}},
      {"link", Place::Link, nullptr, "before", {"link"}},
  };
}

// What lies at the path, to see that reading left it alone.
std::string state_of(const fs::path& file) {
  // symlink_status looks at the entry itself, so a link is reported as a link and not as the file
  // it points to. The FIFO is sorted out before the last line, because opening one to read would
  // wait for a writer.
  const fs::file_status status = fs::symlink_status(file);
  if (fs::is_symlink(status)) return "link to " + fs::read_symlink(file).string();
  if (fs::is_directory(status)) return "folder";
  if (fs::is_fifo(status)) return "fifo";
  return "file " + testsupport::ReadFile(file);
}

// Runs each of the five readers against the ten kinds of damage. A reader passes if it keeps or
// reads the expected values, hands over exactly one box and leaves the entry at the path as it
// was.
TEST(DamagedSettingsFiles, ReportedOnceLeftAsTheyWereAndReadAsFarAsTheyGo) {
  for (const SettingsReader& reader : readers()) {
    for (const DamageCase& c : damage_cases()) {
      SCOPED_TRACE(reader.name + " / " + c.name);
      // A new folder for each pair, so no file or link from the case before is in the way.
      testsupport::TempFolder dir;
      const fs::path file = dir.path() / reader.file_name;
      switch (c.place) {
        case Place::File: dir.write(reader.file_name, c.bytes(reader)); break;
        case Place::Folder: fs::create_directories(file); break;
        case Place::Fifo:
          fs::create_directories(file.parent_path());
          // A reader that simply opened this path would block, as no process writes to the FIFO;
          // it has to check the kind of file first.
          ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
          break;
        case Place::Link:
          // A sound file elsewhere: the reader must not follow the link to it.
          fs::create_directories(file.parent_path());
          // The target holds sound settings, so a reader that followed the link would return the
          // sound values instead of the earlier ones.
          fs::create_symlink(dir.write("elsewhere/" + reader.file_name, reader.sound), file);
          break;
      }
      // Taken before the reader runs, for the comparison at the end of the loop.
      const std::string before = state_of(file);
      testsupport::ScriptedBoxes boxes;
      std::vector<platform::BoxMessage> handed;
      EXPECT_EQ(reader.values_after_reading(file, handed), expected_values(reader, c.values));
      // The readers hand their box to the caller; one shown directly would appear here.
      EXPECT_TRUE(boxes.shown().empty());
      // Ends the test if there is no box, since handed[0] is used from here on.
      ASSERT_EQ(handed.size(), 1u);
      const std::string& text = handed[0].text;
      EXPECT_EQ(handed[0].caption, "Error");
      EXPECT_EQ(handed[0].icon, platform::Icon::Error);
      EXPECT_NE(text.find("File: " + file.string()), std::string::npos) << text;
      for (const std::string& piece : c.box_holds)
        EXPECT_NE(text.find(piece), std::string::npos) << piece << " in " << text;
      // These two cases damage a value, so the box can name its key. The others damage the file as
      // a whole.
      if (c.name == "over_long_value" || c.name == "nul_in_value") {
        EXPECT_NE(text.find("Key: " + reader.first_key), std::string::npos) << text;
      }
      EXPECT_LT(text.size(), 1000u);
      EXPECT_EQ(state_of(file), before);
    }
  }
}

TEST(DamagedSettingsFiles, SoundFilesShowNothing) {
  for (const SettingsReader& reader : readers()) {
    SCOPED_TRACE(reader.name);
    testsupport::TempFolder dir;
    testsupport::ScriptedBoxes boxes;
    std::vector<platform::BoxMessage> handed;
    // The counterpart to the damaged cases: without it, a reader that reported an error for any
    // file at all could pass much of the test above.
    EXPECT_EQ(reader.values_after_reading(dir.write(reader.file_name, reader.sound), handed),
              reader.sound_values);
    EXPECT_TRUE(handed.empty());
    EXPECT_TRUE(boxes.shown().empty());
  }
}

TEST(DamagedSettingsFiles, ABadValueKeepsTheConversionErrorFirstAndNamesFileAndKey) {
  testsupport::TempFolder dir;
  const fs::path file =
      dir.write("MediaP1.cfg", "MediaType=0xZZZZ\r\nCapability=0x03\r\n## END\r\n");
  testsupport::ScriptedBoxes boxes;
  Ravik_SetMediaType_T r{1, 0x11, 0x22, 0};
  // The record starts with 0x11 and 0x22, so a kept MediaType and a newly read Ability can be told
  // apart afterwards.
  const settings::SettingsLoad load = settings::LoadMediaTypeConfig(file, &r);
  EXPECT_EQ(load.result, settings::LoadResult::BadValue);
  EXPECT_EQ(r.MediaType, 0x11);
  EXPECT_EQ(r.Ability, 3);  // the line after the bad one is read
  EXPECT_TRUE(boxes.shown().empty());
  ASSERT_TRUE(load.box);
  EXPECT_EQ(load.box->caption, "Error");
  // The whole text is compared here, which fixes the order of its lines: the conversion error
  // first, then file, place, key and value. The other tests search for pieces only.
  EXPECT_EQ(load.box->text,
            "'0xZZZZ' is not a valid integer value\nFile: " + file.string() +
                "\nPlace: line 1\nKey: MediaType\nValue: '0xZZZZ'\nThe other lines were read; "
                "this key keeps its earlier value. The file was left as it was.");
}

// A damaged initial filter file is never copied over the working one; the working file is then
// read as it stands.
TEST(DamagedSettingsFiles, ADamagedInitialFilterIsNotCopiedOverTheWorkingOne) {
  Ravik_StartRxCapture_GUI_T sound{};
  // A value unlike the default, so that finding 1000 in the record shows the working file was
  // read.
  sound.UpperCapuredPktSize = 1000;
  const std::string working_text = settings::rx_capture_config_text(sound);
  // Two ways to be damaged: bytes that are not text, and the first third of a sound file, which is
  // readable but ends before its end line.
  for (const std::string& initial_text :
       {std::string("\x01\x02garbage\xFF"), working_text.substr(0, working_text.size() / 3)}) {
    testsupport::TempFolder ws;
    const fs::path initial = ws.write("Config/Filter/InitP1.flt", initial_text);
    const fs::path working = ws.write("Config/Filter/DefaultP1.flt", working_text);
    testsupport::ScriptedBoxes boxes;
    Ravik_StartRxCapture_GUI_T r{};
    std::vector<platform::BoxMessage> handed;
    settings::ResetRxCaptureConfig(
        ws.path(), 1, &r, [&handed](const platform::BoxMessage& box) { handed.push_back(box); });
    EXPECT_EQ(testsupport::ReadFile(working), working_text);
    EXPECT_EQ(testsupport::ReadFile(initial), initial_text);
    // Rejecting the initial file does not end the reset; the value comes from the untouched
    // working file.
    EXPECT_EQ(r.UpperCapuredPktSize, 1000);
    EXPECT_TRUE(boxes.shown().empty());
    // Only the initial file is reported. The working file is sound and must add no second box.
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].caption, "Error");
    const std::string& text = handed[0].text;
    EXPECT_NE(text.find("File: " + initial.string()), std::string::npos) << text;
    // The box gives the initial file by its full path and the working one by its name alone.
    EXPECT_NE(text.find("not copied over DefaultP1.flt"), std::string::npos) << text;
  }
}

}  // namespace
