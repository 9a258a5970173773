/*
 * Checks the text form of the receive-capture settings in both directions: what the writer puts
 * out for a record, and what the reader makes of a text or a file. The writer's lines are compared
 * with a key list built here by hand, and its own output, altered one line at a time, is sent back
 * through reader and writer. Short texts then probe the reader's fields, results and message
 * boxes. The last tests use a temporary folder and tell boxes shown on the spot, seen through
 * boxes.shown(), from boxes handed to the caller.
 */
#include "core/settings/capture_filter_file.h"
#include "core/settings/program_paths.h"
#include "tests/support/temp_folder.h"
#include "tests/support/scripted_boxes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace fs = std::filesystem;
using Record = Ravik_StartRxCapture_GUI_T;
using settings::LoadResult;

namespace {

// Copies each piece into a std::string of its own, so the lines can be edited and outlive `text`:
// callers pass a temporary that ends with the statement.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  for (const auto line : settings::split_lines(text)) out.emplace_back(line);
  return out;
}

// Undoes lines_of for text the writer made. The last line gets CR LF too, because the round-trip
// test compares whole texts and a different ending would fail each key.
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& l : lines) text += l + "\r\n";
  return text;
}

// The keys the file holds, in the writer's order, built independently of the writer.
std::vector<std::string> expected_keys() {
  // These 19 keys open the list. With 2 * 16 template keys, 2 * 26 user-defined keys, "Layer" and
  // 4 * 3 wizard keys the total is 116, the number the order test expects.
  std::vector<std::string> keys = {"mode",
                                   "rbCaptureAll",
                                   "rbWizard",
                                   "rbAdvanced",
                                   "rbCap_Size",
                                   "chkFilter1",
                                   "chkFilter2",
                                   "chkCap_CRC",
                                   "chkCap_Align",
                                   "chkCap_Dribble",
                                   "chkCap_SerNum",
                                   "chkCap_DI",
                                   "rbCapSize_SmallLower",
                                   "rbCapSize_BiggerUpper",
                                   "rbCapSize_BtwLowerUpper",
                                   "UpperCapuredPktSize",
                                   "LowerCapuredPktSize",
                                   "FilePath",
                                   "FilePrefix"};
  // The whole A group comes before the B group: six templates and ten further keys each. A new key
  // belongs at its place in the writer's order, since the lists are compared element by element.
  for (const std::string s : {"A", "B"}) {
    for (int k = 1; k <= 6; ++k) keys.push_back("rbTemplate" + s + std::to_string(k));
    for (const std::string base : {"rbAllUserDefined", "SelectSIP", "SelectDIP", "SIP", "DIP",
                                   "SelectSrcPort", "SelectDstPort", "SrcPort", "DstPort", "VLAN"})
      keys.push_back(base + s);
  }
  // The part is the outer loop and the number the inner one, so F1_UDF1Len to F1_UDF6Len come
  // before F1_UDF1Offset. Each filter gives 4 * 6 + 2 = 26 keys.
  for (const std::string f : {"1", "2"}) {
    for (const std::string part : {"Len", "Offset", "Content", "Mask"})
      for (int k = 1; k <= 6; ++k) keys.push_back("F" + f + "_UDF" + std::to_string(k) + part);
    keys.push_back("Filter" + f + "UDFLogic");
    keys.push_back("EnableFilter" + f + "UDF");
  }
  keys.push_back("Layer");
  for (const std::string row : {"_T1", "_T2", "L3_T1", "L3_T2"})
    for (const std::string base : {"Station1", "Direction", "Station2"}) keys.push_back(base + row);
  return keys;
}

// The settings lines of a file that ends as the writer ends it.
Record read_text(const std::string& text, LoadResult expected = LoadResult::Loaded) {
  // A fresh record for each call, so a field the text does not name comes back with its default
  // value.
  Record r;
  // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that returns
  // a value. If `text` has an end line of its own, the one added here lies behind it and is not
  // reached.
  EXPECT_EQ(settings::read_rx_capture_config_text(text + "\n## END\r\n", r).result, expected);
  return r;
}

}  // namespace

TEST(CaptureFilterFile, WritesEveryKeyInOrderBetweenTheBlockTitles) {
  const std::vector<std::string> lines = lines_of(settings::rx_capture_config_text(Record{}));
  const std::string rule = "#" + std::string(75, '-');
  const std::vector<std::string> head = {"# Ravik: RxCapture Configuration",
                                         "--",
                                         "# Symbol # for memo",
                                         "mode=0x00",
                                         rule,
                                         "# general Setup",
                                         rule};
  // Has to stop the test when lines are missing: the std::equal call below reads head.size()
  // elements from `lines` without checking its length.
  ASSERT_GE(lines.size(), head.size());
  EXPECT_TRUE(std::equal(head.begin(), head.end(), lines.begin()));
  EXPECT_EQ(lines.back(), "## END");

  std::vector<std::string> keys, titles;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    // A title is a line between two rules; the bound on i + 2 keeps the look-ahead inside the
    // vector. A block with just one line would make its closing rule and the next opening rule
    // look like such a pair, so the titles found would no longer match.
    if (l == rule && i + 2 < lines.size() && lines[i + 2] == rule) titles.push_back(lines[i + 1]);
    if (l.find('=') != std::string::npos) keys.push_back(l.substr(0, l.find('=')));
  }
  EXPECT_EQ(keys, expected_keys());
  EXPECT_EQ(keys.size(), 116u);
  const std::vector<std::string> expected_titles = {"# general Setup",
                                                    "# buffer",
                                                    "# filter 1, template",
                                                    "# filter 2, template",
                                                    "# filter 1 all user defined",
                                                    "# filter 2 all user defined"};
  EXPECT_EQ(titles, expected_titles);
  // Four opening lines (three of memo text and the mode line), three lines for each of six titles,
  // the 115 keys other than "mode" and the end line: 138 in all. A stray blank line would change
  // the sum.
  EXPECT_EQ(lines.size(), 4u + 6u * 3u + 115u + 1u);
  // Counted from the back: the end line is size - 1, the twelve wizard lines run from size - 13 to
  // size - 2, and "Layer" stands just before them.
  EXPECT_EQ(lines[lines.size() - 14], "Layer=00");  // the wizard lines follow the last block
}

TEST(CaptureFilterFile, WritesTheDocumentedForms) {
  Record r;
  // The octets are written in array order, two hex digits each: 192, 168, 0, 1 become C0 A8 00 01.
  r.SIPA[0] = 192, r.SIPA[1] = 168, r.SIPA[2] = 0, r.SIPA[3] = 1;
  r.UserDefinedFilters.Filter1.Length[0] = 6;
  r.UserDefinedFilters.Filter1.Offset[0] = 14;
  // Four digits are the least width of an offset, not a limit: 14 is written as 0x000E, while this
  // value keeps its five digits.
  r.UserDefinedFilters.Filter2.Offset[5] = 0x12345;
  // The layer is the one number here written without "0x": 1 becomes "01".
  r.Layer = 1;
  r.mode = 3;
  r.UpperCapuredPktSize = 1518;
  // An empty text still gets its line. The search below starts at the preceding line end, so the
  // key has to begin the line.
  r.FilePrefix = "";
  r.Station1_T1 = "00 11 22 33 44 55 ";
  const uint8_t content[] = {0xDE, 0xAD, 0xBE, 0xEF, 0x01, 0x02};
  std::memcpy(r.UserDefinedFilters.Filter1.Content, content, 6);
  const std::string text = settings::rx_capture_config_text(r);
  // The line ends are part of the searched text, so extra digits or a missing CR would be noticed.
  // The last two entries also show the two widths of a user-defined slot: four bytes for UDF3 and
  // six for UDF2.
  for (const char* line :
       {"SIPA=0xC0A80001\r\n", "F1_UDF1Len=0x06\r\n", "F1_UDF1Offset=0x000E\r\n",
        "F2_UDF6Offset=0x12345\r\n", "Layer=01\r\n", "mode=0x03\r\n",
        "UpperCapuredPktSize=0x05EE\r\n", "\r\nFilePrefix=\r\n",
        "Station1_T1=00 11 22 33 44 55 \r\n", "F1_UDF1Content=0xDEADBEEF0102\r\n",
        "F1_UDF3Content=0x00000000\r\n", "F2_UDF2Mask=0x000000000000\r\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line;
  EXPECT_TRUE(text.ends_with("\r\n## END\r\n"));
  // The writer leaves this key out, although the reader accepts it, as ReadsEachFormIntoItsField
  // shows.
  EXPECT_EQ(text.find("CaptureCtrl"), std::string::npos);
}

// Each key in turn gets a distinctive value; reading the file and writing it again must change
// exactly that key's line, in its canonical form. A key bound to the wrong field, or two keys to
// one field, changes another line.
TEST(CaptureFilterFile, EveryKeyRoundTripsIntoItsOwnField) {
  const std::vector<std::string> base = lines_of(settings::rx_capture_config_text(Record{}));
  size_t tried = 0;
  for (size_t i = 0; i < base.size(); ++i) {
    const size_t eq = base[i].find('=');
    // "mode" is written but not read back, so a changed value would return as 0x00 and could not
    // survive the round trip.
    if (eq == std::string::npos || base[i].starts_with("mode=")) continue;
    const std::string key = base[i].substr(0, eq), old_value = base[i].substr(eq + 1);
    std::string value;
    // The form of the default value decides which replacement fits. The text value holds an "=" of
    // its own, so splitting at anything but the first one would damage it; the byte values differ
    // from octet to octet, so a swapped order shows.
    if (old_value.empty())
      value = "Any = 10.0.0.1";  // text
    else if (old_value == "00")
      value = "01";  // the wizard's layer
    else if (old_value == "0x00")
      value = "0x5A";  // X2
    else if (old_value == "0x0000")
      value = "0xBEEF";  // X4
    else if (old_value == "0x00000000")
      value = "0xC0A80001";  // 4 bytes
    else if (old_value == "0x000000000000")
      value = "0x0A1B2C3D4E5F";  // 6 bytes
    // Stops at a key whose default has none of the forms above; otherwise the key would be tried
    // with an empty value.
    ASSERT_FALSE(value.empty()) << key << " has an unexpected form: " << old_value;
    std::vector<std::string> changed = base;
    changed[i] = key + "=" + value;
    const std::string text = joined(changed);
    // The whole text is compared, so the test sees both a value that was lost and a value that
    // landed in a second field.
    EXPECT_EQ(settings::rx_capture_config_text(read_text(text)), text) << key;
    ++tried;
  }
  // All 116 keys but "mode". Without this count the loop would also pass if it skipped keys.
  EXPECT_EQ(tried, 115u);
}

TEST(CaptureFilterFile, ReadsEachFormIntoItsField) {
  // The lines end in a bare LF and do not follow the writer's order; the reader has to take both.
  const Record r =
      read_text("SIPA=0xC0A80001\nF1_UDF1Len=0x06\nF1_UDF1Offset=0x000E\nF2_UDF6Mask=0x01020304\n"
                "CaptureCtrl=0x400\nFilter2UDFLogic=0x08\nEnableFilter1UDF=0x3F\nDstPortB=0x0050\n"
                "Layer=01\nDirectionL3_T2=0x01\nFilePath=/tmp/cap\n## END\n");
  EXPECT_EQ(std::vector<uint8_t>(r.SIPA, r.SIPA + 4), (std::vector<uint8_t>{192, 168, 0, 1}));
  EXPECT_EQ(r.UserDefinedFilters.Filter1.Length[0], 6u);
  EXPECT_EQ(r.UserDefinedFilters.Filter1.Offset[0], 14u);
  // The sixth mask is expected at byte 24, which fits two slots of six bytes followed by three of
  // four: 2 * 6 + 3 * 4.
  EXPECT_EQ(std::vector<uint8_t>(r.UserDefinedFilters.Filter2.Mask + 24,
                                 r.UserDefinedFilters.Filter2.Mask + 28),
            (std::vector<uint8_t>{1, 2, 3, 4}));
  EXPECT_EQ(r.UserDefinedFilters.CaptureCtrl, 0x400u);
  EXPECT_EQ(r.UserDefinedFilters.Filter2UDFLogic, 8);
  EXPECT_EQ(r.UserDefinedFilters.EnableFilter1UDF, 0x3F);
  EXPECT_EQ(r.DstPortB, 80);
  EXPECT_EQ(r.Layer, 1);
  EXPECT_EQ(r.DirectionL3_T2, 1);
  EXPECT_EQ(r.FilePath, "/tmp/cap");
}

TEST(CaptureFilterFile, ReaderEdgeCases) {
  testsupport::ScriptedBoxes boxes;
  // No end line: read to the last line. After the end line: nothing.
  EXPECT_EQ(read_text("SrcPortA=0x0015\r\nVLANA=0x01").VLANA, 1);
  EXPECT_EQ(read_text("## END\r\nVLANA=0x01\r\n").VLANA, 0);
  // A blank before "=" or a key in another case is no key; comments are skipped.
  EXPECT_EQ(read_text("VLANA =0x01\nvlana=0x01\n# VLANA=0x01\n").VLANA, 0);
  // Numbers are cut to the field's width.
  EXPECT_EQ(read_text("rbCaptureAll=0x1FF").rbCaptureAll, 0xFF);
  // Cutting is no error, as read_text expects Loaded here: 0x12345 keeps its low 16 bits, 0x2345.
  EXPECT_EQ(read_text("SrcPortA=0x12345").SrcPortA, 0x2345);
  EXPECT_EQ(read_text("Filter1UDFLogic=0x10009").UserDefinedFilters.Filter1UDFLogic, 9);
  // "Layer" with or without the prefix; the last of two lines wins.
  EXPECT_EQ(read_text("Layer=01").Layer, 1);
  EXPECT_EQ(read_text("Layer=0x01").Layer, 1);
  EXPECT_EQ(read_text("Layer=01\nLayer=00").Layer, 0);
  // The first two characters of a byte value are skipped whatever they are.
  EXPECT_EQ(read_text("DIPA=zz0A0B0C0D").DIPA[3], 0x0D);
  // Bare CR line ends.
  EXPECT_EQ(read_text("VLANB=0x01\rVLANA=0x01\r").VLANA, 1);
  // "mode" is written only.
  EXPECT_EQ(read_text("mode=0x03").mode, 0);
  EXPECT_TRUE(boxes.shown().empty());
}

TEST(CaptureFilterFile, KeysTheFileLacksKeepTheirValues) {
  Record r;
  r.SrcPortA = 8080;
  r.FilePrefix = "keep";
  ASSERT_EQ(settings::read_rx_capture_config_text("DstPortA=0x0050\n## END\n", r).result,
            LoadResult::Loaded);
  EXPECT_EQ(r.SrcPortA, 8080);
  EXPECT_EQ(r.FilePrefix, "keep");
  EXPECT_EQ(r.DstPortA, 80);
  // A key that is present with nothing after "=" differs from an absent one: it clears the text,
  // while the first reading left "keep" alone.
  ASSERT_EQ(settings::read_rx_capture_config_text("FilePrefix=\n## END\n", r).result,
            LoadResult::Loaded);
  EXPECT_EQ(r.FilePrefix, "");
}

TEST(CaptureFilterFile, BadNumberShowsTheErrorAndReadsTheOtherLines) {
  // The bad line is the second in each case, between two good ones. Octets are converted pair by
  // pair, so the short address fails on an empty third pair and the message quotes just '0x'. A
  // capital "0X" does not count as a prefix, so another "0x" is put before it.
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {"VLANA=0x01\nSIPA=0xC0A8\nVLANB=0x01\n", "'0x' is not a valid integer value"},
      {"VLANA=0x01\nSrcPortA=0x12G4\nVLANB=0x01\n", "'0x12G4' is not a valid integer value"},
      {"VLANA=0x01\nLayer=\nVLANB=0x01\n", "'0x' is not a valid integer value"},
      {"VLANA=0x01\nF1_UDF1Len=0X06\nVLANB=0x01\n", "'0x0X06' is not a valid integer value"},
  };
  for (const auto& c : cases) {
    testsupport::ScriptedBoxes boxes;
    Record r;
    const settings::SettingsLoad load =
        settings::read_rx_capture_config_text(c.text + "\n## END\r\n", r);
    EXPECT_EQ(load.result, LoadResult::BadValue) << c.text;
    EXPECT_EQ(r.VLANA, 1) << c.text;
    EXPECT_EQ(r.VLANB, 1) << c.text;  // later lines are read too
    ASSERT_TRUE(load.box);
    // The first line of the box is the conversion error alone; the place comes on later lines.
    EXPECT_EQ(load.box->text.substr(0, load.box->text.find('\n')), c.shown);
    EXPECT_NE(load.box->text.find("Place: line 2"), std::string::npos);
    EXPECT_EQ(load.box->caption, "Error");
    EXPECT_EQ(load.box->icon, platform::Icon::Error);
    // The box came back in `load`, and the reader itself must show none, or the user would see the
    // error twice once the caller shows it.
    EXPECT_TRUE(boxes.shown().empty());
  }
  // A short address keeps the octets before the gap.
  testsupport::ScriptedBoxes boxes;
  // Octets are stored as they are converted: C0 and A8 arrive as 192 and 168 before the third pair
  // fails, and the third octet stays 0.
  const Record r = read_text("SIPA=0xC0A8", LoadResult::BadValue);
  EXPECT_EQ(r.SIPA[0], 192);
  EXPECT_EQ(r.SIPA[1], 168);
  EXPECT_EQ(r.SIPA[2], 0);
}

TEST(CaptureFilterFile, LoadAndSaveFiles) {
  testsupport::ScriptedBoxes boxes;
  testsupport::TempFolder dir;
  const fs::path missing = dir.path() / "Config/Filter/DefaultP1.flt";
  Record r;
  r.SrcPortA = 7;
  EXPECT_EQ(settings::LoadRxCaptureConfig(missing, &r).result, LoadResult::Missing);
  // A missing file is reported by a box shown at once, unlike a bad value, whose box is returned.
  // The assertion also guards the index into shown() below.
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text, "File " + missing.string() + " doesn't exist!");
  EXPECT_EQ(boxes.shown()[0].title, "warning");
  EXPECT_EQ(boxes.shown()[0].buttons, platform::Buttons::Ok);
  EXPECT_EQ(r.SrcPortA, 7);

  // The writer makes no folder.
  EXPECT_FALSE(settings::SaveRxCaptureConfig(missing, r));
  EXPECT_FALSE(fs::exists(missing.parent_path()));

  fs::create_directories(missing.parent_path());
  r.FilePath = "/data/cap";
  r.mode = 1;
  ASSERT_TRUE(settings::SaveRxCaptureConfig(missing, r));
  EXPECT_EQ(testsupport::ReadFile(missing), settings::rx_capture_config_text(r));
  Record back;
  EXPECT_EQ(settings::LoadRxCaptureConfig(missing, &back).result, LoadResult::Loaded);
  EXPECT_EQ(back.SrcPortA, 7);
  EXPECT_EQ(back.FilePath, "/data/cap");
  // The file holds mode 1, but the reader passes over that key, so the new record keeps 0.
  EXPECT_EQ(back.mode, 0);
  EXPECT_EQ(boxes.shown().size(), 1u);

  // This file also lacks its end line, yet the result names the bad value. `back` still holds 7
  // from the reading above, which shows that the failed line left the field alone.
  dir.write("bad.flt", "SrcPortA=zz\n");
  const settings::SettingsLoad bad = settings::LoadRxCaptureConfig(dir.path() / "bad.flt", &back);
  EXPECT_EQ(bad.result, LoadResult::BadValue);
  EXPECT_EQ(back.SrcPortA, 7);
  ASSERT_TRUE(bad.box);
  EXPECT_EQ(bad.box->caption, "Error");
  EXPECT_EQ(boxes.shown().size(), 1u);  // only the warning of the missing file
}

TEST(CaptureFilterFile, ResetCopiesTheInitialFileAndPointsTheCaptureFolderIntoTheWorkspace) {
  testsupport::ScriptedBoxes boxes;
  testsupport::TempFolder ws;
  ws.write("Config/Filter/InitP2.flt",
           "FilePath=/elsewhere\nFilePrefix=PortB\nVLANA=0x01\n## END\n");
  ws.write("Config/Filter/DefaultP2.flt", "FilePrefix=old\n");
  fs::create_directories(ws.path() / "Record/Filter");
  Record r;
  std::vector<platform::BoxMessage> handed;
  // The port number picks the file names, here InitP2.flt and DefaultP2.flt. The two files must
  // still match afterwards, though r.FilePath no longer has the "/elsewhere" they hold: the
  // workspace path goes into the record and not into the working copy.
  settings::ResetRxCaptureConfig(
      ws.path(), 2, &r, [&handed](const platform::BoxMessage& box) { handed.push_back(box); });
  EXPECT_TRUE(handed.empty());
  EXPECT_EQ(testsupport::ReadFile(ws.path() / "Config/Filter/DefaultP2.flt"),
            testsupport::ReadFile(ws.path() / "Config/Filter/InitP2.flt"));
  EXPECT_EQ(r.FilePrefix, "PortB");
  EXPECT_EQ(r.VLANA, 1);
  EXPECT_EQ(r.FilePath, (ws.path() / "Record/Filter").string());
  EXPECT_TRUE(boxes.shown().empty());
}
