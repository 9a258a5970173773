// The generated manufacturer table and its search, and the well-known address rules.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "classify/manuf_lookup.h"
#include "classify/oui_name_table.h"
#include "classify/special_addresses.h"

namespace {

// Checks the sorted prefix table through its own search, then the lists of special addresses and
// the helpers that compare address digits. Every row is looked up by its own number, and the
// numbers just below a row are tried as misses.
TEST(OuiNameTable, EveryRowIsFoundAndNamesAreShortForms) {
  const auto table = OuiNameTable();
  ASSERT_GT(table.size(), 30000u);
  for (const OuiRow& row : table) {
    const size_t length = std::strlen(row.name);
    EXPECT_GE(length, 2u) << std::hex << row.oui;
    EXPECT_LE(length, 12u) << std::hex << row.oui;
    EXPECT_EQ(std::string(row.name).find(' '), std::string::npos) << row.name;
    // Compares pointers, not texts: the search must return the name held by this very row.
    ASSERT_EQ(OuiName(row.oui), row.name) << std::hex << row.oui;
  }
}

TEST(OuiNameTable, GapsAndEndsAreMisses) {
  const auto table = OuiNameTable();
  EXPECT_EQ(OuiName(0x000000), nullptr);
  // Prefixes have 24 bits, so this is the first number too large to be one.
  EXPECT_EQ(OuiName(0x1000000), nullptr);
  EXPECT_EQ(OuiName(0xFFFFFFFF), nullptr);
  for (size_t i = 1; i < table.size(); ++i) {
    // The difference is meaningful only because rows ascend; above 1, the number just before the
    // row is in a gap.
    if (table[i].oui - table[i - 1].oui > 1) {
      EXPECT_EQ(OuiName(table[i].oui - 1), nullptr) << std::hex << table[i].oui - 1;
    }
  }
}

TEST(OuiNameTable, FixedNames) {
  EXPECT_STREQ(OuiName(0x000001), "Xerox");
  EXPECT_STREQ(OuiName(0x00000C), "Cisco");
  EXPECT_STREQ(OuiName(0x000799), "TippingPoint");
  EXPECT_STREQ(OuiName(0xEC1000), "EnanceSour");
}

TEST(SpecialTables, ShapesAsListed) {
  EXPECT_EQ(SpecialAddressTable().size(), 16u);
  EXPECT_EQ(SpecialPrefixTable().size(), 16u);
  EXPECT_EQ(WellKnownAddressTable().size(), 101u);
  for (const NamedPrefix& row : SpecialPrefixTable()) {
    // One hex digit stands for four bits, so a 44-bit prefix is written with eleven digits.
    EXPECT_EQ(row.address.size(), static_cast<size_t>(row.bits / 4)) << row.address;
    EXPECT_EQ(row.name.back(), '-') << row.name;
  }
  EXPECT_EQ(WellKnownAddressTable()[29].address, WellKnownAddressTable()[28].address);
}

TEST(KeepHexDigits, KeepsBothCasesInOrder) {
  EXPECT_EQ(KeepHexDigits("0a:Bg-Z9 f"), "0aB9f");
  EXPECT_EQ(KeepHexDigits(""), "");
}

TEST(MatchAddressPrefix, ComparesTheLeadingDigits) {
  // 44 bits compare eleven digits, so the twelfth may differ. In the next line the tenth already
  // does.
  EXPECT_TRUE(MatchAddressPrefix("0180C200000", "0180C2000001", 44));
  EXPECT_FALSE(MatchAddressPrefix("0180C200000", "0180C2000101", 44));
  EXPECT_TRUE(MatchAddressPrefix("02BF", "02BF", 16));
  // An address shorter than the prefix is no match.
  EXPECT_FALSE(MatchAddressPrefix("02BF", "02B", 16));
  EXPECT_TRUE(MatchAddressPrefix("02B", "02BF", 14));  // 14 bits: three digits
  EXPECT_FALSE(MatchAddressPrefix("02bf", "02BF00", 16));
}

}  // namespace
