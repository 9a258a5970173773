// Reading capture files: the format's worked examples and a table of damaged files.
#include "capfile/encio.h"
#include "tests/capfile/enc_testkit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

using enctest::EncFileBuilder;
using enctest::Loaded;

namespace {

std::vector<uint8_t> pattern(size_t n, uint8_t first = 0) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(first + i);
  return v;
}

class ReaderTest : public ::testing::Test {
 protected:
  enctest::ScopedTimeZone zone_{"Europe/Berlin"};
  testsupport::TempFolder dir_;
  std::string save(const EncFileBuilder& b, const std::string& name = "t.enc") {
    const std::string path = dir_.file(name);
    b.save(path);
    return path;
  }
};

TEST_F(ReaderTest, DecodesTimeOfDayAndBytes) {
  // 1,800,250,000 ticks of 2 us after midnight of 2006-01-12.
  auto b = EncFileBuilder::standard();
  b.frame({0x0A, 0x1B, 0xFF}, 1800250000).end();
  Loaded l(save(b));
  ASSERT_EQ(l.result, 1);
  ASSERT_EQ(l.count, 1);
  EXPECT_STREQ(l[0].text, "0A 1B FF ");
  EXPECT_EQ(l[0].length, 3);
  EXPECT_EQ(l[0].year, 2006);
  EXPECT_EQ(l[0].month, 1);
  EXPECT_EQ(l[0].day, 12);
  EXPECT_EQ(l[0].hour, 1);
  EXPECT_EQ(l[0].minute, 0);
  EXPECT_EQ(l[0].second, 0);
  EXPECT_EQ(l[0].microseconds, 500000);
  EXPECT_EQ(l[0].daylight, -1);
  // The stored time bytes are handed over as they are, lowest byte first: 1,800,250,000 is
  // 0x6B4DA290.
  const uint8_t expected_time[6] = {0x90, 0xA2, 0x4D, 0x6B, 0x00, 0x00};
  EXPECT_EQ(0, std::memcmp(l[0].time_bytes, expected_time, 6));
}

TEST_F(ReaderTest, OtherMajorVersionReadsTheSameTimes) {
  // Frames right behind the version record, as other writers make them.
  EncFileBuilder b;
  b.signature().version(4).frame(pattern(60), 1800250000).end();
  Loaded l(save(b));
  ASSERT_EQ(l.result, 1);
  ASSERT_EQ(l.count, 1);
  EXPECT_EQ(l[0].hour, 1);
  EXPECT_EQ(l[0].microseconds, 500000);
}

TEST_F(ReaderTest, SixthTimeByteCountsDays) {
  auto b = EncFileBuilder::standard();
  // The low five bytes hold the ticks of the day and the sixth adds whole days: 12 + 3 = 15. Taken
  // as one 48-bit count of 2 us ticks, the time would land some 76 days later.
  b.frame(pattern(60), (uint64_t{3} << 40) + 1800250000).end();
  Loaded l(save(b));
  ASSERT_EQ(l.count, 1);
  EXPECT_EQ(l[0].day, 15);
  EXPECT_EQ(l[0].hour, 1);
  EXPECT_EQ(l[0].microseconds, 500000);
}

TEST_F(ReaderTest, EveryTimeUnit) {
  struct Case {
    uint8_t unit;
    uint64_t ticks;
    int64_t expected_us;
  };
  // For units 0 to 6 a tick is 15, 0.838096, 15, 0.5, 2, 1 and 0.1 us. Fractions are cut, not
  // rounded: 3 ticks of 0.5 us give 1, and 36000001239 ticks of 0.1 us end in 123, not 124. The
  // unit 1 counts that come out whole catch arithmetic that lands just below: 312500 * 52381 /
  // 62500 is exactly 261905, and a hair less would be cut to 261904.
  const Case cases[] = {{0, 1000, 15000},
                        {1, 1000001, 838096},
                        {2, 3, 45},
                        {3, 3, 1},
                        {4, 3, 6},
                        {5, 3600000123, 3600000123},
                        {6, 36000001239, 3600000123},
                        // 0.838096 us = 52381/62500 us: these tick counts are whole microseconds.
                        {1, 312500, 261905},
                        {1, 2500000, 2095240},
                        {1, 1250000, 1047620}};
  for (const auto& c : cases) {
    EncFileBuilder b;
    b.signature().version(1, EncFileBuilder::kDate, c.unit).frame(pattern(60), c.ticks).end();
    Loaded l(save(b));
    ASSERT_EQ(l.count, 1) << int{c.unit};
    EXPECT_EQ(l.time_ns(0) / 1000 - enctest::local_ns(2006, 1, 12, 0, 0, 0, 0) / 1000,
              c.expected_us)
        << "unit " << int{c.unit};
  }
}

TEST_F(ReaderTest, StopsAtTenThousandFrames) {
  auto b = EncFileBuilder::standard();
  for (int i = 0; i < 12000; ++i)
    b.frame(pattern(60, static_cast<uint8_t>(i)), static_cast<uint64_t>(i));
  b.end();
  Loaded l(save(b));
  EXPECT_EQ(l.result, 1);
  // Reaching the limit is no error: the result stays 1 and the last 2000 frames are left out.
  // Frame 9999 starts with byte 15, as 9999 mod 256 is 15.
  ASSERT_EQ(l.count, 10000);
  EXPECT_EQ(l.bytes(9999), pattern(60, static_cast<uint8_t>(9999)));
}

TEST_F(ReaderTest, FileLargerThanTheKeptBuffer) {
  auto b = EncFileBuilder::standard();
  // The 40 MiB type-2 record sits between the frames, so the second frame is found only if the
  // reader gets past all of it.
  b.frame(pattern(60, 1)).record(2, std::vector<uint8_t>(40u << 20)).frame(pattern(61, 2)).end();
  const std::string big = save(b, "big.enc");
  auto s = EncFileBuilder::standard();
  s.frame(pattern(62, 3)).end();
  const std::string small = save(s, "small.enc");
  // Alternating big and small loads shows whether anything left by one disturbs the next, in both
  // directions.
  for (int round = 0; round < 2; ++round) {
    Loaded l(big);
    ASSERT_EQ(l.count, 2);
    EXPECT_EQ(l.bytes(1), pattern(61, 2));
    Loaded after(small);
    ASSERT_EQ(after.count, 1);
    EXPECT_EQ(after.bytes(0), pattern(62, 3));
  }
}

TEST_F(ReaderTest, MissingFileAndDirectory) {
  Loaded missing(dir_.file("none.enc"));
  EXPECT_EQ(missing.result, 0);
  EXPECT_EQ(missing.count, Loaded::kUntouched);
  Loaded folder(dir_.path().string());
  EXPECT_EQ(folder.result, 0);
  EXPECT_EQ(folder.count, Loaded::kUntouched);
}

TEST_F(ReaderTest, PipeIsRefusedWithoutWaitingForAWriter) {
  const std::string path = dir_.file("pipe.enc");
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  // Opening a pipe for reading normally waits for a writer, so the load runs in its own thread and
  // gets five seconds. The future from std::async waits in its destructor, so a stuck load would
  // hang the test without the writer opened below.
  auto load = std::async(std::launch::async, [path] {
    Loaded l(path);
    return std::pair{l.result, l.count};
  });
  const bool prompt = load.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
  if (!prompt) {
    // Lets a reader stuck in open() go on, so the test ends either way.
    const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) ::close(writer);
  }
  EXPECT_TRUE(prompt);
  const auto [result, count] = load.get();
  EXPECT_EQ(result, 0);
  EXPECT_EQ(count, Loaded::kUntouched);
}

// What the reader makes of damaged or unusual files: its result, the frames it keeps
// (kUntouched: the count was not written) and their first bytes.
struct BadFile {
  const char* name;
  EncFileBuilder file;
  int32_t result;
  int32_t count;
};

std::vector<BadFile> bad_files() {
  // DamagedFiles repeats these lengths and first bytes (60 from 0x10, 61 from 0x20) in its checks,
  // so both places have to change together.
  const auto a = pattern(60, 0x10);
  const auto b = pattern(61, 0x20);
  // Gives a new builder on each call and adds no end record, so a case can put its damage right
  // behind two sound frames.
  const auto good = [&] {
    auto f = EncFileBuilder::standard();
    f.frame(a).frame(b);
    return f;
  };
  std::vector<BadFile> cases;
  cases.push_back({"empty file", EncFileBuilder(), 0, Loaded::kUntouched});
  cases.push_back({"signature only", EncFileBuilder().signature(), 0, Loaded::kUntouched});
  {
    EncFileBuilder f;
    // The 13th byte is X where the signature has a space: matching the readable words alone is not
    // enough.
    f.raw({'T', 'R', 'S', 'N', 'I', 'F', 'F', ' ', 'd', 'a', 't', 'a', 'X', ' ', ' ', ' ', 0x1A})
        .version()
        .frame(a)
        .end();
    cases.push_back({"other bytes after TRSNIFF data", f, 0, Loaded::kUntouched});
  }
  {
    EncFileBuilder f;
    f.signature().frame(a).frame(b).end();
    cases.push_back({"first record is a frame, not the version", f, 0, Loaded::kUntouched});
  }
  {
    EncFileBuilder f;
    f.signature().version(1, EncFileBuilder::kDate, 4, 1, 10).frame(a).end();
    cases.push_back({"version record too short", f, 0, Loaded::kUntouched});
  }
  {
    EncFileBuilder f;
    f.signature().version().cut(5);
    cases.push_back({"version record cut off", f, 0, Loaded::kUntouched});
  }
  {
    EncFileBuilder f;
    f.signature().version(1, EncFileBuilder::kDate, 7).frame(a).end();
    cases.push_back({"unknown time unit", f, 0, Loaded::kUntouched});
  }
  {
    auto f = EncFileBuilder::standard();
    f.end();
    cases.push_back({"header records and end only", f, 0, Loaded::kUntouched});
  }
  {
    EncFileBuilder f;
    f.signature().version(4).end();
    // Unlike the major 1 file without frames above, which gives 0 and leaves the count alone, this
    // one counts as read: result 1 and a written count of 0.
    cases.push_back({"other major version, no frames", f, 1, 0});
  }
  {
    EncFileBuilder f;
    f.signature().version().record_header(7, 1000).raw(a);
    cases.push_back({"header record longer than the file", f, 0, Loaded::kUntouched});
  }
  {
    auto f = EncFileBuilder::standard();
    f.end().frame(a).end();
    cases.push_back({"end record before any frame", f, 0, Loaded::kUntouched});
  }
  cases.push_back({"sound file", good().end(), 1, 2});
  cases.push_back({"missing end record", good(), 1, 2});
  cases.push_back({"end record cut short", good().raw({3, 0, 0}), 1, 2});
  {
    auto f = good();
    f.frame(pattern(70)).cut(10);
    cases.push_back({"last frame cut off", f, 1, 2});
  }
  {
    auto f = good();
    // A 70-byte frame takes 90 bytes: 6 of record header, 14 of frame header and the data. Cutting
    // 80 leaves 10, so the frame header breaks off after 4 bytes.
    f.frame(pattern(70)).cut(80);
    cases.push_back({"last frame header cut off", f, 1, 2});
  }
  {
    auto f = good();
    f.frame({}).frame(a).end();
    cases.push_back({"zero-length frame", f, 1, 2});
  }
  {
    auto f = good();
    f.record_header(4, 10).raw(pattern(10)).frame(a).end();
    cases.push_back({"record shorter than its frame header", f, 1, 2});
  }
  {
    auto f = good();
    f.frame(pattern(60), 0, 61).frame(a).end();
    // Result 0 goes with a count of 2 here: the frames read before the bad one are still handed
    // over, so a caller has texts to free even after a 0.
    cases.push_back({"frame size larger than its record", f, 0, 2});
  }
  {
    auto f = good();
    // The record length is true to the bytes that follow (14 + 60 + 65536), so nothing is cut off.
    // The record is refused because 65596 bytes of frame data exceed the 16-bit limit of 65535.
    f.frame(pattern(60), 0, 60, 0x10000 + 74).raw(pattern(0x10000)).end();
    cases.push_back({"record too long for a 16-bit frame", f, 0, 2});
  }
  {
    auto f = EncFileBuilder::standard();
    f.frame(a).record(2, pattern(30)).frame(b).end();
    cases.push_back({"other record between frames", f, 1, 2});
  }
  return cases;
}

TEST_F(ReaderTest, DamagedFiles) {
  const auto cases = bad_files();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Loaded l(save(c.file));
    EXPECT_EQ(l.result, c.result);
    ASSERT_EQ(l.count, c.count);
    if (c.count >= 1) {
      EXPECT_EQ(l.bytes(0), pattern(60, 0x10));
    }
    if (c.count >= 2) {
      EXPECT_EQ(l.bytes(1), pattern(61, 0x20));
    }
    // kUntouched is negative and maps to index 0. The entry after the last kept frame must have a
    // null text, so a rejected frame leaves nothing behind to free.
    const size_t filled = c.count > 0 ? static_cast<size_t>(c.count) : 0;
    EXPECT_EQ(l[filled].text, nullptr);
  }
}

}  // namespace
