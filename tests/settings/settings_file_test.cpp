/*
 * Checks the text and file helpers that settings files rest on: splitting lines and settings,
 * converting numbers both ways, loading, replacing files and joining paths. A load passes key and
 * value pairs to a SettingStore callback, and a ConversionError thrown there comes back as a
 * BadValue result with a box to show. The box is handed to the caller, and ScriptedBoxes confirms
 * that nothing appeared meanwhile. Tests that touch the disk make their own TempFolder, so they
 * can run in whatever order.
 */
#include "core/settings/number_text.h"
#include "core/settings/program_paths.h"
#include "core/settings/settings_file.h"
#include "platform/file_open.h"
#include "tests/support/temp_folder.h"
#include "tests/support/scripted_boxes.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <thread>

namespace fs = std::filesystem;
using settings::LoadResult;

// A line end closes a line and does not open another: "a\r\nb\r\n" gives two lines, "\r\n" gives
// one empty line and empty text gives none.
TEST(SplitLines, AcceptsEveryLineEnd) {
  const struct {
    std::string_view text;
    std::vector<std::string_view> lines;
  } cases[] = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},  // LF then CR is two breaks
      {"", {}},
      {"\r\n", {""}},
  };
  for (const auto& c : cases) EXPECT_EQ(settings::split_lines(c.text), c.lines) << c.text;
}

// A line without "=" has an empty key and is its own value, which is how memo lines reach a store.
// Keys are not trimmed: "Mode " with its space is a different key from "Mode".
TEST(SettingLine, KeyIsBeforeTheFirstEquals) {
  const struct {
    std::string_view line, key, value;
  } cases[] = {
      {"Mode=3", "Mode", "3"}, {"A=B=C", "A", "B=C"}, {"Mode", "", "Mode"},
      {"Mode=", "Mode", ""},   {"=x", "", "x"},       {"Mode =3", "Mode ", "3"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(settings::setting_key(c.line), c.key) << c.line;
    EXPECT_EQ(settings::setting_value(c.line), c.value) << c.line;
  }
}

TEST(HexValue, GivesTheBitPatternOfHexWithOrWithoutPrefix) {
  EXPECT_EQ(settings::hex_value("1F"), 31u);
  EXPECT_EQ(settings::hex_value("0x1F"), 31u);
  EXPECT_EQ(settings::hex_value("0xFFFFFFFF"), 0xFFFFFFFFu);
  // The prefix counts in small letters and once, so "0X1F" and "0x0x1" fail. "0x100000000" needs
  // 33 bits and is refused, not cut to 32.
  for (const std::string_view bad : {"0X1F", "", "0x", "0x100000000", " 1", "0x0x1", "G"})
    EXPECT_THROW(settings::hex_value(bad), ConversionError) << bad;
}

// The range is lopsided, as 32-bit two's complement is: -2147483648 is read, while 2147483648 is
// one too many. Spaces on either side are refused, not skipped.
TEST(ParseDecimal, ReadsSignedThirtyTwoBits) {
  const struct {
    std::string_view text;
    std::optional<int32_t> value;
  } cases[] = {
      {"5", 5},
      {"-5", -5},
      {"+5", 5},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"", std::nullopt},
      {"5 ", std::nullopt},
      {" 5", std::nullopt},
      {"0x10", std::nullopt},
      {"2147483648", std::nullopt},
      {"+-5", std::nullopt},
      {"-", std::nullopt},
  };
  for (const auto& c : cases) {
    // A case without a value is text that must throw.
    if (c.value) {
      EXPECT_EQ(settings::parse_decimal(c.text), *c.value) << c.text;
    } else {
      EXPECT_THROW(settings::parse_decimal(c.text), ConversionError) << c.text;
    }
  }
}

TEST(NumberText, WritesUpperCaseWithAtLeastTheDigitsAsked) {
  EXPECT_EQ(settings::hex_with_prefix(6, 2), "0x06");
  EXPECT_EQ(settings::hex_with_prefix(14, 4), "0x000E");
  // The digit count is a minimum: five digits stay five when four are asked for, so no high digit
  // is lost.
  EXPECT_EQ(settings::hex_with_prefix(0x1ABCD, 4), "0x1ABCD");
  EXPECT_EQ(settings::hex_digits(1, 2), "01");
  EXPECT_EQ(settings::hex_with_prefix(0, 2), "0x00");
  EXPECT_EQ(settings::hex_digits(0xFFFFFFFF, 2), "FFFFFFFF");
  // Bytes are written in array order with two digits apiece: 192 is C0, 168 is A8, 0 is 00 and 1
  // is 01. Without the padding the zero byte would shrink and the text would mean another address.
  const uint8_t ip[] = {192, 168, 0, 1};
  EXPECT_EQ(settings::hex_bytes(ip), "0xC0A80001");
}

namespace {

// Collects what a reader is given.
struct Collected {
  // A list and not a map, so that order, repeated keys and the empty keys of memo lines can all be
  // checked.
  std::vector<std::pair<std::string, std::string>> settings;
  // The callback holds a pointer to this object, which has to stay in place while the callback is
  // in use. A "bad" value throws before it is added, so it leaves no entry.
  settings::SettingStore store() {
    return [this](std::string_view k, std::string_view v) {
      if (v == "bad") throw ConversionError("bad value");
      settings.emplace_back(k, v);
    };
  }
};

}  // namespace

// The end line must match exactly: "## END " with a trailing space is passed on as a memo line and
// reading continues to B. The real end line then stops it before C.
TEST(ApplySettings, StopsAtTheEndLineAndReadsPastABadValue) {
  testsupport::ScriptedBoxes boxes;
  Collected c;
  const settings::SettingsLoad whole = settings::apply_settings(
      "# memo\r\nA=1\r\n## END \r\nB=2\r\n## END\r\nC=3\r\n", "## END", c.store());
  EXPECT_EQ(whole.result, LoadResult::Loaded);
  EXPECT_FALSE(whole.box);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"", "# memo"}, {"A", "1"}, {"", "## END "}, {"B", "2"}};
  EXPECT_EQ(c.settings, expected);

  Collected d;
  // The end line is present here, so BadValue can come from B alone.
  const settings::SettingsLoad bad =
      settings::apply_settings("A=1\nB=bad\nC=3\n## END\n", "## END", d.store());
  EXPECT_EQ(bad.result, LoadResult::BadValue);
  const std::vector<std::pair<std::string, std::string>> around = {{"A", "1"}, {"C", "3"}};
  EXPECT_EQ(d.settings, around);
  ASSERT_TRUE(bad.box);
  // Just the first line of the text is fixed. If there is no line break, find gives npos and
  // substr takes the whole text.
  EXPECT_EQ(bad.box->text.substr(0, bad.box->text.find('\n')), "bad value");
  EXPECT_EQ(bad.box->caption, "Error");
  EXPECT_EQ(bad.box->icon, platform::Icon::Error);
  EXPECT_TRUE(boxes.shown().empty());
}

TEST(LoadSettings, MissingIsSilentAndUnreadableHandsBackTheSystemError) {
  testsupport::ScriptedBoxes boxes;
  testsupport::TempFolder dir;
  Collected c;
  const settings::SettingsLoad missing =
      settings::load_settings(dir.path() / "none.cfg", "## END", c.store());
  EXPECT_EQ(missing.result, LoadResult::Missing);
  EXPECT_FALSE(missing.box);
  // A folder under the file's name exists but can't be read as a file. Unlike a file with its
  // permissions removed, it also fails when the tests run as root.
  fs::create_directory(dir.path() / "folder.cfg");
  const settings::SettingsLoad folder =
      settings::load_settings(dir.path() / "folder.cfg", "## END", c.store());
  EXPECT_EQ(folder.result, LoadResult::Unreadable);
  ASSERT_TRUE(folder.box);
  EXPECT_EQ(folder.box->caption, "Error");
  EXPECT_EQ(folder.box->icon, platform::Icon::Error);
  EXPECT_NE(folder.box->text.find("folder.cfg"), std::string::npos);
  EXPECT_TRUE(boxes.shown().empty());
}

namespace {

// Runs `read` on another thread; false when it is still waiting after two seconds. A reader that
// waits on a pipe is released by opening the pipe's other end, so the test never hangs.
bool finishes_promptly(const std::function<void()>& read, const fs::path& pipe) {
  // Shared with the thread, because set_value may still be finishing when the wait here returns; a
  // promise owned by this function could be destroyed under it.
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> finished = done->get_future();
  std::thread([read, done] {
    read();
    done->set_value();
  }).detach();
  if (finished.wait_for(std::chrono::seconds(2)) == std::future_status::ready) return true;
  // A pipe opened for writing without blocking opens at once if a reader has it open and fails
  // otherwise, so this call can't hang. Closing it again gives the reader end of file.
  const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
  if (fd >= 0) ::close(fd);
  // `read` refers to the caller's variables, so this must not return while the thread may still
  // use them.
  finished.wait();
  return false;
}

}  // namespace

TEST(LoadSettings, APipeIsUnreadableInsteadOfWaitedOn) {
  testsupport::ScriptedBoxes boxes;
  testsupport::TempFolder dir;
  const fs::path pipe = dir.path() / "DefaultP1.flt";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const struct {
    std::string_view what;
    std::function<bool()> read;
  } cases[] = {
      {"load",
       [&] {
         Collected c;
         return settings::load_settings(pipe, "## END", c.store()).result == LoadResult::Unreadable;
       }},
      {"copy", [&] { return !settings::copy_file_replacing(pipe, dir.path() / "copy.flt"); }},
  };
  // `refused` is set on the other thread and read here after the future is ready, which orders the
  // two accesses. Speed and refusal are checked apart, since a reader could give up quickly and
  // still report success.
  for (const auto& c : cases) {
    bool refused = false;
    EXPECT_TRUE(finishes_promptly([&] { refused = c.read(); }, pipe)) << c.what;
    EXPECT_TRUE(refused) << c.what;
  }
  // A refused copy must not leave an empty or partial target.
  EXPECT_FALSE(fs::exists(dir.path() / "copy.flt"));
}

TEST(WriteWholeFile, ReplacesTheFileAndLeavesNothingBeside) {
  testsupport::TempFolder dir;
  // The old text is longer than the new, so bytes left over from it would show in the comparison.
  const fs::path file = dir.write("a.cfg", "old old old old");
  ASSERT_TRUE(platform::write_whole_file(file.string(), "new\r\n"));
  EXPECT_EQ(testsupport::ReadFile(file), "new\r\n");
  // A missing folder makes the write fail; it is not created on the way.
  EXPECT_FALSE(platform::write_whole_file((dir.path() / "no" / "a.cfg").string(), "x"));
  EXPECT_FALSE(fs::exists(dir.path() / "no"));
  fs::create_directory(dir.path() / "taken.cfg");
  // A folder that holds the name can't be replaced by a file.
  EXPECT_FALSE(platform::write_whole_file((dir.path() / "taken.cfg").string(), "x"));
  size_t entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 2u);  // a.cfg and taken.cfg: no temporary left behind
}

// The program's one rule for a link where it replaces a file: it is neither written through nor
// replaced, and the write fails.
TEST(WriteWholeFile, RefusesALinkAndLeavesItAndItsTargetAsTheyWere) {
  testsupport::TempFolder dir;
  const fs::path outside = dir.write("outside.txt", "keep");
  const fs::path link = dir.path() / "lang.cfg";
  fs::create_symlink(outside, link);
  EXPECT_FALSE(platform::write_whole_file(link.string(), "new"));
  // The target shows whether the write went through the link; the next two checks show whether the
  // link itself was replaced or pointed elsewhere.
  EXPECT_EQ(testsupport::ReadFile(outside), "keep");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::read_symlink(link), outside);
  size_t entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 2u);  // outside.txt and the link: no spare left behind
}

// Names are matched one part at a time. Once a part isn't found, it and the parts after it are
// used as spelled. Parts that are "..", "." or empty are dropped, so "..\\..\\etc\\passwd" becomes
// etc/passwd below the base instead of climbing out of it.
TEST(JoinUnder, MatchesExistingNamesIgnoringCaseAndStaysUnderTheBase) {
  testsupport::TempFolder dir;
  dir.write("Config/Monitor/threshold.trs", "1");
  dir.write("Config/CounterSet/counterset.cfg", "x");
  const fs::path cwd = fs::current_path();
  const fs::path& b = dir.path();
  const struct {
    std::string_view relative;
    fs::path expected;
  } cases[] = {
      {"Config\\monitor\\threshold.trs", b / "Config/Monitor/threshold.trs"},
      {"config/counterset/COUNTERSET.CFG", b / "Config/CounterSet/counterset.cfg"},
      {"Config\\Monitor\\new.trs", b / "Config/Monitor/new.trs"},
      {"Config\\Missing\\File.txt", b / "Config/Missing/File.txt"},
      {"..\\..\\etc\\passwd", b / "etc/passwd"},
      {"/etc/passwd", b / "etc/passwd"},
      {".\\Config\\\\Monitor\\", b / "Config/Monitor"},
      {"", b},
  };
  for (const auto& c : cases)
    EXPECT_EQ(settings::join_under(b, c.relative), c.expected) << c.relative;
  // The current folder belongs to the whole process, so a lookup that changed it would disturb
  // other code.
  EXPECT_EQ(fs::current_path(), cwd);
}

// Needs a file system that tells letter case apart, since both folders must exist together.
// "RECORD" fits both equally, and "R" (0x52) sorts before "r" (0x72), so "Record" is chosen
// whatever order the folder is listed in.
TEST(JoinUnder, PrefersTheExactSpellingThenTheFirstInByteOrder) {
  testsupport::TempFolder dir;
  dir.write("record/x", "");
  dir.write("Record/x", "");
  EXPECT_EQ(settings::join_under(dir.path(), "record"), dir.path() / "record");
  EXPECT_EQ(settings::join_under(dir.path(), "RECORD"), dir.path() / "Record");
}
