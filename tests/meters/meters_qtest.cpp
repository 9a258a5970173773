// The meter components as their host and the user drive them: the threshold window, a bar
// meter and a monitor chart.
#include "controls/vm_grid.h"
#include "counters/bar_meter_frame.h"
#include "counters/meter_threshold_form.h"
#include "counters/monitor_chart_frame.h"
#include "tests/support/screenshot.h"
#include "tests/support/temp_folder.h"
#include "tests/support/scripted_boxes.h"

#include <QAbstractAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsSimpleTextItem>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QPieSeries>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QtTest>

#include <sys/stat.h>

namespace {
using counters::T_COUNTERTHRESHOLD_Ravik;

// Line i holds base + i, so a grid row's text tells both its row and its source: with base 1000,
// row 7 reads 1007. The line ends are CR LF, as Save writes them, which lets tests compare whole
// files with this text.
std::string NumberLines(int count, int base) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += std::to_string(base + i) + "\r\n";
  return text;
}

std::string Repeat(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

// A workspace whose Config/Monitor folder holds both threshold files, spelt as the factory does.
struct Workspace {
  // The two files use different bases, 1001 to 1029 and 501 to 529, so a cell shows at once
  // whether it was loaded or reset to its default.
  Workspace() {
    folder.write("Config/Monitor/threshold.trs", NumberLines(29, 1000));
    folder.write("Config/Monitor/default.trs", NumberLines(29, 500));
  }
  std::filesystem::path Thresholds() const {
    return folder.path() / "Config/Monitor/threshold.trs";
  }
  QString Path() const { return QString::fromStdString(folder.path().string()); }
  testsupport::TempFolder folder;
};

// Keeps the last thresholds handed over and counts the calls, so a test can tell "never called"
// from "called with zeros".
struct RecordingTarget : counters::ThresholdApplyTarget {
  void ApplyThresholds(const T_COUNTERTHRESHOLD_Ravik& t) override {
    applied = t;
    ++calls;
  }
  T_COUNTERTHRESHOLD_Ravik applied{};
  int calls = 0;
};

// The first key opens the cell's editor, the others go to it.
void TypeInto(controls::TVMGrid& grid, int row, const QString& keys) {
  grid.SetCurrentCell(2, row);
  grid.Table()->setFocus();
  // The focus widget is looked up again for each key, because the first key moves the focus from
  // the table to the cell's editor. There must be a focus widget, so the caller waits for an
  // active window first.
  for (const QChar key : keys) QTest::keyClick(QApplication::focusWidget(), key.toLatin1());
}

// The threshold window opened on a workspace, Apply handing over to a recording target.
struct OpenedWindow {
  // The target is set before the window opens, and the result of the opening is kept in a member:
  // QVERIFY in a constructor would leave only the constructor, not the test. Members are built in
  // the order declared, so the boxes are in place before the window can report anything, and the
  // window is destroyed before the target it points to.
  OpenedWindow() {
    window.SetApplyTarget(&target);
    opened = window.PrepareOpening(ws.Path());
    window.show();
  }
  controls::TVMGrid& Grid() {
    return *window.frmVIKThresholdConfig->frmThresholdConfig->sgThresholdSet;
  }
  Workspace ws;
  testsupport::ScriptedBoxes boxes;
  RecordingTarget target;
  counters::TfrmMeterThreshold window;
  bool opened = false;
};

// Renders the widget into an image of its own, so other windows on the screen don't matter. The
// coordinates count from the widget's top left corner and match image pixels at a device pixel
// ratio of 1.
QColor PixelAt(QWidget& widget, int x, int y) { return widget.grab().toImage().pixelColor(x, y); }
}  // namespace

// Qt Test runs the private slots in the order declared, and a slot ending in _data supplies the
// rows for the slot of the same name. Each test builds its own windows and folders; what carries
// over from one to the next is counters::MarkerOffset, which the chart tests change.
class MetersTest : public QObject {
  Q_OBJECT

 private slots:
  void thresholdGridAfterConstruction();
  void sourcePath();
  void loadTakesTheFirst29LinesAndSaveWritesThemWithCrLf();
  void typingKeepsDigitsOnly();
  void resetAndResetAll();
  void openingReloadsAndDropsUnappliedEdits();
  void openingWithoutAFileShowsTheErrorAndFails();
  void damagedThresholdFiles_data();
  void damagedThresholdFiles();
  void applyConvertsSavesAndHandsOver();
  void applyWithABadCellChangesNothing();
  void applyWhenTheFileCannotBeWritten();
  void samplingInterval();
  void barMeterColoursAndZones();
  void barMeterMaximaAndLabels();
  void chartLegendAndMarker();
  void chartAxesAreReadable();
  void chartCheckBoxAndSelection();
  void chartSaveHistoryResets();
  void pieChart();
};

void MetersTest::thresholdGridAfterConstruction() {
  counters::TfrmThresholdConfig frame;
  controls::TVMGrid& grid = *frame.sgThresholdSet;
  // One header row and 29 threshold rows. Cells takes the column first and then the row, so
  // Cells(2, r) is the threshold in row r.
  QCOMPARE(grid.RowCount(), 30);
  QCOMPARE(grid.Cells(1, 0), QString("Name"));
  QCOMPARE(grid.Cells(2, 0), QString("Threshold"));
  QCOMPARE(grid.Cells(0, 1), QString("1"));
  QCOMPARE(grid.Cells(1, 1), QString("Packet/s"));
  QCOMPARE(grid.Cells(0, 29), QString("29"));
  QCOMPARE(grid.Cells(1, 29), QString("Oversize/s"));
  for (int r = 1; r <= 29; ++r) QVERIFY(grid.Cells(2, r).isEmpty());
  QVERIFY(grid.ColumnEditable(2));
  QVERIFY(!grid.ColumnEditable(1));
}

void MetersTest::sourcePath() {
  Workspace ws;
  counters::TfrmThresholdConfig frame;
  QCOMPARE(frame.ThresholdFile(), std::filesystem::path("threshold.trs"));  // the current folder
  // A refused path must leave the earlier one in force, so the file name stays as it was.
  QVERIFY(!frame.SetSourcePath("ab"));
  QCOMPARE(frame.ThresholdFile(), std::filesystem::path("threshold.trs"));
  QVERIFY(frame.SetSourcePath(ws.Path()));
  // The folder is "Config\monitor"; the factory tree spells it "Config/Monitor".
  QCOMPARE(frame.ThresholdFile(), ws.Thresholds());
  QCOMPARE(frame.DefaultFile(), ws.folder.path() / "Config/Monitor/default.trs");
}

void MetersTest::loadTakesTheFirst29LinesAndSaveWritesThemWithCrLf() {
  Workspace ws;
  ws.folder.write("Config/Monitor/threshold.trs", NumberLines(30, 0));
  counters::TfrmThresholdConfig frame;
  frame.SetSourcePath(ws.Path());
  QVERIFY(frame.LoadThresholdConfig());
  QCOMPARE(frame.sgThresholdSet->Cells(2, 29), QString("29"));
  QVERIFY(frame.SaveThresholdConfig());
  QCOMPARE(testsupport::ReadFile(ws.Thresholds()), NumberLines(29, 0));
}

void MetersTest::typingKeepsDigitsOnly() {
  counters::TfrmThresholdConfig frame;
  frame.show();
  // Key events are sent to the application's focus widget, which exists only once this window is
  // active.
  frame.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&frame));
  TypeInto(*frame.sgThresholdSet, 4, "12a3");
  // No key has ended the edit, so the editor is still open and the text is read through LiveCell.
  // The letter is dropped and the digits on both sides of it are kept.
  QCOMPARE(frame.sgThresholdSet->LiveCell(2, 4), QString("123"));
  // What is typed is what Save writes, also while the cell is still being edited.
  testsupport::TempFolder folder;
  frame.SetSourcePath(QString::fromStdString(folder.path().string()));
  // Save needs the folder to be there; it is made here after the source path was set and before
  // the file is written.
  std::filesystem::create_directories(folder.path() / "Config/monitor");
  frame.SaveThresholdConfig();
  // Empty cells are written as empty lines, so a line's position still gives its row: three empty
  // lines, 123 for row 4, then 25 more make 29.
  QCOMPARE(testsupport::ReadFile(folder.path() / "Config/monitor/threshold.trs"),
           Repeat("\r\n", 3) + "123\r\n" + Repeat("\r\n", 25));
}

void MetersTest::resetAndResetAll() {
  Workspace ws;
  counters::TfrmThresholdConfig frame;
  frame.SetSourcePath(ws.Path());
  frame.LoadThresholdConfig();
  // Reset works on the current row alone: row 5 takes 505 from the default file while row 4 keeps
  // its loaded 1004.
  frame.sgThresholdSet->SetCurrentCell(2, 5);
  QTest::mouseClick(frame.btnReset, Qt::LeftButton);
  QCOMPARE(frame.sgThresholdSet->Cells(2, 5), QString("505"));
  QCOMPARE(frame.sgThresholdSet->Cells(2, 4), QString("1004"));
  QTest::mouseClick(frame.btnResetAll, Qt::LeftButton);
  for (int r = 1; r <= 29; ++r)
    QCOMPARE(frame.sgThresholdSet->Cells(2, r), QString::number(500 + r));
  // Nothing written.
  QCOMPARE(testsupport::ReadFile(ws.Thresholds()), NumberLines(29, 1000));
  // A short default file: the rows before the missing line are reset, then the error box.
  testsupport::ScriptedBoxes boxes;
  // Three lines fill rows 1 to 3 with 701 to 703. Row 4 asks for index 3, counted from 0, which is
  // the number in the message, and it keeps the 504 of the reset before.
  ws.folder.write("Config/Monitor/default.trs", NumberLines(3, 700));
  QTest::mouseClick(frame.btnResetAll, Qt::LeftButton);
  QCOMPARE(boxes.shown().size(), std::size_t{1});
  QCOMPARE(QString::fromStdString(boxes.shown()[0].text).section('\n', 0, 0),
           QString("List index out of bounds (3)"));
  QCOMPARE(frame.sgThresholdSet->Cells(2, 3), QString("703"));
  QCOMPARE(frame.sgThresholdSet->Cells(2, 4), QString("504"));
  // The default file still has only three lines, so resetting all rows here would bring up a
  // second box; the count below shows that none came.
  frame.btnResetClick(&frame);  // any other sender does nothing
  QCOMPARE(boxes.shown().size(), std::size_t{1});
}

void MetersTest::openingReloadsAndDropsUnappliedEdits() {
  Workspace ws;
  counters::TfrmMeterThreshold window;
  QVERIFY(window.PrepareOpening(ws.Path()));
  counters::TfrmThresholdConfig& frame = *window.frmVIKThresholdConfig->frmThresholdConfig;
  QCOMPARE(frame.size(), QSize(413, 448));
  QCOMPARE(window.frmVIKThresholdConfig->size(), QSize(409, 447));
  window.show();
  QVERIFY(frame.Label1->isHidden());
  QVERIFY(frame.edtSampling->isHidden());
  QCOMPARE(frame.edtSampling->text(), QString("1"));
  // This edit stays in the grid and never reaches the file. The same window object is opened
  // again, so 1007 can only come back through a fresh load.
  frame.sgThresholdSet->SetCells(2, 7, "42");
  window.CloseWindow();
  QVERIFY(window.isHidden());
  QVERIFY(window.PrepareOpening(ws.Path()));
  QCOMPARE(frame.sgThresholdSet->Cells(2, 7), QString("1007"));
  testsupport::SaveScreenshot(window, "meter_threshold_window");
}

void MetersTest::openingWithoutAFileShowsTheErrorAndFails() {
  Workspace ws;
  testsupport::ScriptedBoxes boxes;
  counters::TfrmMeterThreshold window;
  // The file goes after the window is built but before its first opening, so the failure comes
  // from PrepareOpening and not from the constructor.
  std::filesystem::remove(ws.Thresholds());
  QVERIFY(!window.PrepareOpening(ws.Path()));
  QCOMPARE(boxes.shown().size(), std::size_t{1});
  QVERIFY(QString::fromStdString(boxes.shown()[0].text).startsWith("Cannot open file"));
  QCOMPARE(boxes.shown()[0].title, std::string("Error"));
  // A short file: the rows before the missing line keep their new text.
  ws.folder.write("Config/Monitor/threshold.trs", NumberLines(10, 0));
  // The boxes add up over the test, so this failure is entry 1. Ten lines fill rows 1 to 10, and
  // row 11 then asks for index 10.
  QVERIFY(!window.PrepareOpening(ws.Path()));
  QCOMPARE(QString::fromStdString(boxes.shown()[1].text).section('\n', 0, 0),
           QString("List index out of bounds (10)"));
  QCOMPARE(window.frmVIKThresholdConfig->frmThresholdConfig->sgThresholdSet->Cells(2, 10),
           QString("10"));
}

// The threshold window opened on a threshold file damaged each way, after an opening on a sound
// one: the one box, the file as it was and the rows' texts.
void MetersTest::damagedThresholdFiles_data() {
  // rowsRead also marks where the sound file's values must begin again: with 11 rows read, rows 12
  // to 29 still have to show 1012 to 1029. A value that is no number does not stop the reading, so
  // those cases count all 29 rows.
  QTest::addColumn<QString>("damage");
  QTest::addColumn<int>("rowsRead");  // rows whose text came from the damaged file
  QTest::addColumn<QString>("box");   // a part of the one box; empty: no box
  QTest::newRow("truncated") << "truncated" << 11 << "List index out of bounds (11)";
  QTest::newRow("garbage") << "garbage" << 1 << "List index out of bounds (1)";
  QTest::newRow("binary") << "binary" << 2 << "List index out of bounds (2)";
  QTest::newRow("empty") << "empty" << 0 << "List index out of bounds (0)";
  QTest::newRow("no last line end") << "no end" << 29 << "";
  QTest::newRow("over-long value") << "long" << 29 << "Key: Broadcast/s";
  QTest::newRow("NUL in a value") << "nul" << 29 << "Value: '10\\x0000'";
  QTest::newRow("folder") << "folder" << 0 << "folder";
  QTest::newRow("fifo") << "fifo" << 0 << "not a regular file";
  QTest::newRow("link") << "link" << 0 << "link";
}

void MetersTest::damagedThresholdFiles() {
  QFETCH(QString, damage);
  QFETCH(int, rowsRead);
  QFETCH(QString, box);
  Workspace ws;
  counters::TfrmMeterThreshold window;
  // The first opening, on the sound file, fills the grid with 1001 to 1029. The damaged files use
  // 2001 and up, so a cell's text shows which opening it came from.
  QVERIFY(window.PrepareOpening(ws.Path()));
  const std::filesystem::path file = ws.Thresholds();
  std::vector<std::string> lines;
  for (int i = 1; i <= 29; ++i) lines.push_back(std::to_string(2000 + i));
  const auto join = [](const std::vector<std::string>& l) {
    std::string text;
    for (const std::string& line : l) text += line + "\r\n";
    return text;
  };
  // The name must be free, because a folder, fifo or link cannot be created over an existing file.
  std::filesystem::remove(file);
  // Each line takes 6 bytes with its CR LF, so 60 bytes are ten whole lines, and the "20" after
  // them is an eleventh without a line end.
  if (damage == "truncated")
    ws.folder.write("Config/Monitor/threshold.trs", join(lines).substr(0, 60) + "20");
  if (damage == "garbage") ws.folder.write("Config/Monitor/threshold.trs", "Lorem ipsum dolor");
  // The length 7 is given because the bytes hold a NUL, where a plain C string would stop. The
  // literal is split after \x7F since E and F are hex digits and would be drawn into the escape.
  // The single line feed makes two lines.
  if (damage == "binary")
    ws.folder.write("Config/Monitor/threshold.trs", std::string("\x7F"
                                                                "ELF\n\x00\xFF",
                                                                7));
  if (damage == "empty") ws.folder.write("Config/Monitor/threshold.trs", "");
  // Only the final CR LF is cut off. The last line still counts, so all 29 rows are read and no
  // box is expected.
  if (damage == "no end")
    ws.folder.write("Config/Monitor/threshold.trs", join(lines).substr(0, join(lines).size() - 2));
  // Index 4 is row 5, and the lines around it stay sound. The NUL case needs its length of 5 and
  // its split literal too: unsplit, \0 followed by 00 would be read as one octal escape.
  if (damage == "long" || damage == "nul") {
    lines[4] = damage == "long" ? std::string(2'000'000, '7')
                                : std::string("10\0"
                                              "00",
                                              5);
    ws.folder.write("Config/Monitor/threshold.trs", join(lines));
  }
  if (damage == "folder") std::filesystem::create_directory(file);
  // Opening a fifo for reading normally waits for a writer, and none comes here, so the window has
  // to turn it down by its kind rather than try to read it.
  if (damage == "fifo") QCOMPARE(::mkfifo(file.c_str(), 0600), 0);
  // The link leads to a file with 29 good lines, yet no row may be read from it: the link itself
  // is the damage, not what it points to.
  if (damage == "link")
    std::filesystem::create_symlink(ws.folder.write("elsewhere.trs", join(lines)), file);
  // Describes what stands at the path without following a link, which symlink_status allows and
  // status would not. Only a regular file is read; the other kinds are reduced to a word, which
  // also keeps the test from blocking on the fifo.
  const auto state = [&] {
    const auto st = std::filesystem::symlink_status(file);
    if (std::filesystem::is_regular_file(st)) return testsupport::ReadFile(file);
    return std::string(std::filesystem::is_symlink(st)     ? "link"
                       : std::filesystem::is_directory(st) ? "folder"
                                                           : "fifo");
  };
  const std::string before = state();
  // Created after the sound opening and just before the damaged one, so the count of boxes belongs
  // to the damaged opening alone.
  testsupport::ScriptedBoxes boxes;
  window.PrepareOpening(ws.Path());
  if (box.isEmpty()) {
    QVERIFY(boxes.shown().empty());
  } else {
    QCOMPARE(boxes.shown().size(), std::size_t{1});
    const QString text = QString::fromStdString(boxes.shown()[0].text);
    QVERIFY2(text.contains(box), qPrintable(text));
    QVERIFY2(text.contains(QString::fromStdString("File: " + file.string())), qPrintable(text));
    // The over-long value has two million digits, so the report has to shorten what it quotes to
    // stay under this limit.
    QVERIFY2(text.size() < 1000, qPrintable(QString::number(text.size())));
  }
  const controls::TVMGrid& grid = *window.frmVIKThresholdConfig->frmThresholdConfig->sgThresholdSet;
  // Rows past the damage keep the sound file's values.
  for (int r = rowsRead + 1; r <= 29; ++r) QCOMPARE(grid.Cells(2, r), QString::number(1000 + r));
  // The cut-off text is taken as it stands: a line that is present but incomplete still fills its
  // row, and only the row after it fails.
  if (damage == "truncated") QCOMPARE(grid.Cells(2, 11), QString("20"));
  if (damage == "long" || damage == "nul") QCOMPARE(grid.Cells(2, 6), QString("2006"));
  if (damage == "long") {
    // Apply after the report asks for a number there in a box of readable size, and writes nothing.
    boxes.clear();
    // The over-long text is still in the grid, so Apply has to fail on converting it before
    // anything is saved.
    QTest::mouseClick(window.btnApply, Qt::LeftButton);
    QCOMPARE(boxes.shown().size(), std::size_t{1});
    QVERIFY2(boxes.shown()[0].text.size() < 200, boxes.shown()[0].text.substr(0, 200).c_str());
  }
  QCOMPARE(state(), before);
}

void MetersTest::applyConvertsSavesAndHandsOver() {
  OpenedWindow w;
  QVERIFY(w.opened);
  w.Grid().SetCells(2, 3, "50");
  QTest::mouseClick(w.window.btnApply, Qt::LeftButton);
  QCOMPARE(w.target.calls, 1);
  // Value counts from 0 and the grid rows from 1, so row 3 is Value[2] and the last row, 29, is
  // Value[28].
  QCOMPARE(w.target.applied.Value[2], 50);
  QCOMPARE(w.target.applied.Value[0], 1001);
  QCOMPARE(w.target.applied.Value[28], 1029);
  std::string expected = NumberLines(29, 1000);
  expected.replace(expected.find("1003"), 4, "50");
  QCOMPARE(testsupport::ReadFile(w.ws.Thresholds()), expected);
  QVERIFY(w.window.isHidden());
}

void MetersTest::applyWithABadCellChangesNothing() {
  struct Case {
    const char* text;
    int row;
  };
  // An empty text, letters and a number too large for 32 bits, placed in a middle, the first and
  // the last row. Each round opens a new window on a new folder, so no case sees what another left
  // behind.
  for (const Case c : {Case{"", 10}, Case{"abc", 1}, Case{"99999999999", 29}}) {
    OpenedWindow w;
    QVERIFY(w.opened);
    w.Grid().SetCells(2, c.row, c.text);
    // A good edit in another row. If Apply saved or handed over row by row, the 77 would show up
    // in the file or in the target.
    w.Grid().SetCells(2, 2, "77");
    QTest::mouseClick(w.window.btnApply, Qt::LeftButton);
    QCOMPARE(w.boxes.shown().size(), std::size_t{1});
    QCOMPARE(w.boxes.shown()[0].text, "'" + std::string(c.text) + "' is not a valid integer value");
    QCOMPARE(w.target.calls, 0);
    QCOMPARE(testsupport::ReadFile(w.ws.Thresholds()), NumberLines(29, 1000));
    // The cell that failed becomes the current one and the window stays open, so the user can
    // correct it on the spot.
    QCOMPARE(w.Grid().CurrentRow(), c.row);
    QCOMPARE(w.Grid().CurrentCol(), 2);
    QVERIFY(w.window.isVisible());
    // The grid did not scroll sideways to the cell: the row numbers stay in view, every column
    // is shown.
    const QTableWidget* table = w.Grid().Table();
    QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(table->columnViewportPosition(0), 0);
    QVERIFY(table->columnViewportPosition(2) + table->columnWidth(2) <= table->viewport()->width());
  }
}

void MetersTest::applyWhenTheFileCannotBeWritten() {
  OpenedWindow w;
  QVERIFY(w.opened);
  // The folder goes only after the opening succeeded. The cells all convert, so Apply gets as far
  // as the save and fails there.
  std::filesystem::remove_all(w.ws.folder.path() / "Config");
  QTest::mouseClick(w.window.btnApply, Qt::LeftButton);
  QCOMPARE(w.boxes.shown().size(), std::size_t{1});
  QVERIFY(QString::fromStdString(w.boxes.shown()[0].text).startsWith("Cannot create file"));
  // The save comes before the handover: when the file cannot be written, the target must not
  // receive values that the file lacks.
  QCOMPARE(w.target.calls, 0);
  QVERIFY(w.window.isVisible());
}

void MetersTest::samplingInterval() {
  counters::TVMRavik_ThresholdConfig component;
  QLineEdit& edit = *component.frmThresholdConfig->edtSampling;
  const int32_t zero = 0, minus = -3;
  // Setting 0 ends with 1 in the field, while a negative number is shown as given.
  component.SetSampleingInterval(&zero);
  QCOMPARE(edit.text(), QString("1"));
  component.SetSampleingInterval(&minus);
  QCOMPARE(edit.text(), QString("-3"));
  // Reading has its own rules: an empty field gives 1, a typed 0 stays 0, and the letter a gives
  // 10 although 25 is still read as decimal.
  const std::pair<const char*, int32_t> cases[] = {{"", 1}, {"a", 10}, {"0", 0}, {"25", 25}};
  for (const auto& [text, interval] : cases) {
    edit.setText(text);
    // None of the cases expects -99, so an output that was never written would fail the
    // comparison.
    int32_t got = -99;
    QVERIFY(component.GetSampleingInterval(&got));
    QCOMPARE(got, interval);
  }
}

void MetersTest::barMeterColoursAndZones() {
  counters::TVMRavik_Meter meter;
  meter.resize(443, 90);
  meter.show();
  counters::TfrmRavikMeter& frame = *meter.frmRavikMeter;
  uint64_t packets = 1000, utilization = 30, errors = 0;
  // The meter gets the addresses of the three counters. A later change to a counter needs no new
  // call here, only refreshMeter, as the step from 1000 to 999 at the end shows.
  meter.setDataSource(&packets, &utilization, &errors);
  frame.SetMeterMaximum(148810, 100, 148810);
  int32_t width = 0, height = 0;
  frame.GetPlotAreaSize(&width, &height);
  // The model measures in pixels of the plot area, so its zone edges can be used as offsets into
  // the drawn plot further down.
  QCOMPARE(frame.Model().back_width, width);
  meter.setMeterThreshold(1000, 50, 0);
  meter.refreshMeter();
  QCOMPARE(frame.Model().BarColour(0), counters::kBarRed);    // at its threshold
  QCOMPARE(frame.Model().BarColour(1), counters::kBarGreen);  // below
  QCOMPARE(frame.Model().BarColour(2), counters::kBarRed);    // threshold 0
  testsupport::SaveScreenshot(meter, "bar_meter");
  // In the drawn chart: the utilization bar is green, its zone starts at the model's edge.
  const QRect plot = frame.chtMeter2->PlotArea();
  // zone_left counts from the left edge of the plot, the grabbed image from the left edge of the
  // widget, so the two are added.
  const int zone = plot.left() + frame.Model().zone_left[1];
  QCOMPARE(PixelAt(*frame.chtMeter2, plot.left() + 5, plot.center().y()), counters::kBarGreen);
  QCOMPARE(PixelAt(*frame.chtMeter2, zone, plot.center().y()), counters::kBarRed);
  QCOMPARE(PixelAt(*frame.chtMeter2, zone + 3, plot.top() + 2), counters::kZoneFill);
  QVERIFY(PixelAt(*frame.chtMeter2, zone - 2, plot.top() + 1) != counters::kZoneFill);
  // The packet bar reaches its threshold and touches its zone.
  const int packet_end = plot.left() + frame.Model().zone_left[0];
  // This pixel lies left of the zone's edge, so its red can only come from the bar itself.
  QCOMPARE(PixelAt(*frame.chtMeter1, packet_end - 1, plot.center().y()), counters::kBarRed);
  // An empty error bar: only the zone, over the whole area.
  QCOMPARE(PixelAt(*frame.chtMeter3, plot.left() + 3, plot.top() + 3), counters::kZoneFill);
  // One below the threshold of 1000 is enough to turn the bar green, because red starts at the
  // threshold itself.
  packets = 999;
  meter.refreshMeter();
  QCOMPARE(frame.Model().BarColour(0), counters::kBarGreen);
}

void MetersTest::barMeterMaximaAndLabels() {
  counters::TfrmRavikMeter frame;
  frame.SetMeterMaximum(14880, 100, 14880);
  // The maxima are shown as plain digits, unlike the counter values in the chart legend, which are
  // grouped as in 50,000.
  QCOMPARE(frame.Label11->text(), QString("14880"));
  QCOMPARE(frame.Label21->text(), QString("100"));
  QCOMPARE(frame.Label31->text(), QString("14880"));
  QCOMPARE(frame.Model().maxima, (std::array<int32_t, 3>{14880, 100, 14880}));
  QCOMPARE(frame.Label1->text(), QString("Packets/s"));
  QCOMPARE(frame.Label3->text(), QString("Errors/s"));
}

namespace {
// A chart with n sources, at most 7, the size of the arrays. The sources point into values and
// thresholds, so a test assigns to host.values and ticks the chart; assigning to the array leaves
// the addresses as they are. A copied host would still point into the first one. The chart is
// declared last and so destroyed first, before the data it was given. With kind 1 it draws a pie.
struct ChartHost {
  explicit ChartHost(int n, int32_t kind = 0) {
    const char* names[] = {"Rx Packet/s", "Rx Utilization", "Error/s",         "Rx Byte/s",
                           "Broadcast/s", "Multicast/s",    "Filter1 Packet/s"};
    for (int i = 0; i < n; ++i) {
      thresholds[i] = 1000;
      sources[i] = {kind, &values[i], 1, names[i], "Port A", &thresholds[i], 0};
      list.push_back(&sources[i]);
    }
    chart.resize(443, 277);
    // The environment is set before the sources, and the history is reset last, so the tests start
    // with no samples.
    chart.setEnvironment(&time, &stamp, &alarms);
    chart.SetDataSource(list);
    chart.SetSampleTime(1);
    chart.ResetHistory();
  }
  std::array<uint64_t, 7> values{};
  std::array<int32_t, 7> thresholds{};
  std::array<counters::VikCounterDataSource, 7> sources;
  std::vector<counters::VikCounterDataSource*> list;
  std::string time = "14:03:25", stamp = "2026/12/26 14:03:25";
  counters::VikCounterAlarmList alarms;
  counters::TMNTGraphTemplate chart;
};
}  // namespace

void MetersTest::chartLegendAndMarker() {
  ChartHost host(3);
  host.chart.show();
  counters::TfrmMNTGraphTemplate& frame = *host.chart.frmMNTGraph;
  controls::TVMGrid& legend = *frame.sgChartGrid;
  // The legend has no header row: source i sits in row i, and one more row follows the three. That
  // last row, 3, belongs to no source and is the current one at first.
  QCOMPARE(legend.RowCount(), 4);
  QCOMPARE(legend.Cells(2, 1), QString("Rx Utilization"));
  QVERIFY(legend.CellChecked(0, 0));
  QCOMPARE(legend.CurrentRow(), 3);
  QCOMPARE(legend.CellColor(1, 0), frame.LineSeries(0)->color());
  // The timer's handler is called directly, so 101 samples at x = 0 to 100 need no waiting. Source
  // 0 rises by 1000 each time, which makes the value at any x easy to tell: x = 50 gives 50,000.
  for (int i = 0; i <= 100; ++i) {
    host.values = {static_cast<uint64_t>(i) * 1000, 5, 2000};
    frame.tmRefreshChartTimer();
  }
  QCOMPARE(legend.Cells(3, 0), QString("50,000"));  // the marker at x = 50
  QCOMPARE(legend.Cells(3, 2), QString("2,000"));
  // Column 4 has an image where the value at the marker is over the threshold of 1000: 50,000 and
  // 2,000 are, 5 is not.
  QVERIFY(legend.CellHasImage(4, 0));
  QVERIFY(!legend.CellHasImage(4, 1));
  QVERIFY(legend.CellHasImage(4, 2));
  // The view spans 60 positions, here 40 to 100, which takes 61 points; older samples are dropped
  // from the series.
  QCOMPARE(frame.LineSeries(0)->count(), 61);  // only what can come into view
  QCOMPARE(frame.LineSeries(0)->at(0).x(), 40.0);
  QCOMPARE(frame.ssVerLine->at(0).x(), 50.0);
  // A click 30 positions right of the value axis moves this chart's marker at once.
  QTest::qWait(20);
  const double left = frame.PlotLeft(), right = frame.PlotRight();
  // The plot is 60 positions wide. Aiming at 30.6 keeps the click inside position 30 even when the
  // pixel is cut to a whole number, and the fraction has to be dropped, not rounded up to 31.
  const int x = static_cast<int>(left + 30.6 * (right - left) / 60);
  QTest::mouseClick(frame.chtGraphTemp->viewport(), Qt::LeftButton, {}, QPoint(x, 40));
  // The marker stood 10 positions in, at 50 with the view starting at 40; now it is 40 + 30 = 70.
  // The offset belongs to the namespace and not to the frame, so it stays at 30 for whatever chart
  // comes next.
  QCOMPARE(counters::MarkerOffset, 30);
  QCOMPARE(frame.ssVerLine->at(0).x(), 70.0);
  QTest::qWait(20);
  testsupport::SaveScreenshot(host.chart, "monitor_chart");
}

// At ordinary byte rates (about 1.7 MB/s) each value label is whole, with its unit, left of the
// plot area and inside the chart; the time axis names its unit.
void MetersTest::chartAxesAreReadable() {
  ChartHost host(1);
  host.chart.show();
  counters::TfrmMNTGraphTemplate& frame = *host.chart.frmMNTGraph;
  for (int i = 0; i < 10; ++i) {
    host.values = {1700000};
    frame.tmRefreshChartTimer();
  }
  QTest::qWait(20);
  QStringList labels = frame.ValueLabels();
  QVERIFY2(labels.contains("1M"), qPrintable(labels.join(" ")));
  QCOMPARE(labels.first(), QString("1"));
  const QRectF plot = frame.Chart()->plotArea();
  for (const QGraphicsSimpleTextItem* label : frame.ValueLabelItems()) {
    const QRectF place = label->mapRectToScene(label->boundingRect());
    QVERIFY2(place.right() <= plot.left() && place.left() >= 0, qPrintable(label->text()));
    // Dots, or the single ellipsis character, would mean that the label was shortened to fit.
    QVERIFY(!label->text().contains("...") && !label->text().contains(QChar(0x2026)));
  }
  const QAbstractAxis* time = frame.Chart()->axes(Qt::Horizontal).first();
  QCOMPARE(time->titleText(), QString("1 s/sample"));
  // The title is measured in its own font, since one wider than the plot could not be shown whole.
  QVERIFY(QFontMetrics(time->titleFont()).horizontalAdvance(time->titleText()) <= plot.width());
  testsupport::SaveScreenshot(host.chart, "monitor_chart_rates");
}

void MetersTest::chartCheckBoxAndSelection() {
  ChartHost host(2);
  host.chart.show();
  counters::TfrmMNTGraphTemplate& frame = *host.chart.frmMNTGraph;
  controls::TVMGrid& legend = *frame.sgChartGrid;
  // The Qt table takes the row first and the grid the column first, so item(1, 0) and
  // CellChecked(0, 1) are the same cell. The rectangle is in viewport coordinates, which is why
  // the click goes to the viewport.
  const QRect box = legend.Table()->visualItemRect(legend.Table()->item(1, 0));
  QTest::mouseClick(legend.Table()->viewport(), Qt::LeftButton, {}, box.center());
  QVERIFY(!legend.CellChecked(0, 1));
  QVERIFY(!frame.LineSeries(1)->isVisible());
  QVERIFY(frame.LineSeries(0)->isVisible());
  // Making a legend row current thickens its line to 3 and returns the line left behind to 2.
  legend.SetCurrentCell(2, 0);
  QCOMPARE(frame.LineSeries(0)->pen().width(), 3);
  legend.SetCurrentCell(2, 1);
  QCOMPARE(frame.LineSeries(0)->pen().width(), 2);
  QCOMPARE(frame.LineSeries(1)->pen().width(), 3);
}

void MetersTest::chartSaveHistoryResets() {
  testsupport::TempFolder folder;
  ChartHost host(2);
  host.values = {1488, 95232};
  // One tick adds one line to the history, with the time in quotes and the values as plain digits.
  host.chart.frmMNTGraph->tmRefreshChartTimer();
  const std::filesystem::path file = folder.path() / "log.csv";
  QVERIFY(host.chart.SaveHistory(QString::fromStdString(file.string())));
  QCOMPARE(testsupport::ReadFile(file),
           std::string("Time,Rx Packet/s,Rx Utilization\r\n\"14:03:25\",1488,95232\r\n"));
  // After a successful save only the heading is left, so the next file starts with new samples.
  QCOMPARE(host.chart.frmMNTGraph->Model().HistoryText(),
           std::string("Time,Rx Packet/s,Rx Utilization\r\n"));
  // Adds a sample again, so the failed save below has something it could lose.
  host.chart.frmMNTGraph->tmRefreshChartTimer();
  bool thrown = false;
  try {
    host.chart.SaveHistory(QString::fromStdString((folder.path() / "none" / "x.csv").string()));
  } catch (const std::runtime_error&) {
    thrown = true;
  }
  QVERIFY(thrown);
  // The heading and the sample are both still there: the history is cleared only once the file has
  // been written.
  QCOMPARE(host.chart.frmMNTGraph->Model().HistoryLineCount(), std::size_t{2});
  // The memo shows the history once shown, and follows it from then on.
  QPlainTextEdit& memo = *host.chart.frmMNTGraph->Memo1;
  host.chart.show();
  memo.show();
  // The memo gives its line breaks back as a plain line feed, though the saved file has CR LF.
  QCOMPARE(memo.toPlainText(), QString("Time,Rx Packet/s,Rx Utilization\n\"14:03:25\",1488,95232"));
  host.chart.frmMNTGraph->tmRefreshChartTimer();
  // Heading, first sample and new sample make three blocks, so the visible memo grew with the
  // tick.
  QCOMPARE(memo.document()->blockCount(), 3);
}

void MetersTest::pieChart() {
  ChartHost host(3, 1);
  host.chart.show();
  counters::TfrmMNTGraphTemplate& frame = *host.chart.frmMNTGraph;
  QVERIFY(frame.Pie());
  // The slices exist only while there are samples: a reset removes them, and the next tick creates
  // one per source again, as the second reset below repeats.
  QCOMPARE(frame.Pie()->count(), 0);  // the host's reset removed the slices
  QVERIFY(!frame.ssVerLine->isVisible());
  host.values = {10, 20, 30};
  frame.tmRefreshChartTimer();
  QCOMPARE(frame.Pie()->slices()[2]->value(), 30.0);
  QCOMPARE(frame.Pie()->count(), 3);
  QCOMPARE(frame.sgChartGrid->Cells(3, 1), QString("20"));
  // The legend is the key to the pie, so its colour cell has to match the slice of the same
  // source.
  QCOMPARE(frame.sgChartGrid->CellColor(1, 1), frame.Pie()->slices()[1]->color());
  frame.ResetHistory();
  QCOMPARE(frame.Pie()->count(), 0);
  frame.tmRefreshChartTimer();
  QCOMPARE(frame.Pie()->count(), 3);
  QCOMPARE(frame.Pie()->slices()[0]->value(), 10.0);
  // Clicks do nothing on a pie.
  counters::MarkerOffset = 10;
  QTest::mouseClick(frame.chtGraphTemp->viewport(), Qt::LeftButton, {}, QPoint(100, 40));
  QCOMPARE(counters::MarkerOffset, 10);
  testsupport::SaveScreenshot(host.chart, "monitor_pie");
}

// Creates the QApplication that the widgets need and runs the slots. The moc include after it is
// required because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(MetersTest)
#include "meters_qtest.moc"
