// The launcher's run over a scratch working folder, with scripted boxes and a recording starter.

#include "app/qtboxes/japanese_catalogue.h"
#include "launcher/launch_steps.h"
#include "platform/ui_text.h"
#include "tests/support/temp_folder.h"
#include "tests/support/pipe_at_path.h"
#include "tests/support/scripted_boxes.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <map>
#include <memory>
#include <optional>

namespace {

namespace fs = std::filesystem;

// The launcher's own way to Japanese boxes: the compiled catalogue of the build.
void UseBuiltCatalogue(bool japanese) {
  // QCoreApplication keeps references to argc and argv, so they must live as long as it does. A
  // process may hold only one such object, so static makes it on the first call and every later
  // row reuses it.
  static int argc = 1;
  static char name[] = "launcher_test";
  static char* argv[] = {name, nullptr};
  static const auto app = std::make_unique<QCoreApplication>(argc, argv);
  // With false no catalogue is installed, so the boxes keep their English source texts. A failed
  // ASSERT leaves only this function; the run that called it goes on.
  if (japanese) {
    ASSERT_TRUE(InstallJapaneseCatalogue(KORVEX_TRANSLATIONS_DIR));
  }
}

// For the pipe test, whose box is checked in English and which needs neither an application object
// nor a catalogue.
void NoLanguage(bool) {}

struct Start {
  std::string program;
  std::vector<std::string> args;
};

// One row of the table: what the launcher finds, then what it must do. Rows are filled by
// position, so a new field belongs at the end with a default, or every row must change.
struct LaunchCase {
  const char* name;
  std::optional<std::string> file;  // lang.cfg before the run; none: no file
  std::map<std::string, std::string> environment;
  const char* expected_language;          // the argument given, nullptr: nothing started
  std::optional<std::string> file_after;  // none: the file is as before the run
  int exit_code;
  const char* box_part;  // text the one box shown holds, nullptr: no box
  // The starter then reports failure, but the attempt is still recorded, so such a row also names
  // its expected_language.
  bool start_fails = false;
  bool language_folder = true;
  // The boxes are to speak Japanese; a run that starts the program speaks the started language.
  bool japanese_boxes = false;
};

// Files are compared byte for byte, so the CRLF ends and the closing ##end## line are part of what
// the launcher must write.
const std::string kEnglishFile = "FirstStart=0\r\nLangID=0\r\n##end##\r\n";
const std::string kJapaneseFile = "FirstStart=0\r\nLangID=1\r\n##end##\r\n";
// Only LANG is set here, so the lookup has to pass over the absent LC_ALL and LC_MESSAGES to reach
// it.
const std::map<std::string, std::string> kJapaneseSystem = {{"LANG", "ja_JP.UTF-8"}};
const std::map<std::string, std::string> kEnglishSystem = {{"LANG", "en_US.UTF-8"}};

// Exit codes in the rows: 0 when the program started, 1 when the start failed, 2 when the file was
// refused. FirstStart=1 lets the environment overrule the stored LangID: in
// NoLanguageVariableIsEnglish a stored 1 with no variables starts English and is written back as
// 0. With FirstStart=0 the stored number decides and is kept, even a 2.
const LaunchCase kCases[] = {
    {"FirstStartOnJapaneseSystem", "FirstStart=1\r\nLangID=0\r\n##end##\r\n", kJapaneseSystem,
     "--language=ja", kJapaneseFile, 0, nullptr},
    {"FirstStartOnEnglishSystem", "FirstStart=1\r\nLangID=0\r\n##end##\r\n", kEnglishSystem,
     "--language=en", kEnglishFile, 0, nullptr},
    {"StoredJapaneseWhateverTheSystem", kJapaneseFile, kEnglishSystem, "--language=ja",
     kJapaneseFile, 0, nullptr},
    {"OtherLangIdIsEnglishAndKept", "FirstStart=0\r\nLangID=2\r\n##end##\r\n", kJapaneseSystem,
     "--language=en", "FirstStart=0\r\nLangID=2\r\n##end##\r\n", 0, nullptr},
    {"BlanksAroundEqualsAreIgnored", "FirstStart=0\r\nLangID = 1\r\n##end##\r\n", kJapaneseSystem,
     "--language=en", kEnglishFile, 0, nullptr},
    // Read to its last line and reported; the file stays as it was.
    {"NoEndLineIsReadToTheLastLine", "FirstStart=0\nLangID=1", kEnglishSystem, "--language=ja",
     std::nullopt, 0, "##end##"},
    {"BinaryFileIsReportedAndKept",
     std::string("\x7F"
                 "ELF\x01\x00\xFF",
                 7),
     kJapaneseSystem, nullptr, std::nullopt, 2, "lang.cfg\nPlace: line 1"},
    {"LinesAfterEndAreIgnored", "LangID=1\r\n##end##\r\nLangID=0\r\n", kEnglishSystem,
     "--language=ja", kJapaneseFile, 0, nullptr},
    {"MissingFileStartsEnglishWithoutAskingTheSystem", std::nullopt, kJapaneseSystem,
     "--language=en", kEnglishFile, 0, nullptr},
    {"MissingLanguageFolderStartsEnglishAndWritesNothing", std::nullopt, kJapaneseSystem,
     "--language=en", std::nullopt, 0, nullptr, false, false},
    {"LcAllComesFirst",
     "FirstStart=1\r\n##end##\r\n",
     {{"LC_ALL", "ja_JP.UTF-8"}, {"LC_MESSAGES", "C"}, {"LANG", "en_US"}},
     "--language=ja",
     kJapaneseFile,
     0,
     nullptr},
    {"EmptyLcAllPassesToLcMessages",
     "FirstStart=1\r\n##end##\r\n",
     {{"LC_ALL", ""}, {"LC_MESSAGES", "ja_JP"}, {"LANG", "en_US"}},
     "--language=ja",
     kJapaneseFile,
     0,
     nullptr},
    {"SetLcMessagesHidesLang",
     "FirstStart=1\r\n##end##\r\n",
     {{"LC_MESSAGES", "C"}, {"LANG", "ja_JP"}},
     "--language=en",
     kEnglishFile,
     0,
     nullptr},
    {"NoLanguageVariableIsEnglish",
     "FirstStart=1\r\nLangID=1\r\n##end##\r\n",
     {},
     "--language=en",
     kEnglishFile,
     0,
     nullptr},
    {"BadValueEndsAtOnceLeavingTheFile", "FirstStart=0\r\nLangID=one\r\n##end##\r\n",
     kJapaneseSystem, nullptr, std::nullopt, 2, "'one' is not a valid integer value"},
    {"BadValueBoxNamesTheFileAndTheKey", "FirstStart=0\r\nLangID=one\r\n##end##\r\n",
     kJapaneseSystem, nullptr, std::nullopt, 2, "lang.cfg\nPlace: line 2\nKey: LangID"},
    {"EmptyValueIsABadValue", "FirstStart=\r\n##end##\r\n", kJapaneseSystem, nullptr, std::nullopt,
     2, "'' is not a valid integer value"},
    {"FailedStartIsShownAndTheFileWrittenAllTheSame", kEnglishFile, kJapaneseSystem,
     "--language=en", kEnglishFile, 1, "The main program could not be started.\n/", true},
    // The boxes speak the language of the file, or of the system on a first start.
    {"FailedStartInJapanese", kJapaneseFile, kEnglishSystem, "--language=ja", kJapaneseFile, 1,
     "メインプログラムを起動できませんでした。\n/", true},
    {"FailedFirstStartOnJapaneseSystem", "FirstStart=1\r\nLangID=0\r\n##end##\r\n", kJapaneseSystem,
     "--language=ja", kJapaneseFile, 1, "できませんでした", true},
    {"BadValueAfterJapaneseIsShownInJapanese", "LangID=1\r\nFirstStart=x\r\n##end##\r\n",
     kEnglishSystem, nullptr, std::nullopt, 2, "「x」は有効な整数値ではありません", false, true,
     true},
};

// GoogleTest finds this by argument type and prints the row's name in a failure instead of the
// struct's raw bytes.
void PrintTo(const LaunchCase& c, std::ostream* os) { *os << c.name; }

class LaunchStepsTest : public ::testing::TestWithParam<LaunchCase> {};

TEST_P(LaunchStepsTest, Run) {
  const LaunchCase& c = GetParam();
  // Two separate folders, so the path handed to the starter shows which of them the launcher took
  // the program from.
  testsupport::TempFolder work;
  testsupport::TempFolder own;
  const fs::path file = work.path() / "Language" / "lang.cfg";
  if (c.language_folder) fs::create_directories(file.parent_path());
  if (c.file) work.write("Language/lang.cfg", *c.file);

  std::vector<Start> starts;
  launcher::LaunchSetting setting;
  setting.working_dir = work.path();
  setting.own_dir = own.path();
  // An unset variable gives nullopt and a set but empty one gives "". EmptyLcAllPassesToLcMessages
  // depends on the launcher seeing that second form. The real environment of the test run is not
  // consulted.
  setting.environment = [&c](const std::string& name) -> std::optional<std::string> {
    const auto it = c.environment.find(name);
    if (it == c.environment.end()) return std::nullopt;
    return it->second;
  };
  setting.start = [&](const std::string& program, const std::vector<std::string>& args,
                      std::string* error) {
    // Recorded before the result is decided, so a failing start counts as an attempt too.
    starts.push_back({program, args});
    if (c.start_fails) *error = program + ": No such file or directory";
    return !c.start_fails;
  };

  std::vector<bool> languages;
  // Notes the choice first, then applies it, so the texts of later boxes really pass through the
  // catalogue.
  setting.use_language = [&languages](bool japanese) {
    languages.push_back(japanese);
    UseBuiltCatalogue(japanese);
  };

  testsupport::ScriptedBoxes boxes;
  EXPECT_EQ(launcher::RunLauncher(setting), c.exit_code);
  // The hook outlives the run, so it is cleared before the next row. This stands ahead of the
  // ASSERTs below, which could leave the test early.
  platform::set_translator_hook({});
  // FailedStartInJapanese takes its language from the expected argument;
  // BadValueAfterJapaneseIsShownInJapanese starts nothing, so its own flag decides.
  const bool japanese =
      c.expected_language ? std::string(c.expected_language) == "--language=ja" : c.japanese_boxes;
  // One element means the language is set exactly once in a run, also when nothing is started.
  EXPECT_EQ(languages, std::vector<bool>{japanese});

  if (c.expected_language) {
    // Must stop the test on failure, since starts[0] is read below.
    ASSERT_EQ(starts.size(), 1u);
    // Always the program beside the launcher, never one in the working folder.
    EXPECT_EQ(starts[0].program, (own.path() / "RavikAP").string());
    EXPECT_EQ(starts[0].args, std::vector<std::string>{c.expected_language});
  } else {
    EXPECT_TRUE(starts.empty());
  }
  // A row without file_after expects the old content. If it had no file before either, as in
  // MissingLanguageFolderStartsEnglishAndWritesNothing, none may have appeared.
  const std::optional<std::string> expected_file = c.file_after ? c.file_after : c.file;
  if (expected_file) {
    EXPECT_EQ(testsupport::ReadFile(file), *expected_file);
  } else {
    EXPECT_FALSE(fs::exists(file));
  }
  if (c.box_part) {
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_NE(boxes.shown()[0].text.find(c.box_part), std::string::npos) << boxes.shown()[0].text;
    if (c.start_fails) {
      // starts[0] exists here because each row with start_fails also has an expected_language,
      // whose branch above asserted one start.
      EXPECT_NE(boxes.shown()[0].text.find(starts[0].program), std::string::npos);
    }
  } else {
    EXPECT_TRUE(boxes.shown().empty());
  }
}

// The row's name becomes the end of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LaunchStepsTest, ::testing::ValuesIn(kCases),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

// A pipe at the file's place is refused like any settings file: nobody waits on it, nothing
// starts and the pipe stays.
TEST(LaunchStepsPipe, PipeAsLanguageFileIsRefused) {
  testsupport::TempFolder work;
  // Only the parent folder is made here; the pipe itself must not be replaced by an ordinary file.
  fs::create_directories(work.path() / "Language");
  const fs::path file = work.path() / "Language" / "lang.cfg";
  int starts = 0;
  launcher::LaunchSetting setting;
  setting.working_dir = work.path();
  setting.own_dir = work.path();
  setting.environment = [](const std::string&) { return std::optional<std::string>(); };
  setting.start = [&starts](const std::string&, const std::vector<std::string>&, std::string*) {
    ++starts;
    return true;
  };
  setting.use_language = NoLanguage;
  testsupport::ScriptedBoxes boxes;
  // Starts as success, so a run that never gets to set it fails the check for a nonzero code
  // below.
  int exit_code = 0;
  // The pipe is checked inside the callback, directly after the launcher returns, to show that the
  // launcher neither removed nor replaced it.
  EXPECT_TRUE(testsupport::ReturnsPromptlyAtPipe(file.string(), [&] {
    exit_code = launcher::RunLauncher(setting);
    EXPECT_TRUE(fs::is_fifo(file));
  }));
  EXPECT_NE(exit_code, 0);
  EXPECT_EQ(starts, 0);
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_NE(boxes.shown()[0].text.find("not a regular file"), std::string::npos);
}

}  // namespace
