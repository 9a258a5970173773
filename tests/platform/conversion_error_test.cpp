// The one conversion error: its English message, the box's readable form, and a plain message.

#include "platform/conversion_error.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ConversionError, NotAnIntegerNamesTheTextInBothForms) {
  struct Case {
    std::string text;
    std::string what;
    std::string shown;
  };
  const std::string long_text(100, '7');
  const Case cases[] = {
      {"", "'' is not a valid integer value", "'' is not a valid integer value"},
      {"0xZZ", "'0xZZ' is not a valid integer value", "'0xZZ' is not a valid integer value"},
      // The exception keeps the text whole; the box cuts and escapes it.
      {"1\r2", "'1\r2' is not a valid integer value", "'1\\x0D2' is not a valid integer value"},
      {long_text, "'" + long_text + "' is not a valid integer value",
       "'" + std::string(64, '7') + "...' is not a valid integer value"},
  };
  for (const Case& c : cases) {
    try {
      throw platform::not_an_integer(c.text);
    } catch (const ConversionError& e) {
      EXPECT_EQ(std::string(e.what()), c.what);
      EXPECT_EQ(e.shown(), c.shown);
    }
  }
}

TEST(ConversionError, TheTextFormLeavesTheValueAsGiven) {
  EXPECT_EQ(platform::not_an_integer_text("1\r2"), "'1\r2' is not a valid integer value");
}

TEST(ConversionError, AMessageWithoutPatternShowsAsGiven) {
  const ConversionError e("bad value");
  EXPECT_STREQ(e.what(), "bad value");
  EXPECT_EQ(e.shown(), "bad value");
}

}  // namespace
