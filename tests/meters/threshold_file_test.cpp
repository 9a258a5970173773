/*
 * Checks how the threshold file is split into lines, how its lines are written back and which
 * labels stand at chosen rows. The parser takes CR LF, LF or CR as the end of a line and stops
 * after 29 lines; a shorter file gives fewer lines, not an error.
 */
#include "counters/threshold_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using counters::ParseThresholdLines;

std::string Lines(int count, const char* end = "\r\n") {
  std::string text;
  for (int i = 1; i <= count; ++i) text += std::to_string(i * 10) + end;
  return text;
}

struct ParseCase {
  const char* name;
  std::string bytes;
  std::size_t lines;
  std::string last;
};

TEST(ThresholdFile, SplitsLinesAndStopsAfterTheLastRow) {
  const ParseCase cases[] = {
      {"29 CR LF lines", Lines(29), 29, "290"},
      {"30 lines: the 30th ignored", Lines(30), 29, "290"},
      {"LF only", Lines(29, "\n"), 29, "290"},
      {"CR only", Lines(29, "\r"), 29, "290"},
      {"no end after the last", Lines(28) + "290", 29, "290"},
      {"28 lines and their end: short", Lines(28), 28, "280"},
      {"empty file", "", 0, ""},
      {"empty lines count", "\r\n\r\n", 2, ""},
      {"text taken as it stands", " 1a\r\n", 1, " 1a"},
  };
  for (const ParseCase& c : cases) {
    const std::vector<std::string> lines = ParseThresholdLines(c.bytes);
    EXPECT_EQ(lines.size(), c.lines) << c.name;
    // back() on an empty vector is undefined, so the empty file is checked by its count alone.
    if (!lines.empty()) {
      EXPECT_EQ(lines.back(), c.last) << c.name;
    }
  }
}

TEST(ThresholdFile, WritesEveryLineWithCrLf) {
  EXPECT_EQ(counters::ThresholdFileText({"1000", "", "7"}), "1000\r\n\r\n7\r\n");
}

TEST(ThresholdFile, RowLabelsRunFromPacketsToOversize) {
  EXPECT_STREQ(counters::kThresholdRowLabels.front(), "Packet/s");
  EXPECT_STREQ(counters::kThresholdRowLabels[19], "Multi Colliision/s");
  EXPECT_STREQ(counters::kThresholdRowLabels.back(), "Oversize/s");
}

}  // namespace
