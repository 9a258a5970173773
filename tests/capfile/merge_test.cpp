// Joining the capture files of a folder.
#include "capfile/encio.h"
#include "tests/capfile/enc_testkit.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using enctest::EncFileBuilder;
using enctest::Loaded;

namespace {

std::vector<uint8_t> filled(size_t n, uint8_t value) { return std::vector<uint8_t>(n, value); }

// A sound file with one 60-byte frame of value.
EncFileBuilder one_frame(uint8_t value) {
  auto b = EncFileBuilder::standard();
  b.frame(filled(60, value)).end();
  return b;
}

// Forty bytes are enough to hold the 17-byte signature, so the file is refused for what it
// contains and not for its length.
EncFileBuilder not_a_capture() {
  EncFileBuilder b;
  b.raw(filled(40, 'x'));
  return b;
}

class MergeTest : public ::testing::Test {
 protected:
  enctest::ScopedTimeZone zone_{"Europe/Berlin"};
  testsupport::TempFolder dir_;
  std::string folder() const { return dir_.path().string() + "/"; }
  void put(const std::string& name, const EncFileBuilder& b) { b.save(dir_.file(name)); }
};

TEST_F(MergeTest, JoinsMatchingFilesInNameOrder) {
  // Made in reverse order, so only the name order puts x_1 first.
  auto second = EncFileBuilder::standard();
  second.frame(filled(61, 2), 200).frame(filled(62, 3), 300).end();
  put("x_2.enc", second);
  auto first = EncFileBuilder::standard();
  first.frame(filled(60, 1), 100).end();
  put("x_1.enc", first);
  // Sound content under two names that must not match: y_1.enc lacks the prefix, and x_3.txt has
  // the prefix but the wrong extension.
  auto other = EncFileBuilder::standard();
  other.frame(filled(63, 9), 900).end();
  put("y_1.enc", other);
  put("x_3.txt", other);

  ASSERT_EQ(MergeEncFile(folder(), "x_", dir_.file("all.out.enc")), 1);
  // Date and time unit are the same in both inputs, so the ticks carry over unchanged and the
  // output equals, byte for byte, one file with a single header and a single end record.
  auto expected = EncFileBuilder::standard();
  expected.frame(filled(60, 1), 100).frame(filled(61, 2), 200).frame(filled(62, 3), 300).end();
  EXPECT_EQ(enctest::file_bytes(dir_.file("all.out.enc")), expected.bytes());
}

TEST_F(MergeTest, NoMatchingFileGivesNoOutput) {
  put("y_1.enc", one_frame(1));
  EXPECT_EQ(MergeEncFile(folder(), "x_", dir_.file("out.enc")), 0);
  EXPECT_FALSE(fs::exists(dir_.file("out.enc")));
  EXPECT_EQ(MergeEncFile(dir_.file("missing") + "/", "", dir_.file("out.enc")), 0);
}

// The extension matches in either case, and the name order ignores case too: plain byte order
// would put B.ENC (0x42) before a.enc (0x61), yet the frame of a.enc comes first.
TEST_F(MergeTest, EmptyPrefixTakesEveryFile) {
  put("a.enc", one_frame(1));
  put("B.ENC", one_frame(2));
  ASSERT_EQ(MergeEncFile(folder(), "", dir_.file("out.merged")), 1);
  Loaded l(dir_.file("out.merged"));
  ASSERT_EQ(l.count, 2);
  EXPECT_EQ(l.bytes(0), filled(60, 1));
  EXPECT_EQ(l.bytes(1), filled(60, 2));
}

TEST_F(MergeTest, NeverReadsItsOwnOutput) {
  put("x_1.enc", one_frame(1));
  // This name has both the prefix and the extension, so the second run finds it in the folder;
  // reading it would give two frames instead of one.
  const std::string out = dir_.file("x_all.enc");
  ASSERT_EQ(MergeEncFile(folder(), "x_", out), 1);
  const auto once = enctest::file_bytes(out);
  ASSERT_EQ(MergeEncFile(folder(), "x_", out), 1);
  EXPECT_EQ(enctest::file_bytes(out), once);
  // The output as the only match: nothing to join, and the output is left alone.
  fs::remove(dir_.file("x_1.enc"));
  EXPECT_EQ(MergeEncFile(folder(), "x_", out), 0);
  EXPECT_EQ(enctest::file_bytes(out), once);
}

// A file without the signature ends the whole merge: the sound x_3.enc is not joined, but the
// frame of x_1.enc is kept and the result is still 1.
TEST_F(MergeTest, BadInputEndsTheMerge) {
  put("x_1.enc", one_frame(1));
  put("x_2.enc", not_a_capture());
  put("x_3.enc", one_frame(3));
  ASSERT_EQ(MergeEncFile(folder(), "x_", dir_.file("out")), 1);
  EXPECT_EQ(enctest::file_bytes(dir_.file("out")), one_frame(1).bytes());
}

TEST_F(MergeTest, BadFirstInputGivesNoOutput) {
  put("x_1.enc", not_a_capture());
  put("x_2.enc", one_frame(1));
  EXPECT_EQ(MergeEncFile(folder(), "x_", dir_.file("out")), 0);
  EXPECT_FALSE(fs::exists(dir_.file("out")));
}

TEST_F(MergeTest, DamagedFrameEndsThatInputOnly) {
  auto a = EncFileBuilder::standard();
  // The second frame claims 99 bytes but its record holds 60. It and the frame after it are lost,
  // yet the merge goes on to x_2.enc, whose type-2 record is passed over. Values 1, 3 and 5
  // remain.
  a.frame(filled(60, 1)).frame(filled(60, 2), 0, 99).frame(filled(60, 4)).end();
  put("x_1.enc", a);
  auto b = EncFileBuilder::standard();
  b.frame(filled(60, 3)).record(2, filled(5, 0)).frame(filled(60, 5)).end();
  put("x_2.enc", b);
  ASSERT_EQ(MergeEncFile(folder(), "x_", dir_.file("out")), 1);
  Loaded l(dir_.file("out"));
  ASSERT_EQ(l.result, 1);
  ASSERT_EQ(l.count, 3);
  EXPECT_EQ(l.bytes(0), filled(60, 1));
  EXPECT_EQ(l.bytes(1), filled(60, 3));
  EXPECT_EQ(l.bytes(2), filled(60, 5));
}

TEST_F(MergeTest, LaterInputsOfOtherDaysAndUnitsKeepTheirTimes) {
  auto a = EncFileBuilder::standard();
  a.frame(filled(60, 1), 1800250000).end();  // 2006-01-12 01:00:00.5
  put("x_1.enc", a);
  EncFileBuilder b;  // 2006-01-14, 1 us ticks
  // 0x342E is two days after kDate, and 7,200,000,001 ticks of 1 us are 02:00:00.000001. The
  // output keeps the first file's 2 us ticks, which cannot hold the odd microsecond.
  b.signature().version(4, 0x342E, 5).frame(filled(60, 2), 7200000001).end();
  put("x_2.enc", b);
  ASSERT_EQ(MergeEncFile(folder(), "x_", dir_.file("out")), 1);
  Loaded l(dir_.file("out"));
  ASSERT_EQ(l.count, 2);
  EXPECT_EQ(l.time_ns(0), enctest::local_ns(2006, 1, 12, 1, 0, 0, 500000));
  // 1 us on a 2 us grid.
  EXPECT_EQ(l.time_ns(1), enctest::local_ns(2006, 1, 14, 2, 0, 0, 0));
}

}  // namespace
