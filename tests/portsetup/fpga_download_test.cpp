// The FPGA download's decisions without windows: the access codes, the image check, the
// progress label and the outcome message.

#include "portsetup/fpga_access_codes.h"
#include "portsetup/fpga_download_outcome.h"
#include "tests/portsetup/fpga_access_file.h"
#include "tests/support/temp_folder.h"
#include "tests/support/scripted_boxes.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <unistd.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string_view>

// posix_spawn is given this, so the entry program runs with the test's own environment; POSIX
// leaves the declaration to the program.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using portsetup::FpgaAccessCodeAccepted;

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Each test gets a fresh folder with one access file that lists every code in codes_. The skip in
// SetUp keeps the test bodies from running without root, so they may rely on codes_ being filled
// and file_ being set.
class AccessCodes : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "only a file that root owns is trusted: needs root";
    // Stops one short of the count so that the lower-case code pushed after the loop fills the
    // last place.
    for (int i = 0; i < portsetup::kFpgaAccessCodeCount - 1; ++i)
      codes_.push_back(porttest::RandomAccessCode());
    // The tenth, as in the service list, is six characters.
    codes_.push_back(Lower(porttest::RandomAccessCode(6)));
    file_ = folder_.write("Config/FpgaAccess.cfg", porttest::AccessFileText(codes_));
  }
  testsupport::TempFolder folder_;
  std::vector<std::string> codes_;
  fs::path file_;
};

TEST_F(AccessCodes, EveryListedCodeIsAccepted) {
  for (const std::string& code : codes_) EXPECT_TRUE(FpgaAccessCodeAccepted(code, file_));
}

TEST_F(AccessCodes, OnlyTheWholeCodeInItsOwnCaseIsAccepted) {
  const std::string& code = codes_.front();
  // Each near miss changes one thing: the case, a character lost or added, a space before, a line
  // break after. Lower(code) surely differs, since RandomAccessCode places at least one letter.
  const std::vector<std::string> refused = {
      Lower(code), code.substr(0, code.size() - 1), code + "X", " " + code, code + "\n", "", "*"};
  for (const std::string& typed : refused) {
    SCOPED_TRACE(typed);
    EXPECT_FALSE(FpgaAccessCodeAccepted(typed, file_));
  }
}

TEST_F(AccessCodes, EntriesAfterTheEndLineDoNotCount) {
  const std::string late = porttest::RandomAccessCode();
  std::string text = porttest::AccessFileText({codes_.front()});
  // Cuts the opening comment off the second text, so the file reads Code1, ## END, Code1 with the
  // late code, ## END. The late entry is made just like the accepted one but stands behind the
  // first end line.
  text += porttest::AccessFileText({late}).substr(std::string("# test codes\r\n").size());
  const fs::path file = folder_.write("late.cfg", text);
  EXPECT_TRUE(FpgaAccessCodeAccepted(codes_.front(), file));
  EXPECT_FALSE(FpgaAccessCodeAccepted(late, file));
}

TEST_F(AccessCodes, MissingEmptyOrUnreadableFilesAcceptNothing) {
  testsupport::ScriptedBoxes boxes;
  const std::vector<fs::path> files = {
      folder_.path() / "none.cfg",
      folder_.write("empty.cfg", ""),
      folder_.write("only_end.cfg", "## END\r\n"),
      folder_.write("garbage.cfg", "Code1=not a hash\r\nCode2=\r\n## END\r\n"),
      folder_.path() / "Config",  // a folder
  };
  for (const fs::path& file : files) {
    SCOPED_TRACE(file);
    EXPECT_FALSE(FpgaAccessCodeAccepted(codes_.front(), file));
  }
  // A file without its end line is damaged: its box is handed back, the check shows nothing.
  const portsetup::FpgaAccessCheck empty =
      portsetup::CheckFpgaAccessCode(codes_.front(), folder_.path() / "empty.cfg");
  EXPECT_FALSE(empty.accepted);
  // Stops the test when no box came back, since the next lines read through the optional.
  ASSERT_TRUE(empty.damage);
  EXPECT_NE(empty.damage->text.find("without its end line"), std::string::npos);
  EXPECT_EQ(empty.damage->caption, "Error");
  EXPECT_TRUE(boxes.shown().empty());
}

// The file is trusted only while root alone can change it and it is no link.
TEST_F(AccessCodes, FileThatOthersCanChangeIsNotUsed) {
  // plant spoils one thing about a good file or its folders and returns the path to check, which
  // is the file itself except in the link case.
  struct Case {
    const char* name;
    std::function<fs::path(const fs::path& good)> plant;
  };
  const std::vector<Case> cases = {
      {"link",
       [](const fs::path& good) {
         const fs::path link = good.parent_path() / "link.cfg";
         fs::create_symlink(good, link);
         return link;
       }},
      {"world-writable",
       [](const fs::path& good) {
         ::chmod(good.c_str(), 0666);
         return good;
       }},
      {"group-writable",
       [](const fs::path& good) {
         ::chmod(good.c_str(), 0664);
         return good;
       }},
      {"owned by another user",
       [](const fs::path& good) {
         // The result is checked because a failed chown would leave the file with root, and the
         // case would then test nothing.
         EXPECT_EQ(::chown(good.c_str(), 65534, 65534), 0);
         return good;
       }},
      {"folder writable by all",
       [](const fs::path& good) {
         ::chmod(good.parent_path().c_str(), 0777);
         return good;
       }},
      {"folder owned by another user",
       [](const fs::path& good) {
         EXPECT_EQ(::chown(good.parent_path().c_str(), 65534, 65534), 0);
         return good;
       }},
      {"folder above writable by all",
       [](const fs::path& good) {
         ::chmod(good.parent_path().parent_path().c_str(), 0777);
         return good;
       }},
  };
  const std::string text = porttest::AccessFileText({codes_.front()});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const testsupport::TempFolder folder;
    const fs::path good = folder.write("etc/FpgaAccess.cfg", text);
    ::chmod(good.c_str(), 0644);
    // The same file and code are accepted before the change, so the refusal below comes from what
    // plant did.
    ASSERT_TRUE(FpgaAccessCodeAccepted(codes_.front(), good));
    const fs::path planted = c.plant(good);
    const portsetup::FpgaAccessCheck check =
        portsetup::CheckFpgaAccessCode(codes_.front(), planted);
    EXPECT_FALSE(check.accepted);
    EXPECT_FALSE(check.file_refused.empty());
    ::chmod(good.parent_path().c_str(), 0755);
    ::chmod(good.parent_path().parent_path().c_str(), 0700);
  }
}

// Replaces the text from the first m= up to the next $ and keeps the rest: with the cost
// m=65535,t=2,p=1, the part $v=19$m=65536,t=2,p=1$ becomes $v=19$m=65535,t=2,p=1$. Salt and hash
// stay those of the old cost, which is enough for judging the cost alone. The entry must contain
// m=, otherwise the last substr throws std::out_of_range.
std::string EntryWithCost(std::string_view entry, std::string_view cost) {
  const size_t start = entry.find("m=");
  const size_t end = entry.find('$', start);
  return std::string(entry.substr(0, start)) + std::string(cost) + std::string(entry.substr(end));
}

// A cheap entry would make guessing cheap; a dear one would keep the check running for minutes.
TEST(AccessEntryCost, OnlyInteractiveToModerateCostsAreChecked) {
  const std::string entry =
      *portsetup::MakeFpgaAccessEntry("CODE", portsetup::EntryCost::Interactive);
  const std::string cheap = *portsetup::MakeFpgaAccessEntry("CODE", portsetup::EntryCost::Cheapest);
  struct Case {
    std::string entry;
    bool accepted;
  };
  // The cases sit on and just past the bounds: m=262144 with t=3 passes, while m=65535, m=262145,
  // t=1 and t=4 are refused, as is p=2. Others are malformed: a number too large for 64 bits, a
  // minus sign, m and t swapped, p left out, an empty entry. Another Argon2 variant is refused
  // even with a cost in range.
  const std::vector<Case> cases = {
      {entry, true},
      {cheap, false},
      {EntryWithCost(entry, "m=262144,t=3,p=1"), true},
      {EntryWithCost(entry, "m=65535,t=2,p=1"), false},
      {EntryWithCost(entry, "m=65536,t=1,p=1"), false},
      {EntryWithCost(entry, "m=262145,t=3,p=1"), false},
      {EntryWithCost(entry, "m=65536,t=4,p=1"), false},
      {EntryWithCost(entry, "m=4194304,t=4000000000,p=1"), false},
      {EntryWithCost(entry, "m=65536,t=2,p=2"), false},
      {EntryWithCost(entry, "m=99999999999999999999999,t=2,p=1"), false},
      {EntryWithCost(entry, "m=-65536,t=2,p=1"), false},
      {EntryWithCost(entry, "t=2,m=65536,p=1"), false},
      {EntryWithCost(entry, "m=65536,t=2"), false},
      {"$argon2i$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA", false},
      {"", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(portsetup::FpgaAccessEntryCostAccepted(c.entry), c.accepted) << c.entry;
}

TEST(AccessEntryCost, DearEntryIsRefusedAtOnce) {
  if (::geteuid() != 0) GTEST_SKIP() << "only a file that root owns is trusted: needs root";
  const testsupport::TempFolder folder;
  const std::string entry =
      *portsetup::MakeFpgaAccessEntry("CODE", portsetup::EntryCost::Interactive);
  const fs::path file =
      folder.write("FpgaAccess.cfg", "Code1=" + EntryWithCost(entry, "m=4194304,t=4000000000,p=1") +
                                         "\r\n## END\r\n");
  // Argon2 counts m in KiB, so this entry asks for 4 GiB and four billion passes. An answer within
  // a second means the cost was judged before any hashing.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(FpgaAccessCodeAccepted("CODE", file));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  const fs::path cheap = folder.write(
      "cheap.cfg",
      "Code1=" + *portsetup::MakeFpgaAccessEntry("CODE", portsetup::EntryCost::Cheapest) +
          "\r\n## END\r\n");
  // The code matches this entry, so the refusal is due to its cost.
  EXPECT_FALSE(FpgaAccessCodeAccepted("CODE", cheap));
}

// The codes come from beside the installed programs, never from the program folder.
TEST(AccessFilePlace, BesideTheProgramsOrTheSetting) {
  ::unsetenv("KORVEX_FPGA_ACCESS_FILE");
  // /proc/self/exe links to the running test, so a test in /opt/k/bin expects
  // /opt/k/etc/korvex/FpgaAccess.cfg. The variable is cleared first because a set value takes
  // precedence, and again at the end so that later tests in this process do not see it.
  const fs::path programs = fs::read_symlink("/proc/self/exe").parent_path();
  EXPECT_EQ(portsetup::FpgaAccessFile(),
            programs.parent_path() / "etc" / "korvex" / "FpgaAccess.cfg");
  ::setenv("KORVEX_FPGA_ACCESS_FILE", "/somewhere/codes.cfg", 1);
  EXPECT_EQ(portsetup::FpgaAccessFile(), fs::path("/somewhere/codes.cfg"));
  ::unsetenv("KORVEX_FPGA_ACCESS_FILE");
}

TEST(FactoryAccessFile, HoldsNoCode) {
  const fs::path file = fs::path(KORVEX_PROGRAM_FILES) / "Config" / "FpgaAccess.cfg";
  const std::string text = testsupport::ReadFile(file);
  // Looks for Code only at the start of a line, so the word may still appear within a comment.
  EXPECT_EQ(text.find("\nCode"), std::string::npos) << "no entry line";
  EXPECT_FALSE(FpgaAccessCodeAccepted("", file));
  EXPECT_NE(text.find("## END"), std::string::npos);
}

// Runs the entry program with `input` as its standard input; its exit status and output.
std::pair<int, std::string> RunEntryProgram(const testsupport::TempFolder& folder,
                                            const std::string& input,
                                            const std::vector<std::string>& args = {}) {
  // A file as standard input needs nobody to feed the child and gives it an end of file after the
  // last byte, even when the input is empty.
  const fs::path in = folder.write("code.in", input);
  const fs::path out = folder.path() / "entry.out";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<std::string> argv = {KORVEX_ENTRY_PROGRAM};
  argv.insert(argv.end(), args.begin(), args.end());
  // These pointers lead into argv's strings, so argv must be complete before they are taken and
  // stay unchanged until the spawn. The closing null pointer marks the end of the arguments.
  std::vector<char*> raw;
  for (std::string& a : argv) raw.push_back(a.data());
  raw.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, raw[0], &actions, nullptr, raw.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = -1;
  // Waiting first means the child has finished writing when its output is read. A failed spawn or
  // a child killed by a signal gives -1, which differs from every status the tests expect.
  if (spawned != 0 || ::waitpid(pid, &status, 0) != pid) return {-1, {}};
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, testsupport::ReadFile(out)};
}

TEST(AccessEntryProgram, MakesAnEntryTheLockAccepts) {
  testsupport::TempFolder folder;
  const std::string code = porttest::RandomAccessCode();
  // The code goes in with a CRLF, yet the entry must accept the bare code below: the program has
  // to drop the line ending before it makes the entry, because the check compares the whole code.
  const auto [status, output] = RunEntryProgram(folder, code + "\r\n");
  ASSERT_EQ(status, 0);
  ASSERT_FALSE(output.empty());
  EXPECT_EQ(output.find(code), std::string::npos) << "the code is not in the entry";
  EXPECT_EQ(output.rfind("$argon2id$", 0), 0u) << output;
  const std::string entry = output.substr(0, output.find('\n'));
  const fs::path file = folder.write("FpgaAccess.cfg", "Code1=" + entry + "\r\n## END\r\n");
  EXPECT_TRUE(FpgaAccessCodeAccepted(code, file));
  EXPECT_FALSE(FpgaAccessCodeAccepted(Lower(code), file));
}

TEST(AccessEntryProgram, RefusesAnEmptyCodeAndArguments) {
  testsupport::TempFolder folder;
  // Status 1 stands for an empty code, with or without a line break, and 2 for arguments, even
  // when standard input holds a code.
  EXPECT_EQ(RunEntryProgram(folder, "").first, 1);
  EXPECT_EQ(RunEntryProgram(folder, "\n").first, 1);
  // A code on the command line would be visible to every user of the machine.
  EXPECT_EQ(RunEntryProgram(folder, "X\n", {"X"}).first, 2);
}

TEST(FpgaDownloadOutcome, VersionAndResultTable) {
  const std::string completed =
      "Download Completed! Please close Korvex Window and reset hardware.";
  const std::string failed = "Download Fail! Please check again!";
  const std::string restart =
      "Please restart Korvex Window, hardware and check FPGA version again. \n"
      " If the FPGA version is not correct, please download again.";
  struct Case {
    bool downloaded;
    uint8_t major, minor;
    const std::string& message;
  };
  // The expected messages fit major * 10 + minor >= 15 and not an ordinary version comparison: 1.5
  // and 0.15 both give 15 and count as completed, while 1.4 gives 14 and asks for a restart. A
  // failed download gives the failure text whatever the version.
  const Case cases[] = {
      {true, 1, 5, completed}, {true, 1, 4, restart},   {true, 0, 0, restart},
      {true, 2, 0, completed}, {true, 1, 9, completed}, {true, 0, 15, completed},
      {false, 1, 5, failed},   {false, 1, 4, failed},   {false, 0, 0, failed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.downloaded) + " " + std::to_string(c.major) + "." +
                 std::to_string(c.minor));
    EXPECT_EQ(portsetup::FpgaDownloadOutcome(c.downloaded, c.major, c.minor), c.message);
  }
}

TEST(FpgaProgressText, RoundsToWholePercent) {
  // The full scale is 300, so the percentage is position / 3 to the nearest whole: 1 gives 0.33
  // and 0%, 2 gives 0.67 and 1%, 5 gives 1.67 and 2%, 299 gives 99.67 and 100%.
  const std::pair<int, const char*> cases[] = {{1, "0%"},    {2, "1%"},     {3, "1%"},
                                               {150, "50%"}, {299, "100%"}, {300, "100%"},
                                               {4, "1%"},    {5, "2%"}};
  for (const auto& [position, text] : cases) EXPECT_EQ(portsetup::FpgaProgressText(position), text);
}

std::string Image(size_t blocks, bool ff_end) {
  std::string bytes = "header";
  // The explicit length is needed because the marker holds zero bytes; without it the string would
  // end after the first byte.
  bytes += std::string("\x40\x00\x01\x00", 4);
  // The remainder keeps the fill byte at 199 or less, so no data block can pass for the 0xFF end
  // block.
  for (size_t b = 0; b < blocks; ++b) bytes += std::string(256, static_cast<char>(b % 200));
  if (ff_end) bytes += std::string(256, '\xFF');
  return bytes;
}

TEST(FpgaImageRefusal, JudgesAsTheDeviceLibrary) {
  testsupport::TempFolder folder;
  struct Case {
    fs::path file;
    bool refused;
  };
  // The limit is 2048 data blocks with the end block not counted: 2048 plus the end block passes,
  // 2049 plus it fails. A missing end block is no reason to refuse, but a missing marker is, and
  // so is a marker with just five bytes behind it.
  const Case cases[] = {
      {folder.write("good.pof", Image(3, true)), false},
      {folder.write("no_end.pof", Image(3, false)), false},
      {folder.write("largest.pof", Image(2048, true)), false},
      {folder.write("too_long.pof", Image(2049, true)), true},
      {folder.write("no_marker.pof", std::string(2048, 'x')), true},
      {folder.write("marker_only.pof", std::string("\x40\x00\x01\x00", 4) + "short"), true},
      {folder.path() / "missing.pof", true},
      {folder.path(), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const auto refusal = portsetup::FpgaImageRefusal(c.file);
    EXPECT_EQ(refusal.has_value(), c.refused);
    if (refusal) {
      EXPECT_EQ(*refusal, "FPGA file error!");
    }
  }
}

}  // namespace
