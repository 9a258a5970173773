// The owner of the reader's frame texts: what it reports, and that a new read starts from empty
// records with the texts of the last one released (the leak checker sees the frees).
#include "capfile/enc_frames.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// A stand-in reader: fills `fill` frames with a text of its own, reports `reported` (or leaves
// the count alone when it is below -1) and notes whether every record it got was empty.
struct FakeReader {
  int32_t fill = 0;
  int32_t reported = 0;
  int32_t result = 1;
  bool got_empty_records = false;

  int32_t operator()(EncFrame_T* frames, int32_t* count, const std::string&) {
    got_empty_records = true;
    for (int32_t i = 0; i < EncMaxFrames; ++i) got_empty_records &= frames[i].text == nullptr;
    for (int32_t i = 0; i < fill; ++i) {
      frames[i].text = static_cast<char*>(std::malloc(4));
      std::strcpy(frames[i].text, "AB ");
      frames[i].length = 1;
    }
    if (reported >= -1) *count = reported;
    return result;
  }
};

TEST(EncFrames, ReportsTheCountAndHoldsAtMostTheTableSize) {
  struct Case {
    const char* what;
    int32_t fill, reported, count, size;
  };
  const Case cases[] = {
      {"count left alone", 0, -2, -1, 0},
      {"nothing read", 0, 0, 0, 0},
      {"three frames", 3, 3, 3, 3},
      {"a count beyond the table", 2, EncMaxFrames + 5, EncMaxFrames + 5, EncMaxFrames},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    encio::EncFrames frames;
    FakeReader reader{c.fill, c.reported};
    EXPECT_EQ(frames.Load(reader, "x.enc"), 1);
    EXPECT_TRUE(reader.got_empty_records);
    EXPECT_EQ(frames.count(), c.count);
    EXPECT_EQ(frames.size(), c.size);
    for (int32_t i = 0; i < c.fill; ++i) EXPECT_STREQ(frames[i].text, "AB ");
  }
}

TEST(EncFrames, ANewReadStartsFromEmptyRecords) {
  encio::EncFrames frames;
  FakeReader first{5, 5, 0};
  EXPECT_EQ(frames.Load(first, "a.enc"), 0);
  FakeReader second{0, -2};
  frames.Load(second, "b.enc");
  EXPECT_TRUE(second.got_empty_records);
  EXPECT_EQ(frames.count(), -1);
}

}  // namespace
