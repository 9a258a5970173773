// User texts: patterns filled in order, and the program's translator behind KorvexText::tr.

#include "platform/ui_text.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct FillCase {
  const char* pattern;
  std::vector<std::string> args;
  const char* expected;
};

class FillTextTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillTextTest, Fills) {
  const FillCase& c = GetParam();
  std::string text;
  switch (c.args.size()) {
    case 0: text = platform::fill_text(c.pattern, {}); break;
    case 1: text = platform::fill_text(c.pattern, {c.args[0]}); break;
    default: text = platform::fill_text(c.pattern, {c.args[0], c.args[1]}); break;
  }
  EXPECT_EQ(text, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FillTextTest,
    ::testing::Values(
        FillCase{"File %1 doesn't exist!", {"a.cfg"}, "File a.cfg doesn't exist!"},
        // A translation may put the arguments in another order.
        FillCase{
            "%2 を開くための %1", {"xdg-open", "book.xlsx"}, "book.xlsx を開くための xdg-open"},
        // An argument's own "%2" is not filled again.
        FillCase{"%1 and %2", {"50%2", "x"}, "50%2 and x"}, FillCase{"100% done", {}, "100% done"},
        FillCase{"%3 stays", {"a"}, "%3 stays"}, FillCase{"ends with %", {"a"}, "ends with %"}));

TEST(KorvexTextTest, EnglishIsTheSourceItself) {
  platform::set_translator_hook(nullptr);
  const char* source = "Apply";
  EXPECT_EQ(KorvexText::tr(source), source);
}

TEST(KorvexTextTest, TranslatedTextsStayValidAcrossHooks) {
  int lookups = 0;
  platform::set_translator_hook([&lookups](const char* source) {
    ++lookups;
    return std::string(source) == "Apply" ? std::string("適用") : std::string(source);
  });
  const char* first = KorvexText::tr("Apply");
  EXPECT_STREQ(first, "適用");
  // Looked up once; the same text again is the same pointer.
  EXPECT_EQ(KorvexText::tr("Apply"), first);
  EXPECT_EQ(lookups, 1);
  platform::set_translator_hook([](const char*) { return std::string("other"); });
  EXPECT_STREQ(KorvexText::tr("Apply"), "other");
  EXPECT_STREQ(first, "適用");
  platform::set_translator_hook(nullptr);
}

}  // namespace
