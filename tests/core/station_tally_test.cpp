// The station tallies MAC.txt and IP.txt.
#include "core/station_tally.h"
#include "core/program_state.h"
#include "core/station_tallies.h"
#include "tests/core/appcore_support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <set>
#include <thread>
#include <unistd.h>

using namespace appcoretest;
namespace fs = std::filesystem;

namespace {

const uint8_t kBroadcast[6] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
const uint8_t kStation[6] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55};
const uint8_t kOther[6] = {0x0A, 0xBC, 0xDE, 0xF0, 0x12, 0x34};
const uint8_t kIpA[4] = {192, 168, 0, 1};
const uint8_t kIpB[4] = {10, 0, 0, 254};

class StationTallyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureQtApp();
    fs::create_directories(folder());
    ResetCore(dir_.str());
  }
  fs::path folder() const { return dir_.path() / "Record" / "Filter"; }
  // The files as a reader sees them after the flush every reader calls first.
  std::vector<std::string> Mac() const {
    FlushStationTallies();
    return ReadCrLfLines(folder() / "MAC.txt");
  }
  std::vector<std::string> Ip() const {
    FlushStationTallies();
    return ReadCrLfLines(folder() / "IP.txt");
  }
  testsupport::TempFolder dir_;
};

TEST_F(StationTallyTest, BroadcastFromAStation) {
  Feed(Ipv4Frame(kBroadcast, kStation, kIpA, kIpB));
  EXPECT_EQ(Mac(), (std::vector<std::string>{"00 11 22 33 44 55 =1", "FF FF FF FF FF FF =1"}));
  // IP: source then destination, sorted.
  EXPECT_EQ(Ip(), (std::vector<std::string>{"0A 00 00 FE =1", "C0 A8 00 01 =1"}));
  Feed(Ipv4Frame(kStation, kBroadcast, kIpB, kIpA));
  Feed(Ipv4Frame(kStation, kOther, kIpB, kIpA));
  EXPECT_EQ(Mac(), (std::vector<std::string>{"00 11 22 33 44 55 =3", "0A BC DE F0 12 34 =1",
                                             "FF FF FF FF FF FF =2"}));
  EXPECT_EQ(Ip(), (std::vector<std::string>{"0A 00 00 FE =3", "C0 A8 00 01 =3"}));
  EXPECT_EQ(ReadFile(folder() / "IP.txt"), "0A 00 00 FE =3\r\nC0 A8 00 01 =3\r\n");
}

TEST_F(StationTallyTest, EqualAddressesCountOnce) {
  Feed(Ipv4Frame(kStation, kStation, kIpA, kIpA));
  Feed(Ipv4Frame(kStation, kStation, kIpA, kIpA));
  EXPECT_EQ(Mac(), std::vector<std::string>{"00 11 22 33 44 55 =2"});
  EXPECT_EQ(Ip(), std::vector<std::string>{"C0 A8 00 01 =2"});
}

TEST_F(StationTallyTest, OnlyUntaggedIpv4CountsInIpTxt) {
  Bytes tagged = Ipv4Frame(kBroadcast, kStation, kIpA, kIpB);
  tagged[12] = 0x81;
  tagged[13] = 0x00;
  Feed(tagged);
  EXPECT_EQ(Mac().size(), 2u);
  EXPECT_FALSE(fs::exists(folder() / "IP.txt"));
}

TEST_F(StationTallyTest, FramesTooShortAreNotTallied) {
  Bytes frame = Ipv4Frame(kBroadcast, kStation, kIpA, kIpB);
  frame.resize(33);
  Feed(frame);
  EXPECT_EQ(Mac().size(), 2u);
  EXPECT_FALSE(fs::exists(folder() / "IP.txt"));
  frame.resize(11);
  Feed(frame);
  EXPECT_EQ(Mac(), (std::vector<std::string>{"00 11 22 33 44 55 =1", "FF FF FF FF FF FF =1"}));
}

TEST_F(StationTallyTest, TalliedInEveryMode) {
  for (uint8_t mode : {ModeNotSet, ModePg, ModeTap, ModeNicA, ModeNicB}) {
    CurrentMode = mode;
    Feed(Ipv4Frame(kBroadcast, kStation, kIpA, kIpB));
  }
  EXPECT_EQ(Mac()[0], "00 11 22 33 44 55 =5");
}

// Lines "K0000 =1" ... of a full file, with the key width of a MAC key.
std::string FullFile(size_t lines) {
  std::string text;
  char line[64];
  for (size_t i = 0; i < lines; ++i) {
    std::snprintf(line, sizeof line, "10 00 00 00 %02zX %02zX =1\r\n", i / 256, i % 256);
    text += line;
  }
  return text;
}

TEST_F(StationTallyTest, FullFileDropsItsFirstLineBeforeEachAddition) {
  WriteFile(folder() / "MAC.txt", FullFile(2000));
  // Destination 00:..., which sorts first, then source 0A:...: the second removal takes the
  // line just added for the destination.
  Feed(Ipv4Frame(kStation, kOther, kIpA, kIpB));
  const auto lines = Mac();
  ASSERT_EQ(lines.size(), 2000u);
  EXPECT_EQ(lines[0], "0A BC DE F0 12 34 =1");
  EXPECT_EQ(lines[1], "10 00 00 00 00 01 =1");
  EXPECT_EQ(lines[1999], "10 00 00 00 07 CF =1");
}

TEST_F(StationTallyTest, KnownAddressesInAFullFileDropNothing) {
  std::string text = FullFile(1999);
  text += "00 11 22 33 44 55 =9\r\n";  // unsorted, as edited by hand
  WriteFile(folder() / "MAC.txt", text);
  Feed(Ipv4Frame(kStation, kStation, kIpA, kIpB));
  const auto lines = Mac();
  ASSERT_EQ(lines.size(), 2000u);
  EXPECT_EQ(lines[1999], "00 11 22 33 44 55 =10");  // increased in place, not re-sorted
}

TEST_F(StationTallyTest, LongerFileIsNotTrimmed) {
  WriteFile(folder() / "MAC.txt", FullFile(2001));
  Feed(Ipv4Frame(kStation, kOther, kIpA, kIpB));
  EXPECT_EQ(Mac().size(), 2003u);
}

TEST_F(StationTallyTest, MalformedLinesAreKeptAsZero) {
  WriteFile(folder() / "MAC.txt",
            "FF FF FF FF FF FF =x7\nno equals sign\r\n00 11 22 33 44 55 =\n\n");
  Feed(Ipv4Frame(kBroadcast, kOther, kIpA, kIpB));
  EXPECT_EQ(Mac(), (std::vector<std::string>{"00 11 22 33 44 55 =0", "0A BC DE F0 12 34 =1",
                                             "FF FF FF FF FF FF =1", "no equals sign=0"}));
}

TEST_F(StationTallyTest, CountsSaturate) {
  WriteFile(folder() / "MAC.txt",
            "00 11 22 33 44 55 =2147483646\r\nFF FF FF FF FF FF =99999999999\r\n");
  Feed(Ipv4Frame(kBroadcast, kStation, kIpA, kIpB));
  Feed(Ipv4Frame(kBroadcast, kStation, kIpA, kIpB));
  EXPECT_EQ(Mac(), (std::vector<std::string>{"00 11 22 33 44 55 =2147483647",
                                             "FF FF FF FF FF FF =2147483647"}));
}

TEST_F(StationTallyTest, DuplicateKeysAreEachIncreased) {
  WriteFile(folder() / "MAC.txt", "00 11 22 33 44 55 =1\r\n00 11 22 33 44 55 =5\r\n");
  Feed(Ipv4Frame(kStation, kStation, kIpA, kIpB));
  EXPECT_EQ(Mac(), (std::vector<std::string>{"00 11 22 33 44 55 =2", "00 11 22 33 44 55 =6"}));
}

TEST_F(StationTallyTest, ANewWorkspaceHasTalliesOfItsOwn) {
  Feed(Ipv4Frame(kBroadcast, kStation, kIpA, kIpB));
  testsupport::TempFolder other;
  fs::create_directories(other.path() / "Record" / "Filter");
  WorkSpaceDir.set(other.str());
  Feed(Ipv4Frame(kBroadcast, kStation, kIpA, kIpB));
  FlushStationTallies();
  EXPECT_EQ(ReadCrLfLines(other.path() / "Record" / "Filter" / "MAC.txt")[0],
            "00 11 22 33 44 55 =1");
  EXPECT_EQ(Mac()[0], "00 11 22 33 44 55 =1");
}

// The reset between cases writes what was counted and then holds nothing: the next case's
// workspace starts from its own file, and the counts are never written into the old one later.
TEST_F(StationTallyTest, TheProgramResetWritesTheCountsAndForgetsThem) {
  using namespace std::chrono;
  SetStationTallyWriteInterval(hours(1));
  WriteFile(folder() / "MAC.txt", "00 11 22 33 44 55 =4\r\n");
  Feed(Ipv4Frame(kBroadcast, kStation, kIpA, kIpB));
  ResetCore(dir_.str());
  SetStationTallyWriteInterval(milliseconds(250));
  EXPECT_EQ(ReadCrLfLines(folder() / "MAC.txt"),
            (std::vector<std::string>{"00 11 22 33 44 55 =5", "FF FF FF FF FF FF =1"}));
  // Edited by hand after the reset: a fresh program reads it as it now stands.
  WriteFile(folder() / "MAC.txt", "00 11 22 33 44 55 =9\r\n");
  Feed(Ipv4Frame(kStation, kOther, kIpA, kIpB));
  EXPECT_EQ(Mac(), (std::vector<std::string>{"00 11 22 33 44 55 =10", "0A BC DE F0 12 34 =1"}));
}

TEST_F(StationTallyTest, AnUnreadableFileIsLeftAlone) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  WriteFile(folder() / "MAC.txt", "00 11 22 33 44 55 =4\r\n");
  fs::permissions(folder() / "MAC.txt", fs::perms::none);
  Feed(Ipv4Frame(kBroadcast, kStation, kIpA, kIpB));
  fs::permissions(folder() / "MAC.txt", fs::perms::owner_read);
  EXPECT_EQ(Mac(), std::vector<std::string>{"00 11 22 33 44 55 =4"});
}

// The same for root, who reads every file: a folder where the tally should be cannot be read.
TEST_F(StationTallyTest, AFolderInTheTallysPlaceIsLeftAlone) {
  fs::create_directory(folder() / "MAC.txt");
  Feed(Ipv4Frame(kBroadcast, kStation, kIpA, kIpB));
  EXPECT_TRUE(fs::is_directory(folder() / "MAC.txt"));
  EXPECT_TRUE(fs::is_empty(folder() / "MAC.txt"));
  EXPECT_EQ(Ip().size(), 2u);  // the other tally goes on
}

TEST_F(StationTallyTest, AReaderKeepsTheVersionItOpened) {
  Feed(Ipv4Frame(kBroadcast, kStation, kIpA, kIpB));
  FlushStationTallies();
  std::FILE* reader = std::fopen((folder() / "MAC.txt").c_str(), "rb");
  ASSERT_NE(reader, nullptr);
  for (int i = 0; i < 4; ++i) {
    Feed(Ipv4Frame(kBroadcast, kOther, kIpA, kIpB));
    FlushStationTallies();
  }
  char text[256] = {};
  const size_t n = std::fread(text, 1, sizeof text - 1, reader);
  std::fclose(reader);
  EXPECT_EQ(std::string(text, n), "00 11 22 33 44 55 =1\r\nFF FF FF FF FF FF =1\r\n");
  EXPECT_EQ(Mac(), (std::vector<std::string>{"00 11 22 33 44 55 =1", "0A BC DE F0 12 34 =4",
                                             "FF FF FF FF FF FF =5"}));
}

TEST_F(StationTallyTest, MissingFolderKeepsCountingInMemory) {
  fs::remove_all(folder());
  Feed(Ipv4Frame(kBroadcast, kStation, kIpA, kIpB));
  fs::create_directories(folder());
  Feed(Ipv4Frame(kBroadcast, kStation, kIpA, kIpB));
  EXPECT_EQ(Mac()[0], "00 11 22 33 44 55 =2");
  EXPECT_EQ(Mac()[1], "FF FF FF FF FF FF =2");
}

// A link at the tally's place, or under the spare's name of older builds, never leads the
// write to the file it points to; the link itself stays as it is.
TEST_F(StationTallyTest, LinksAreNeverWrittenThrough) {
  const fs::path victim = dir_.path() / "victim.txt";
  WriteFile(victim, "keep");
  struct Case {
    const char* name;
    fs::path link;
  };
  const Case cases[] = {
      {"tally path", folder() / "MAC.txt"},
      {"old spare name", folder() / ".MAC.txt.tmp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder());
    fs::create_directories(folder());
    fs::create_symlink(victim, c.link);
    WorkSpaceDir.set(dir_.str());  // read afresh
    for (int i = 0; i < 3; ++i) {
      Feed(Ipv4Frame(kBroadcast, kStation, kIpA, kIpB));
      FlushStationTallies();
    }
    EXPECT_EQ(ReadFile(victim), "keep");
    EXPECT_TRUE(fs::is_symlink(c.link));
    EXPECT_EQ(Ip().size(), 2u);  // the other tally goes on
  }
}

TEST_F(StationTallyTest, APipeAtTheTallysPlaceIsLeftAlone) {
  ASSERT_EQ(::mkfifo((folder() / "MAC.txt").c_str(), 0600), 0);
  Feed(Ipv4Frame(kBroadcast, kStation, kIpA, kIpB));
  FlushStationTallies();
  EXPECT_TRUE(fs::is_fifo(folder() / "MAC.txt"));
  // Nothing else was left in the folder: no spare of the refused tally.
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder())) {
    names.insert(entry.path().filename().string());
  }
  EXPECT_EQ(names, (std::set<std::string>{"IP.txt", "MAC.txt"}));
}

// While frames keep coming the files are replaced at most once an interval, and without any
// flush each count reaches its file within about one interval.
TEST_F(StationTallyTest, FilesAreReplacedAtABoundedRate) {
  using namespace std::chrono;
  constexpr auto kInterval = milliseconds(100);
  SetStationTallyWriteInterval(kInterval);
  const fs::path mac = folder() / "MAC.txt";
  std::set<ino_t> versions;
  const auto start = steady_clock::now();
  while (steady_clock::now() - start < milliseconds(550)) {
    Feed(Ipv4Frame(kBroadcast, kStation, kIpA, kIpB));
    struct stat st {};
    if (::stat(mac.c_str(), &st) == 0) versions.insert(st.st_ino);
    std::this_thread::sleep_for(microseconds(200));
  }
  EXPECT_GE(versions.size(), 2u);
  EXPECT_LE(versions.size(), 6u);
  Feed(Ipv4Frame(kStation, kOther, kIpA, kIpB));
  const auto sent = steady_clock::now();
  while (ReadFile(mac).find("0A BC DE F0 12 34 =1") == std::string::npos &&
         steady_clock::now() - sent < seconds(5)) {
    std::this_thread::sleep_for(milliseconds(5));
  }
  EXPECT_LT(steady_clock::now() - sent, kInterval * 5);
  SetStationTallyWriteInterval(milliseconds(250));
}

}  // namespace

namespace {

// Tallies of earlier workspaces wait in a vector until they are written: growing it must leave
// every tally's lines its own (they point into the tally's own pool).
TEST(StationTallyMemory, TalliesKeepTheirLinesWhenTheirVectorGrows) {
  std::vector<StationTally> tallies;
  for (int i = 0; i < 9; ++i) {
    StationTally tally;
    tally.Count("00 11 22 33 44 5" + std::to_string(i) + " ", "FF FF FF FF FF FF ");
    tallies.push_back(std::move(tally));
  }
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(tallies[static_cast<size_t>(i)].Text(),
              "00 11 22 33 44 5" + std::to_string(i) + " =1\r\nFF FF FF FF FF FF =1\r\n");
  }
}

}  // namespace
