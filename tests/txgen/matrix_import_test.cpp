// The matrix's workbook import and export (openpyxl as the peer both ways) and its capture
// import.
#include "controls/xlsx_export.h"
#include "controls/widget_text.h"
#include "controls/xlsx_import.h"
#include "tests/core/appcore_support.h"
#include "tests/capfile/enc_testkit.h"
#include "tests/txgen/matrix_testkit.h"
#include "txgen/matrix_model.h"

#include <gtest/gtest.h>

#include <QString>

#include <cstring>

#include <string>
#include <vector>

using namespace txgen;
using matrixtest::ExpectBox;
using matrixtest::NewRows;
namespace fs = std::filesystem;

namespace {

// Debian's python3, not another one on PATH.
std::string Python(const std::string& script, const std::vector<std::string>& args) {
  // The script goes in through -c, so Python sets sys.argv[0] to "-c" and the first entry of args
  // is sys.argv[1] in every script here.
  std::vector<std::string> argv = {"/usr/bin/python3", "-c", script};
  argv.insert(argv.end(), args.begin(), args.end());
  // Starts at a failing value, so a run that leaves the status unset fails the check below.
  int status = -1;
  std::string out = appcoretest::RunProgram(argv, &status);
  // EXPECT rather than ASSERT, because an ASSERT returns without a value and so compiles only in a
  // void function. The output, with whatever the script printed, becomes the failure text.
  EXPECT_EQ(status, 0) << out;
  return out;
}

// The export as the window makes it through the shared grid: every cell with the model's
// export text, the spare row and the offset column hidden.
void Export(const MatrixModel& model, const fs::path& file) {
  controls::WorkbookSheet sheet;
  sheet.rows = kMatrixGridRows;
  // The columns must exist before one of them can be marked hidden by index.
  sheet.columns.resize(kMatrixCols);
  sheet.columns[kColIpHeaderOffset].hidden = true;
  // The model is captured by reference. That holds because the sheet is a local used up by the
  // ExportWorkbook call below, while the caller's model is still alive.
  sheet.text = [&model](int col, int row) {
    return controls::ToQString(model.ExportText(col, row));
  };
  sheet.row_hidden = [](int row) { return row == kMatrixSpareRow; };
  std::string error;
  // A failed ASSERT leaves only this helper, not the test that called it, so the test goes on to
  // its own checks with no usable workbook.
  ASSERT_TRUE(controls::ExportWorkbook(file, sheet, &error)) << error;
}

// A workbook of one sheet whose XML is argv[2]; with argv[3] "lie", the sheet's entry claims
// 100 bytes uncompressed in both its headers.
const std::string kOneSheetWorkbook =
    "import sys, zipfile\n"
    "z = zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED)\n"
    "z.writestr('[Content_Types].xml', '<Types/>')\n"
    "z.writestr('_rels/.rels', '<Relationships "
    "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"xl/workbook.xml\"/></Relationships>')\n"
    "z.writestr('xl/workbook.xml', '<workbook "
    "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets><sheet "
    "name=\"a\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>')\n"
    "z.writestr('xl/_rels/workbook.xml.rels', '<Relationships "
    "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
    "Target=\"worksheets/sheet1.xml\"/></Relationships>')\n"
    "z.writestr('xl/worksheets/sheet1.xml', sys.argv[2])\n"
    "z.close()\n"
    "if len(sys.argv) > 3:\n"
    "    data = bytearray(open(sys.argv[1], 'rb').read())\n"
    "    name = b'xl/worksheets/sheet1.xml'\n"
    "    for sig, at in ((b'PK\\x03\\x04', 22), (b'PK\\x01\\x02', 24)):\n"
    "        i = data.find(sig)\n"
    "        while i >= 0:\n"
    "            n = 30 if sig == b'PK\\x03\\x04' else 46\n"
    "            if data[i + n:i + n + len(name)] == name: data[i + at:i + at + 4] = (100).to_bytes(4, "
    "'little')\n"
    "            i = data.find(sig, i + 1)\n"
    "    open(sys.argv[1], 'wb').write(data)\n";

// Leaves worksheet and sheetData open. A test appends its rows and must close both elements
// itself, unless it wants a part that is not well-formed.
const std::string kSheetStart =
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";

// GoogleTest builds a new fixture object for each test, so each has its own temporary folder and
// the same file name in two tests cannot collide.
class MatrixImport : public ::testing::Test {
 protected:
  fs::path Path(const std::string& name) const { return dir_.path() / name; }
  testsupport::TempFolder dir_;
};

}  // namespace

// Numbers come back without exponent, leading zeros or trailing fraction zeros, and text that is
// no number comes back unchanged. The second argument bounds the length of the result: a number
// that would be longer gives nullopt, also when it is tiny, as 1e-99999 is not rounded to 0.
TEST(PlainDecimalText, Numbers) {
  struct Case {
    std::string number;
    std::optional<std::string> plain;
  };
  const std::vector<Case> cases = {
      {"60", "60"},
      {"1.5", "1.5"},
      {"1E+20", "100000000000000000000"},
      {"-1.5E+3", "-1500"},
      {"6.0E-2", "0.06"},
      {"0.0", "0"},
      {"007", "7"},
      {"134217727", "134217727"},
      {"2.50", "2.5"},
      {"abc", "abc"},
      {"1e", "1e"},
      {"", ""},
      {"1e99999", std::nullopt},
      {"1e-99999", std::nullopt},
      {"1e6096", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(controls::PlainDecimalText(c.number, 6096), c.plain) << c.number;
  // The longest result allowed: a 1 and 6095 zeros make exactly 6096 characters. One power higher,
  // 1e6096 in the table above, needs 6097 and gives nullopt.
  EXPECT_EQ(controls::PlainDecimalText("1e6095", 6096), "1" + std::string(6095, '0'));
}

TEST_F(MatrixImport, ThreeFramesTheThirdSelectedRoundTripThroughTheWorkbook) {
  // Each of the three settings that follow goes to a different row and column, so a value that
  // comes back in the wrong place shows up in the comparison after the import.
  MatrixModel model = NewRows(3);
  model.SetBox(kColSelect, 3, true);
  model.SetBox(kColCrcError, 1, true);
  model.SetText(kColIpHeaderOffset, 2, "14");
  Export(model, Path("m.xlsx"));
  // Exporting leaves the grid's boxes without text.
  EXPECT_EQ(model.Text(kColSelect, 3), "");

  // The peer sees the texts, "Y"/"N" in the flag cells, the hidden offset column.
  const std::string cells =
      Python("import sys, openpyxl\n"
             "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
             "for row in ws.iter_rows(min_row=1, max_row=4, values_only=True):\n"
             "    print('|'.join('' if v is None else str(v) for v in row[:8]))\n"
             "print(ws.column_dimensions['L'].hidden)\n",
             {Path("m.xlsx").string()});
  // The script prints the first eight columns of sheet rows 1 to 4, the header and three frames.
  // The last line, True, is the hidden state of column L, where the offset column lands.
  EXPECT_EQ(
      cells,
      "No.|Select|Preamble (byte)|Packet Length (byte)|Pattern (byte)|Frame Gap (bit time)|Append "
      "CRC|CRC Error\n"
      "1|N|8|60|" +
          std::string(kDefaultPattern) +
          "|96|N|Y\n"
          "2|N|8|60|" +
          std::string(kDefaultPattern) +
          "|96|N|N\n"
          "3|Y|8|60|" +
          std::string(kDefaultPattern) +
          "|96|N|N\n"
          "True\n");

  // Starts with more rows than the workbook holds, so the count of 3 below also shows that rows 4
  // and 5 were cleared and not merely overwritten in part.
  MatrixModel loaded = NewRows(5);
  // Row 0 is the grid's header. The import takes frames from sheet row 2 on and must leave this
  // text alone, though the workbook has a header text of its own.
  loaded.SetText(kColNo, 0, "kept header");
  EXPECT_EQ(loaded.ImportWorkbook(Path("m.xlsx")).result, LoadResult::Loaded);
  EXPECT_EQ(loaded.CountMatrixRows(), 3);
  EXPECT_EQ(loaded.Text(kColNo, 0), "kept header");
  for (int row = 1; row <= 3; ++row) {
    for (const int col : kFlagColumns) {
      EXPECT_TRUE(loaded.HasBox(col, row));
      // The "Y" and "N" of the file turn back into boxes; they must not stay behind as cell text.
      EXPECT_EQ(loaded.Text(col, row), "");
      EXPECT_EQ(loaded.Checked(col, row), model.Checked(col, row)) << col << "," << row;
    }
    for (const int col :
         {kColNo, kColPreamble, kColLength, kColPattern, kColGap, kColIpHeaderOffset}) {
      // The offset column is compared too: hidden in the sheet, it still carries its value, such
      // as the 14 of row 2.
      EXPECT_EQ(loaded.Text(col, row), model.Text(col, row)) << col << "," << row;
    }
  }
  EXPECT_EQ(loaded.total_selected(), 1);
  // One row of three is selected, so the Select All box must be off.
  EXPECT_FALSE(loaded.SelectAllChecked(FlagBox::Select));
}

TEST_F(MatrixImport, AWorkbookWrittenByThePeer) {
  // Openpyxl writes real number cells here, unlike the texts of our own export. 61.0 and 1.5e3
  // must arrive as "61" and "1500", and the trailing blanks of the pattern must survive. Column M,
  // sheet row 131 and the second sheet hold values that must not reach the matrix.
  Python(
      "import sys, openpyxl\n"
      "wb = openpyxl.Workbook()\n"
      "ws = wb.active\n"
      "ws.append(['No.', 'Select'])\n"
      "ws.append([1, 'Y', 12, 61.0, 'AA BB  ', 1.5e3, 'N', 'y', None, None, None, 14, 'beyond L'])\n"
      "ws.append([2, 'N', 8, 48, 'CC ', 96, 'Y', 'Y', 'Y', 'Y', 'Y', 0])\n"
      "ws.cell(row=131, column=5, value='row 131')\n"
      "second = wb.create_sheet('second')\n"
      "second['A2'] = 'not the first sheet'\n"
      "wb.save(sys.argv[1])\n",
      {Path("peer.xlsx").string()});
  MatrixModel model(1);
  const LoadOutcome outcome = model.ImportWorkbook(Path("peer.xlsx"));
  ASSERT_EQ(outcome.result, LoadResult::Loaded) << (outcome.message ? outcome.message->text : "");
  // Sheet row n is matrix row n - 1, so the two appended rows are frames 1 and 2. The text in
  // sheet row 131 would be matrix row 130, past the spare row, and adds no frame.
  EXPECT_EQ(model.CountMatrixRows(), 2);
  EXPECT_EQ(model.Text(kColPreamble, 1), "12");
  EXPECT_EQ(model.Text(kColLength, 1), "61");
  EXPECT_EQ(model.Text(kColPattern, 1), "AA BB  ");
  EXPECT_EQ(model.Text(kColGap, 1), "1500");
  EXPECT_EQ(model.Text(kColIpHeaderOffset, 1), "14");
  EXPECT_TRUE(model.Checked(kColSelect, 1));
  EXPECT_FALSE(model.Checked(kColCrcError, 1));  // only "Y" checks
  // Row 2 has "N" under Select and "Y" under the other five flags, so the expected state is simply
  // whether the column is another one than Select.
  for (const int col : kFlagColumns) EXPECT_EQ(model.Checked(col, 2), col != kColSelect) << col;
  EXPECT_EQ(model.Text(kColPattern, kMatrixSpareRow), "");
  // Each of the two columns has one row with "N", row 2 for Select and row 1 for Append CRC, and
  // one such row is enough to keep its Select All box off.
  EXPECT_FALSE(model.SelectAllChecked(FlagBox::Select));
  EXPECT_FALSE(model.SelectAllChecked(FlagBox::AppendCrc));
}

// Nothing half-loaded: a workbook that is refused leaves the matrix as it was.
TEST_F(MatrixImport, RefusedWorkbooks) {
  struct Case {
    std::string name;
    std::string sheet;
    std::string reason;
  };
  // Each sheet breaks one rule and is otherwise plain, so the reason in the message belongs to
  // that rule. The long cell has 6097 characters, one more than the 6096 allowed; the last sheet
  // stops inside its first row.
  const std::vector<Case> cases = {
      {"dtd.xlsx",
       "<!DOCTYPE w [<!ENTITY x \"xx\">]>" + kSheetStart +
           "<row r=\"2\"><c r=\"E2\" t=\"inlineStr\"><is><t>&x;</t></is></c></row></sheetData></worksheet>",
       "its part xl/worksheets/sheet1.xml holds a document type declaration"},
      {"long.xlsx",
       kSheetStart + "<row r=\"2\"><c r=\"E2\" t=\"inlineStr\"><is><t>" + std::string(6097, 'A') +
           "</t></is></c></row></sheetData></worksheet>",
       "a cell of its sheet holds more than 6096 characters"},
      {"badref.xlsx",
       kSheetStart + "<row r=\"2\"><c r=\"2E\"><v>1</v></c></row></sheetData></worksheet>",
       "its sheet has a bad cell reference \"2E\""},
      {"shared.xlsx",
       kSheetStart + "<row r=\"2\"><c r=\"E2\" t=\"s\"><v>0</v></c></row></sheetData></worksheet>",
       "its sheet refers to a shared string 0 that is not there"},
      {"open.xlsx", kSheetStart + "<row r=\"2\"><c r=\"E2\"><v>1</v>",
       "its part xl/worksheets/sheet1.xml is no well-formed XML (Premature end of document.)"},
  };
  for (const Case& c : cases) {
    Python(kOneSheetWorkbook, {Path(c.name).string(), c.sheet});
    MatrixModel model = NewRows(2);
    // A gap that differs from the default 96 of a new row, so a matrix that was reset to fresh
    // rows would not pass for one left untouched.
    model.SetText(kColGap, 1, "1234");
    const LoadOutcome outcome = model.ImportWorkbook(Path(c.name));
    EXPECT_EQ(outcome.result, LoadResult::Refused) << c.name;
    ExpectBox(outcome.message,
              "File " + Path(c.name).string() + " could not be loaded: " + c.reason, "Warnings");
    EXPECT_EQ(model.CountMatrixRows(), 2) << c.name;
    EXPECT_EQ(model.Text(kColGap, 1), "1234") << c.name;
  }
  // Cells outside A..L and below row 130 are ignored, the long one among them.
  Python(kOneSheetWorkbook,
         {Path("outside.xlsx").string(),
          kSheetStart +
              "<row r=\"2\"><c r=\"E2\" t=\"inlineStr\"><is><t>AA </t></is></c>"
              "<c r=\"M2\" t=\"inlineStr\"><is><t>" +
              std::string(7000, 'A') +
              "</t></is></c></row>"
              "<row r=\"131\"><c r=\"E131\"><v>1</v></c></row></sheetData></worksheet>"});
  // The sheet gives one frame, from cell E2. The 7000 characters in M2 exceed the cell limit that
  // refused long.xlsx above, yet the workbook loads, so the limit applies to cells inside the
  // grid.
  MatrixModel model(1);
  EXPECT_EQ(model.ImportWorkbook(Path("outside.xlsx")).result, LoadResult::Loaded);
  EXPECT_EQ(model.CountMatrixRows(), 1);

  // A broken zip: our own export cut short.
  Export(NewRows(2), Path("whole.xlsx"));
  std::string bytes = appcoretest::ReadFile(Path("whole.xlsx"));
  // A zip keeps its central directory at the end of the file. Cutting off the second half removes
  // it, so the package cannot be opened at all, whatever its parts hold.
  appcoretest::WriteFile(Path("cut.xlsx"), bytes.substr(0, bytes.size() / 2));
  MatrixModel kept = NewRows(1);
  const LoadOutcome cut = kept.ImportWorkbook(Path("cut.xlsx"));
  EXPECT_EQ(cut.result, LoadResult::Refused);
  ExpectBox(cut.message,
            "File " + Path("cut.xlsx").string() +
                " could not be loaded: it is no workbook (not a readable zip package)",
            "Warnings");
  EXPECT_EQ(kept.CountMatrixRows(), 1);
  // A file that does not exist is told apart from one that was refused: Missing, not Refused.
  EXPECT_EQ(kept.ImportWorkbook(Path("none.xlsx")).result, LoadResult::Missing);
}

TEST_F(MatrixImport, APartOverItsBoundRefusesTheWorkbook) {
  Export(NewRows(128), Path("big.xlsx"));
  const std::string bytes = appcoretest::ReadFile(Path("big.xlsx"));
  controls::WorkbookImportLimits limits;
  controls::WorkbookTexts texts;
  // ReadWorkbookBytes returns the reason for a refusal, so an empty result means success. With the
  // default limits the full matrix of 128 frames must pass, which shows that the lowered limit
  // causes the refusal below.
  EXPECT_FALSE(controls::ReadWorkbookBytes(bytes, limits, texts));
  limits.max_part_bytes = 20000;
  const auto reason = controls::ReadWorkbookBytes(bytes, limits, texts);
  ASSERT_TRUE(reason);
  // Only the start and end are compared, since more than one part of this export may exceed 20000
  // bytes and the test does not depend on which is met first.
  EXPECT_TRUE(reason->starts_with("its part xl/")) << *reason;
  EXPECT_TRUE(reason->ends_with(" is larger than 20000 bytes")) << *reason;

  // The bytes are counted too: a header that understates the size does not let a part grow.
  std::string rows;
  // 128 rows of ten cells. A cell such as B2 takes 22 characters, so the 1280 cells alone come to
  // more than 28000 bytes, well over the limit of 20000 still set in limits.
  for (int row = 2; row < 130; ++row) {
    rows += "<row r=\"" + std::to_string(row) + "\">";
    for (const char* col : {"B", "C", "D", "E", "F", "G", "H", "I", "J", "K"}) {
      rows += std::string("<c r=\"") + col + std::to_string(row) + "\"><v>8</v></c>";
    }
    rows += "</row>";
  }
  Python(kOneSheetWorkbook,
         {Path("lie.xlsx").string(), kSheetStart + rows + "</sheetData></worksheet>", "lie"});
  // The headers of this entry claim 100 bytes, so a check of the declared size alone would let the
  // part through. The refusal has to come from counting the bytes as they are unpacked.
  const auto lie =
      controls::ReadWorkbookBytes(appcoretest::ReadFile(Path("lie.xlsx")), limits, texts);
  ASSERT_TRUE(lie);
  EXPECT_EQ(*lie, "its part xl/worksheets/sheet1.xml is larger than 20000 bytes");
}

TEST_F(MatrixImport, TenCapturedFramesOf64Bytes) {
  auto file = enctest::EncFileBuilder::standard();
  for (int i = 0; i < 10; ++i) {
    std::vector<uint8_t> frame(64);
    // Byte b of frame i is i + b, so each frame starts with a different byte and can be recognised
    // by it: frame index 5, which is row 6, begins 05 06 07.
    for (size_t b = 0; b < frame.size(); ++b) frame[b] = static_cast<uint8_t>(i + b);
    file.frame(frame);
  }
  file.end();
  file.save(Path("Chunk_1.enc"));
  file.save(Path("Chunk_2.x.enc"));
  appcoretest::WriteFile(Path("Chunk_1.DTS"), "0\r\n");
  // The capture window's rule: a final ".dts" of any case replaced, else ".enc" added.
  MatrixModel other(1);
  // The name ends in .x, not .dts, so .enc is added and Chunk_2.x.enc is read. Replacing the .x
  // instead would look for Chunk_2.enc, which does not exist.
  EXPECT_EQ(other.ImportCapture(Path("Chunk_2.x")).result, LoadResult::Loaded);
  EXPECT_EQ(other.CountMatrixRows(), 10);

  MatrixModel model = NewRows(3);
  // All rows are selected before the import, so the zero total and the cleared Select All boxes
  // below prove that the import resets them.
  model.ClickSelectAll(FlagBox::Select, true);
  // Cleared after the click on Select All, so that the flag found set at the end comes from the
  // import and not from the preparation.
  SetMatrixModified(1, 0);
  // The upper-case .DTS is replaced and Chunk_1.enc is read; the .DTS file itself holds no frames.
  EXPECT_EQ(model.ImportCapture(Path("Chunk_1.DTS")).result, LoadResult::Loaded);
  EXPECT_EQ(model.CountMatrixRows(), 10);
  for (int row = 1; row <= 10; ++row) {
    EXPECT_EQ(model.Text(kColNo, row), std::to_string(row));
    EXPECT_EQ(model.Text(kColPreamble, row), "8");
    EXPECT_EQ(model.Text(kColLength, row), "64");
    EXPECT_EQ(model.Text(kColGap, row), "96");
    EXPECT_EQ(model.Text(kColIpHeaderOffset, row), "0");
    // Each of the 64 bytes is written as two hex digits and a blank, 64 * 3 = 192 characters.
    EXPECT_EQ(model.Text(kColPattern, row).size(), 192u);
    for (const int col : kFlagColumns) {
      EXPECT_TRUE(model.HasBox(col, row));
      EXPECT_FALSE(model.Checked(col, row));
    }
  }
  EXPECT_TRUE(model.Text(kColPattern, 6).starts_with("05 06 07 "));
  EXPECT_EQ(model.total_selected(), 0);
  for (int box = 0; box < kFlagBoxes; ++box)
    EXPECT_FALSE(model.SelectAllChecked(static_cast<FlagBox>(box)));
  EXPECT_EQ(MatrixModified(1), 1);  // the Select All boxes' own handlers ran
}

TEST_F(MatrixImport, CaptureFilesTheLibraryRefuses) {
  struct Case {
    std::string name;
    std::vector<uint8_t> bytes;
    std::string reason;
  };
  auto damaged = enctest::EncFileBuilder::standard();
  // The first frame is plain. The second is built with 61 beside its 60 bytes, which makes the
  // reader stop there, and the expected reason therefore counts one good frame.
  damaged.frame(std::vector<uint8_t>(60, 1)).frame(std::vector<uint8_t>(60, 2), 0, 61).end();
  const std::vector<Case> cases = {
      {"notenc", std::vector<uint8_t>{'n', 'o', 't'}, "the capture file library does not read it"},
      {"damaged", damaged.bytes(), "it is damaged after frame 1"},
  };
  for (const Case& c : cases) {
    std::string text(c.bytes.begin(), c.bytes.end());
    appcoretest::WriteFile(Path(c.name + ".enc"), text);
    MatrixModel model = NewRows(2);
    // The import is asked for the .dts name, while the message must name the .enc file that was
    // really opened.
    const LoadOutcome outcome = model.ImportCapture(Path(c.name + ".dts"));
    EXPECT_EQ(outcome.result, LoadResult::Refused) << c.name;
    ExpectBox(outcome.message,
              "File " + Path(c.name + ".enc").string() + " could not be loaded: " + c.reason,
              "Warnings");
    EXPECT_EQ(model.CountMatrixRows(), 2) << c.name;
  }
  // No .enc beside the .dts: nothing happens.
  MatrixModel model = NewRows(2);
  EXPECT_EQ(model.ImportCapture(Path("x.dts")).result, LoadResult::Missing);
  EXPECT_EQ(model.CountMatrixRows(), 2);
}

// The library's contract as a stand-in: texts from malloc for the frames it counts, none for a
// frame of length 0. The sanitizer build's leak check sees any text left unreleased.
TEST_F(MatrixImport, ZeroLengthFramesAreSkippedAndEveryTextReleased) {
  // Builds a reader to pass to ImportCapture in place of the real library. The result and frames
  // are captured by value, so the returned function stays valid after this call ends.
  const auto library = [](int32_t result, std::vector<std::optional<std::string>> frames) {
    return [result, frames](EncFrame_T* records, int32_t* count, std::string) -> int32_t {
      for (size_t i = 0; i < frames.size(); ++i) {
        // A byte takes three characters, and the integer division drops stray blanks: "0A 0B " is
        // 6 / 3 = 2, and " 01 02 03  " is 11 / 3 = 3, the length expected for row 2 below.
        records[i].length = static_cast<int16_t>(frames[i] ? frames[i]->size() / 3 : 0);
        // strdup allocates with malloc, so the importer has to release the text with free. For a
        // frame without text the pointer is left as the caller set it.
        if (frames[i]) records[i].text = ::strdup(frames[i]->c_str());
      }
      *count = static_cast<int32_t>(frames.size());
      return result;
    };
  };
  appcoretest::WriteFile(Path("c.enc"), "stand-in");
  std::vector<std::optional<std::string>> frames;
  // 131 frames, of which index 1 has no text and index 3 an empty one. That leaves 129 with bytes,
  // one more than the matrix holds, so the skipping and the limit of 128 are both exercised.
  for (int i = 0; i < 131; ++i)
    frames.emplace_back(i == 1 ? std::nullopt : std::optional<std::string>("0A 0B "));
  frames[2] = std::string(" 01 02 03  ");
  frames[3] = std::string("");  // length 0 even where a text came with it
  MatrixModel model(1);
  // A result of 1 stands for a complete read; the 0 used further down stands for one that stopped
  // early.
  EXPECT_EQ(model.ImportCapture(Path("c.dts"), library(1, frames)).result, LoadResult::Loaded);
  EXPECT_EQ(model.CountMatrixRows(), 128);
  EXPECT_EQ(model.Text(kColPattern, 1), "0A 0B ");
  EXPECT_EQ(model.Text(kColPattern, 2), " 01 02 03  ");
  EXPECT_EQ(model.Text(kColLength, 2), "3");
  // Row 3 comes from frame index 4: indexes 0, 2 and 4 fill rows 1 to 3, and the skipped frames
  // leave no gap between them.
  EXPECT_EQ(model.Text(kColPattern, 3), "0A 0B ");
  EXPECT_EQ(model.Text(kColPattern, kMatrixSpareRow), "");

  // A read that stopped part-way is refused; its texts are released all the same.
  MatrixModel kept = NewRows(2);
  // Both texts are well-formed, so only the result of 0 can cause the refusal. The frame number in
  // the message is the count the reader reported, 2.
  const LoadOutcome damaged = kept.ImportCapture(Path("c.dts"), library(0, {"AA ", "BB "}));
  EXPECT_EQ(damaged.result, LoadResult::Refused);
  ExpectBox(damaged.message,
            "File " + Path("c.enc").string() + " could not be loaded: it is damaged after frame 2",
            "Warnings");
  EXPECT_EQ(kept.CountMatrixRows(), 2);
}

namespace {

// A workbook of `frames` frame rows under the header row, written by the peer; the frames at
// `holes` (counted from 1) left empty and the Select marks of `marks` (frame, text) given.
void PeerFrames(const fs::path& file, int frames, const std::vector<int>& holes,
                const std::vector<std::pair<int, std::string>>& marks) {
  std::string holes_list, marks_list;
  // The lists travel as one argument each, with a comma after every entry. The last comma yields
  // an empty item, which the script drops with its "if" test; an empty list works the same way.
  for (const int hole : holes) holes_list += std::to_string(hole) + ",";
  // Written as frame:mark, so a mark must contain neither a comma nor a colon. Frames without an
  // entry get "Y" from the script.
  for (const auto& [frame, mark] : marks) marks_list += std::to_string(frame) + ":" + mark + ",";
  // The write-only workbook streams its rows, which keeps the 10000 frame case cheap, but rows can
  // only be appended in order. A hole is therefore an empty append that still uses up its row. The
  // pattern repeats one byte 60 times, matching the length of 60 beside it.
  Python(
      "import sys, openpyxl\n"
      "frames, holes = int(sys.argv[2]), {int(h) for h in sys.argv[3].split(',') if h}\n"
      "marks = dict((int(m.split(':')[0]), m.split(':')[1]) for m in sys.argv[4].split(',') if m)\n"
      "wb = openpyxl.Workbook(write_only=True)\n"
      "ws = wb.create_sheet()\n"
      "ws.append(['No.', 'Select'])\n"
      "for f in range(1, frames + 1):\n"
      "    if f in holes: ws.append([])\n"
      "    else: ws.append([f, marks.get(f, 'Y'), 8, 60, '%02X ' % (f % 256) * 60, 96, 'N', 'N', 'N', 'N', 'N', "
      "0])\n"
      "wb.save(sys.argv[1])\n",
      {file.string(), std::to_string(frames), holes_list, marks_list});
}

std::string Message(const LoadOutcome& outcome) {
  return outcome.message ? outcome.message->text : "no message";
}

// The workbook loads and its box names the file once, then `remarks`.
void ExpectLoadedWith(MatrixModel& model, const fs::path& file, const std::string& remarks) {
  const LoadOutcome outcome = model.ImportWorkbook(file);
  EXPECT_EQ(outcome.result, LoadResult::Loaded) << file;
  ExpectBox(outcome.message, "File: " + file.string() + "\n" + remarks, "Warnings");
}

}  // namespace

// More than 128 frames: the spare row stays empty, so Delete Row pulls no unseen frame up.
TEST_F(MatrixImport, FramesBeyondTheMatrixAreNamedAndNeverHidden) {
  struct Case {
    int frames;
    std::string remark;
  };
  // The counts are the frames less 128: 129 gives 1, 130 gives 2 and 10000 gives 9872.
  const std::vector<Case> cases = {
      {129, "1 frame rows after the 128th were not read: the matrix holds at most 128 frames"},
      {130, "2 frame rows after the 128th were not read: the matrix holds at most 128 frames"},
      {10000, "9872 frame rows after the 128th were not read: the matrix holds at most 128 frames"},
  };
  for (const Case& c : cases) {
    const fs::path file = Path(std::to_string(c.frames) + ".xlsx");
    PeerFrames(file, c.frames, {}, {});
    MatrixModel model(1);
    // The place is the same in each case: frame 129 is the first one left out, and the header
    // above the frames puts it in sheet row 130.
    ExpectLoadedWith(model, file, "Place: from sheet row 130\n" + c.remark);
    EXPECT_EQ(model.CountMatrixRows(), 128);
    // PeerFrames marks each frame "Y" by default. A total above 128 would mean that frames which
    // were left out had been counted.
    EXPECT_EQ(model.total_selected(), 128);
    for (int col = 0; col < kMatrixCols; ++col) {
      EXPECT_EQ(model.Text(col, kMatrixSpareRow), "") << col;
      EXPECT_FALSE(model.HasBox(col, kMatrixSpareRow)) << col;
    }
    // Deleting row 5 moves the rows below it up by one. Had frame 129 been kept in the spare row,
    // it would now appear as row 128 and the count would stay at 128.
    model.ClickCell(kColNo, 5);
    model.DeleteRow();
    EXPECT_EQ(model.CountMatrixRows(), 127) << c.frames;
    EXPECT_EQ(model.Text(kColPattern, 128), "");
  }
  // 128 frames: nothing to say.
  PeerFrames(Path("128.xlsx"), 128, {}, {});
  MatrixModel model(1);
  const LoadOutcome outcome = model.ImportWorkbook(Path("128.xlsx"));
  EXPECT_FALSE(outcome.message) << Message(outcome);
  EXPECT_EQ(model.CountMatrixRows(), 128);
}

// Rows after an empty row are neither applied nor saved: they are not shown either, and the
// box says how many frames were taken and why the others were not.
TEST_F(MatrixImport, RowsAfterAnEmptyRowAreNamedAndLeftOut) {
  // Frames 4 and 6 are empty. The matrix ends before the first hole, so 1 to 3 are taken and 5, 7
  // and 8 are the three left out; the second hole is not counted as a frame.
  PeerFrames(Path("holed.xlsx"), 8, {4, 6}, {});
  MatrixModel model(1);
  ExpectLoadedWith(
      model, Path("holed.xlsx"),
      "Place: sheet row 5 (row 4)\nKey: Pattern (byte)\nValue: ''\n"
      "frames 1-3 were taken; the 3 frame rows after this one were left out: the matrix ends at its "
      "first empty pattern");
  EXPECT_EQ(model.CountMatrixRows(), 3);
  EXPECT_EQ(model.total_selected(), 3);
  // The left-out rows do not count towards Select All: the three rows taken are all marked, so the
  // box is on.
  EXPECT_TRUE(model.SelectAllChecked(FlagBox::Select));
  for (int row = 4; row <= kMatrixFrameRows; ++row) {
    // Starts at Select, so the No. column of the empty rows is not part of this check.
    for (int col = kColSelect; col < kMatrixCols; ++col) {
      EXPECT_EQ(model.Text(col, row), "") << col << "," << row;
      EXPECT_FALSE(model.HasBox(col, row)) << col << "," << row;
    }
  }
  // What the grid shows is what the file keeps.
  ASSERT_FALSE(model.SaveMatrixFile(Path("holed.mtx")));
  MatrixModel reopened(1);
  EXPECT_FALSE(reopened.LoadMatrixFile(Path("holed.mtx")).message);
  EXPECT_EQ(reopened.CountMatrixRows(), 3);
}

// Only "Y" checks a box, as before; any other mark but "N" is named.
TEST_F(MatrixImport, MarksOtherThanYAndNAreNamed) {
  // Frame 4 is given no mark and so gets the default "Y". It is the one row that must end up
  // checked, while "N" on frame 2 is accepted without a remark.
  PeerFrames(Path("marks.xlsx"), 4, {}, {{1, "y"}, {2, "N"}, {3, "yes"}});
  MatrixModel model(1);
  ExpectLoadedWith(model, Path("marks.xlsx"),
                   "Place: sheet row 2 (row 1)\nKey: Select\nValue: 'y'\n"
                   "taken as not checked: only \"Y\" checks a box, \"N\" clears it\n\n"
                   "Place: sheet row 4 (row 3)\nKey: Select\nValue: 'yes'\n"
                   "taken as not checked: only \"Y\" checks a box, \"N\" clears it");
  const std::vector<bool> selected = {false, false, false, true};
  for (int row = 1; row <= 4; ++row)
    EXPECT_EQ(model.Checked(kColSelect, row), selected[row - 1]) << row;
  EXPECT_EQ(model.total_selected(), 1);
}

// A workbook row outside the grid's limits is loaded, named, and not applied until mended.
TEST_F(MatrixImport, WorkbookRowsOutsideTheGridsLimitsAreNamed) {
  // Three cells are out of range, each in its own column: 99, 3000 and 1. The remarks must come in
  // column order, separated by an empty line, and the values must be kept as they are.
  Python("import sys, openpyxl\n"
         "wb = openpyxl.Workbook()\n"
         "ws = wb.active\n"
         "ws.append(['No.'])\n"
         "ws.append([1, 'Y', 99, 3000, 'AA ', 1, 'N', 'N', 'N', 'N', 'N', 0])\n"
         "wb.save(sys.argv[1])\n",
         {Path("limits.xlsx").string()});
  MatrixModel model(1);
  ExpectLoadedWith(
      model, Path("limits.xlsx"),
      "Place: sheet row 2 (row 1)\nKey: Preamble (byte)\nValue: '99'\n"
      "taken as it is, outside 4..16: Apply refuses the row until the cell is corrected\n\n"
      "Place: sheet row 2 (row 1)\nKey: Packet Length (byte)\nValue: '3000'\n"
      "taken as it is, outside 48..2028: Apply refuses the row until the cell is corrected\n\n"
      "Place: sheet row 2 (row 1)\nKey: Frame Gap (bit time)\nValue: '1'\n"
      "taken as it is, outside 48..134217727: Apply refuses the row until the cell is corrected");
  // Apply reports one cell at a time. Three are wrong in this row, and the refusal names the
  // leftmost, the preamble.
  EXPECT_EQ(
      model.CheckApply().refusal->text,
      "Row 1, column \"Preamble (byte)\": '99' is outside 4..16; correct the cell before Apply");
}

// Frames of a capture beyond the 128 rows are named, and so is a frame too short to send.
TEST_F(MatrixImport, CapturedFramesLeftOutOrTooShortAreNamed) {
  // As in the test before, the length is a third of the text and the text comes from malloc, but
  // here an empty string means a frame with no text at all and the read is always complete.
  const auto library = [](std::vector<std::string> frames) {
    return [frames](EncFrame_T* records, int32_t* count, std::string) -> int32_t {
      for (size_t i = 0; i < frames.size(); ++i) {
        records[i].length = static_cast<int16_t>(frames[i].size() / 3);
        if (!frames[i].empty()) records[i].text = ::strdup(frames[i].c_str());
      }
      *count = static_cast<int32_t>(frames.size());
      return 1;
    };
  };
  const auto bytes = [](int n) {
    std::string text;
    for (int b = 0; b < n; ++b) text += "AB ";
    return text;
  };
  appcoretest::WriteFile(Path("c.enc"), "stand-in");
  // 132 frames less the two without bytes leave 130: 128 fill the matrix and 2 are left out. As
  // frame 1 is skipped, frame n lands in row n - 1, so frame 3 is row 2 and the first one left out
  // is frame 130.
  std::vector<std::string> frames(132, bytes(60));
  frames[0] = "";         // no bytes: skipped
  // 40 bytes is under the minimum packet length of 48. The frame is still loaded and gets a
  // remark.
  frames[2] = bytes(40);  // row 2
  frames[131] = "";       // no bytes: not counted as left out
  MatrixModel model(1);
  const LoadOutcome outcome = model.ImportCapture(Path("c.dts"), library(frames));
  EXPECT_EQ(outcome.result, LoadResult::Loaded);
  ExpectBox(
      outcome.message,
      "File: " + Path("c.enc").string() +
          "\nPlace: from frame 130\n"
          "2 frame rows after the 128th were not read: the matrix holds at most 128 frames\n\n"
          "Place: frame 3 (row 2)\nKey: Packet Length (byte)\nValue: '40'\n"
          "taken as it is, outside 48..2028: Apply refuses the row until the cell is corrected",
      "Warnings");
  EXPECT_EQ(model.CountMatrixRows(), 128);
  EXPECT_EQ(model.Text(kColPattern, kMatrixSpareRow), "");
}
