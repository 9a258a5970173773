// The IPv4 address editor, the hex pattern editor, the MAC address and number edits.
#include "controls/convert_error.h"
#include "controls/hex_editor_frame.h"
#include "controls/hex_memo.h"
#include "controls/mac_address.h"
#include "controls/number_edit.h"
#include "controls/vm_hex_editor.h"
#include "controls/vm_ip_editor.h"
#include "tests/support/screenshot.h"
#include "tests/support/screen_checks.h"
#include "tests/support/scripted_boxes.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <filesystem>
#include <fstream>

using namespace controls;
namespace fs = std::filesystem;

namespace {

// Key and focus checks need an active window. A failing QVERIFY returns from this helper only, so
// the calling test runs on with the failure recorded.
void activate(QWidget& w) {
  w.show();
  w.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&w));
}

void write_file(const fs::path& path, std::size_t size) {
  std::ofstream out(path, std::ios::binary);
  // Byte i holds i % 251, so byte 9 is 9 and byte 251 is 0 again. A period that is not a power of
  // two makes data shifted by 256 visible.
  for (std::size_t i = 0; i < size; ++i) out.put(static_cast<char>(i % 251));
}

// A control between two line edits in an active window.
template <typename Control>
struct Between {
  // Declared first because the three children are built with it as their parent; it also deletes
  // them.
  QWidget form;
  QLineEdit* before = new QLineEdit(&form);
  Control* control = new Control(&form);
  QLineEdit* after = new QLineEdit(&form);
  // Qt takes the initial tab order from the order in which the children are created, so Tab runs
  // from before through control to after.
  Between() {
    auto* layout = new QVBoxLayout(&form);
    layout->addWidget(before);
    layout->addWidget(control);
    layout->addWidget(after);
    activate(form);
  }
};

// Collects the message of every box shown so far, oldest first, so one comparison checks both the
// count and the wording.
std::vector<std::string> texts(const testsupport::ScriptedBoxes& boxes) {
  std::vector<std::string> out;
  for (const auto& b : boxes.shown()) out.push_back(b.text);
  return out;
}

}  // namespace

class EditorsTest : public QObject {
  Q_OBJECT

  fs::path dir_;

 private slots:
  void initTestCase() {
    // The process id keeps test runs at the same time out of each other's files.
    dir_ = fs::temp_directory_path() /
           ("editors_" + std::to_string(QCoreApplication::applicationPid()));
    fs::create_directories(dir_);
  }
  // Runs once after the last test, so the files written by one test remain until then.
  void cleanupTestCase() { fs::remove_all(dir_); }

  // IPv4 address editor.
  void ipTypingMovesTheFocusOn() {
    TVMIPEditor ip;
    activate(ip);
    QLineEdit* box1 = ip.Field(0);
    box1->setFocus();
    // With the whole text selected, the first digit replaces the "0" instead of joining it.
    box1->selectAll();
    // A third digit fills the box and moves the focus without a dot.
    QTest::keyClicks(box1, QStringLiteral("192"));
    QCOMPARE(box1->text(), QStringLiteral("192"));
    QVERIFY(ip.Field(1)->hasFocus());
    // The next box arrives with its text selected, ready to be typed over.
    QCOMPARE(ip.Field(1)->selectedText(), QStringLiteral("0"));
    // Two digits do not fill the box, so here it is the dot that moves on.
    QTest::keyClicks(ip.Field(1), QStringLiteral("10."));
    QCOMPARE(ip.Field(1)->text(), QStringLiteral("10"));
    QVERIFY(ip.Field(2)->hasFocus());
    // A typed 300 is lowered to 255, the most an octet can hold.
    QTest::keyClicks(ip.Field(2), QStringLiteral("300"));
    QCOMPARE(ip.Field(2)->text(), QStringLiteral("255"));
    QVERIFY(ip.Field(3)->hasFocus());
    // The 4 is refused as well, since three digits already fill the box, and the last box has
    // nowhere to pass the focus.
    QTest::keyClicks(ip.Field(3), QStringLiteral("x.1234"));
    QCOMPARE(ip.Field(3)->text(), QStringLiteral("123"));  // "." and letters ignored, no move
    QVERIFY(ip.Field(3)->hasFocus());
    QCOMPARE(ip.GetIP(), std::string("192.10.255.123"));
  }

  void ipBoxesKeepANumber() {
    testsupport::ScriptedBoxes boxes;
    TVMIPEditor ip;
    activate(ip);
    QLineEdit* box = ip.Field(1);
    box->setFocus();
    box->setCursorPosition(1);
    // Backspace takes the last digit away, and the box falls back to "0" so that it is never left
    // empty.
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(box->text(), QStringLiteral("0"));
    // setText goes past the key filter. The zeros stay until the focus leaves the box, and then
    // 007 becomes 7.
    box->setText(QStringLiteral("007"));
    ip.Field(2)->setFocus();  // leaving the box
    QCOMPARE(box->text(), QStringLiteral("7"));
    // The text is reported but not repaired: the box still shows "1a" afterwards.
    box->setText(QStringLiteral("1a"));  // only a paste gets a letter in
    QCOMPARE(texts(boxes), std::vector<std::string>{"'1a' is not a valid integer value"});
    QCOMPARE(boxes.shown()[0].title, std::string("Error"));
    QCOMPARE(box->text(), QStringLiteral("1a"));
  }

  void ipWholeAddresses() {
    TVMIPEditor ip;
    QSignalSpy changes(&ip, &TVMIPEditor::OnIPChange);
    ip.SetIP("192.168.0.1");
    QCOMPARE(ip.GetIP(), std::string("192.168.0.1"));
    // One signal for each box.
    QCOMPARE(changes.count(), 4);
    ip.SetIP("0.0.0.0");
    QCOMPARE(ip.GetIP(), std::string("0.0.0.0"));
    // SetIP signals for all four boxes even where the value stays, as with the third box, which
    // was 0 before.
    QCOMPARE(changes.count(), 8);
    QCOMPARE(ip.GetIPField1(), uint8_t{0});
    ip.SetIP("1111.2.3.4444");
    changes.clear();
    ip.SetIPField2(7);  // a box set: the text kept for the boxes is let go
    QCOMPARE(changes.count(), 1);
    // Unlike SetIP, a single field set to the value it already has sends no signal.
    ip.SetIPField2(7);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(ip.GetIPField2(), uint8_t{7});
    ip.SetIPField4(255);
    QCOMPARE(ip.GetIP(), std::string("0.7.3.255"));
  }

  // A text the boxes cannot show as it stands is kept whole until the user edits a box.
  void ipKeepsATextItCannotShow_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("boxes");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("passed");  // after leaving the first two boxes
    QTest::newRow("address") << "192.168.0.1"
                             << "192.168.0.1"
                             << "192.168.0.1"
                             << "192.168.0.1";
    // The boxes can show this text as it stands, so nothing is kept apart from them. Leaving the
    // first two boxes trims 010 to 10 and 00 to 0, while the last one is not left and keeps 001.
    QTest::newRow("leading zeros") << "010.00.0.001"
                                   << "010.00.0.001"
                                   << "010.00.0.001"
                                   << "10.0.0.001";
    // No part is a number, so the boxes show zeros while the word itself is what GetIP returns.
    QTest::newRow("word") << "dhcp"
                          << "0.0.0.0"
                          << "dhcp"
                          << "dhcp";
    QTest::newRow("blank") << " "
                           << "0.0.0.0"
                           << " "
                           << " ";
    QTest::newRow("empty") << ""
                           << "0.0.0.0"
                           << ""
                           << "";
    QTest::newRow("missing parts") << "10.1"
                                   << "10.1.0.0"
                                   << "10.1"
                                   << "10.1";
    // Parts after the fourth have no box and survive only in the kept text.
    QTest::newRow("too many parts") << "1.2.3.4.5.6"
                                    << "1.2.3.4"
                                    << "1.2.3.4.5.6"
                                    << "1.2.3.4.5.6";
    QTest::newRow("long parts") << "1111.2.3.4444"
                                << "0.2.3.0"
                                << "1111.2.3.4444"
                                << "1111.2.3.4444";
    // An octet that is too large in a set text shows as 0, whereas typing 300 gives 255.
    QTest::newRow("octet beyond 255") << "10.0.0.300"
                                      << "10.0.0.0"
                                      << "10.0.0.300"
                                      << "10.0.0.300";
    QTest::newRow("empty part") << "10..0.1"
                                << "10.0.0.1"
                                << "10..0.1"
                                << "10..0.1";
  }
  void ipKeepsATextItCannotShow() {
    QFETCH(QString, text);
    QFETCH(QString, boxes);
    QFETCH(QString, kept);
    QFETCH(QString, passed);
    testsupport::ScriptedBoxes shown;
    TVMIPEditor ip;
    activate(ip);
    QSignalSpy changes(&ip, &TVMIPEditor::OnIPChange);
    ip.SetIP(text.toStdString());
    // Even a text that the boxes cannot show signals once for each box.
    QCOMPARE(changes.count(), 4);
    QCOMPARE(QString::fromStdString(ip.GetIP()), kept);
    QStringList box_texts;
    for (int i = 0; i < 4; ++i) box_texts << ip.Field(i)->text();
    QCOMPARE(box_texts.join(u'.'), boxes);
    QVERIFY(!ip.Modified());
    // The focus leaves boxes 0 and 1, which is when a box tidies its text; a kept text must
    // outlast that.
    ip.Field(0)->setFocus();
    ip.Field(1)->setFocus();
    ip.Field(2)->setFocus();  // passing through is no edit
    QCOMPARE(QString::fromStdString(ip.GetIP()), passed);
    QVERIFY(!ip.Modified());
    QVERIFY(texts(shown).empty());

    // The first real edit. From here on GetIP joins the boxes and the kept text is gone, so "dhcp"
    // turns into 0.0.0.9.
    ip.Field(3)->selectAll();
    QTest::keyClicks(ip.Field(3), "9");
    QVERIFY(ip.Modified());
    QCOMPARE(ip.Field(3)->text(), QStringLiteral("9"));
    // Built from the boxes themselves, because the first three differ from row to row.
    QCOMPARE(ip.GetIP(),
             (QStringList{ip.Field(0)->text(), ip.Field(1)->text(), ip.Field(2)->text(), "9"}
                  .join(u'.')
                  .toStdString()));
  }

  // The boxes stay inside the frame, so its edges show on every side.
  void ipBoxesStayInsideTheFrame() {
    TVMIPEditor ip;
    ip.resize(140, 23);
    activate(ip);
    for (int i = 0; i < 4; ++i) QVERIFY(ip.contentsRect().contains(ip.Field(i)->geometry()));
    // Narrower than before, so the boxes have to be laid out again; the last one is the first to
    // cross the right edge.
    ip.resize(120, 23);
    QVERIFY(ip.Field(3)->geometry().right() <= ip.contentsRect().right());
  }

  // Hex pattern editor.
  void patternFilesLoad() {
    testsupport::ScriptedBoxes boxes;
    TfamHEXEditor frame;
    struct Case {
      std::size_t size;
      int length;
    };
    // A file of 2500 bytes is cut to the 2000 the buffer takes, and an empty file gives an empty
    // pattern. The frame is reused, so each load must replace the length of the one before.
    for (const Case c : {Case{2000, 2000}, Case{2500, 2000}, Case{10, 10}, Case{0, 0}}) {
      const fs::path file = dir_ / ("p" + std::to_string(c.size) + ".vhe");
      write_file(file, c.size);
      frame.LoadPatternFile(file.string());
      QCOMPARE(frame.PatternLength(), c.length);
      QCOMPARE(frame.HexMemo()->DataSize(), static_cast<uint32_t>(c.length));
      QCOMPARE(frame.LengthLabel()->text(), QString::number(c.length));
      // write_file puts 9 at index 9; the empty file has no such byte to check.
      if (c.length > 9) QCOMPARE(frame.PatternData()[9], uint8_t{9});
    }
    frame.LoadPatternFile((dir_ / "missing.vhe").string());
    QCOMPARE(texts(boxes), std::vector<std::string>{"File Not Exists!"});
    QCOMPARE(boxes.shown()[0].title, std::string("Error"));
    QCOMPARE(frame.PatternLength(), 0);
  }

  void patternSavedAndLoadedBack() {
    testsupport::ScriptedBoxes boxes;
    TfamHEXEditor frame;
    // The buffer is filled directly, and ShowPattern then sets how many of its bytes count as the
    // pattern. The bytes run from 200 down to 101.
    for (int i = 0; i < 100; ++i) frame.PatternData()[i] = static_cast<uint8_t>(200 - i);
    frame.ShowPattern(100);
    const fs::path base = dir_ / "a";
    // The name has no ending, so the save adds ".vhe".
    frame.SavePatternFile(base.string());
    QVERIFY(fs::exists(dir_ / "a.vhe"));
    QCOMPARE(fs::file_size(dir_ / "a.vhe"), std::uintmax_t{100});
    TfamHEXEditor other;
    other.LoadPatternFile((dir_ / "a.vhe").string());
    QCOMPARE(other.PatternLength(), 100);
    QVERIFY(std::equal(frame.PatternData(), frame.PatternData() + 100, other.PatternData()));

    // The pattern is now shorter than the saved one, so the file size tells whether it was
    // overwritten: 100 after No, 20 after Yes.
    frame.ShowPattern(20);
    boxes.answer(platform::Answer::No);
    frame.SavePatternFile((dir_ / "a.vhe").string());
    QCOMPARE(texts(boxes), std::vector<std::string>{"File Already Exists,Overwrite It?"});
    QCOMPARE(boxes.shown()[0].buttons, platform::Buttons::YesNo);
    QCOMPARE(fs::file_size(dir_ / "a.vhe"), std::uintmax_t{100});
    boxes.answer(platform::Answer::Yes);
    frame.SavePatternFile((dir_ / "a.vhe").string());
    QCOMPARE(fs::file_size(dir_ / "a.vhe"), std::uintmax_t{20});
  }

  void patternLengthAnswers() {
    testsupport::ScriptedBoxes boxes;
    TfamHEXEditor frame;
    // The rows run in order on one frame. A refused answer leaves the length alone, so its
    // expected length is that of the last accepted row: 0 before the first, 2000 after "2001".
    struct Case {
      const char* answer;
      int length;
      const char* message;
    };
    const Case cases[] = {
        {"15", 0, "Please Input a Integer Greate Than 16"},
        {"16", 16, nullptr},
        {"2000", 2000, nullptr},
        {"2001", 2000, "Please Input a Integer Less Than 2000"},
        {"-3", 2000, "Please Input a Integer Greate Than 16"},
        {"abc", 2000, "'abc' is not a valid integer value"},
        {"100", 100, nullptr},
    };
    for (const Case& c : cases) {
      // Drops the boxes of the earlier rows, so that texts() holds this row's message alone.
      boxes.clear();
      frame.SetDataLength(c.answer);
      QCOMPARE(frame.PatternLength(), c.length);
      if (c.message)
        QCOMPARE(texts(boxes), std::vector<std::string>{c.message});
      else
        QVERIFY(boxes.shown().empty());
    }
  }

  void patternHexText() {
    TVMHexEditor editor;
    // Each byte is two digits and a blank. Lower-case digits are read too, and GetHexData writes
    // them back in upper case.
    QCOMPARE(editor.SyncHexData("0A ff 1B "), 1);
    QCOMPARE(editor.Frame()->PatternLength(), 3);
    QCOMPARE(editor.GetHexData(), std::string("0A FF 1B "));
    QCOMPARE(editor.Frame()->LengthLabel()->text(), QStringLiteral("3"));
    // The last pair counts only with its blank after it, so this text gives two bytes instead of
    // three.
    editor.SyncHexData("0A ff 1B");
    QCOMPARE(editor.GetHexData(), std::string("0A FF "));
    std::string longer;
    // 2100 bytes of text for a buffer of 2000; the excess is dropped and index 1999 is the last
    // byte filled.
    for (int i = 0; i < 2100; ++i) longer += "C3 ";
    editor.SyncHexData(longer);
    QCOMPARE(editor.Frame()->PatternLength(), 2000);
    QCOMPARE(editor.Frame()->PatternData()[1999], uint8_t{0xC3});
    QCOMPARE(editor.Frame()->HexMemo()->DataSize(), 2000u);

    const fs::path text = dir_ / "pattern.txt";
    editor.SyncHexData("01 02 ");
    QCOMPARE(editor.SaveHexDataToTextFile(text.string()), 1);
    std::ifstream in(text, std::ios::binary);
    // Read in binary at the full file size, so that an added line end or terminator would show up
    // in the comparison.
    std::string written(static_cast<std::size_t>(fs::file_size(text)), '\0');
    in.read(written.data(), static_cast<std::streamsize>(written.size()));
    QCOMPARE(written, std::string("01 02 "));
    // The folder "no" does not exist, so the file cannot be opened and the result is 0.
    QCOMPARE(editor.SaveHexDataToTextFile((dir_ / "no" / "x.txt").string()), 0);
  }

  void patternEditorsHaveTheirOwnFrames() {
    TVMHexEditor first;
    TVMHexEditor second;
    QVERIFY(first.Frame() != second.Frame());
    // Both are filled before either is read, so a buffer shared between them would show "33 "
    // twice.
    first.SyncHexData("11 22 ");
    second.SyncHexData("33 ");
    QCOMPARE(first.GetHexData(), std::string("11 22 "));
    QCOMPARE(second.GetHexData(), std::string("33 "));
  }

  void patternTypingEditsTheBuffer() {
    TVMHexEditor editor;
    activate(editor);
    editor.SyncHexData("00 00 00 00 ");
    editor.Frame()->HexMemo()->setFocus();
    // Each key replaces one digit from the start of the data: B and E make the first byte, E and F
    // the second. The length stays at four.
    QTest::keyClicks(editor.Frame()->HexMemo(), QStringLiteral("BEEF"));
    QCOMPARE(editor.GetHexData(), std::string("BE EF 00 00 "));
  }

  // MAC address.
  void macTexts() {
    TMacAddress mac;
    QSignalSpy changes(&mac, &TMacAddress::OnChange);
    QCOMPARE(mac.GetText(), std::string("00-00-00-00-00-00"));
    mac.SetText("00-00-00-00-00-00");
    // The text equals what the boxes already hold, so no change is signalled.
    QCOMPARE(changes.count(), 0);
    mac.SetText("0A-1B-2C-3D-4E-5F");
    // The pairs rise by 0x11 from 0x0A, which ends at 0x0A + 0x55 = 0x5F for i = 5.
    for (int i = 0; i < 6; ++i) QCOMPARE(mac.GetField(i), uint8_t(0x0A + 0x11 * i));
    QCOMPARE(mac.GetText(), std::string("0A-1B-2C-3D-4E-5F"));
    QCOMPARE(changes.count(), 6);
    try {
      mac.SetText("0G-00-00-00-00-00");
      QFAIL("no error");
    } catch (const EConvertError& e) {
      // The message starts with a blank.
      QCOMPARE(std::string(e.what()), std::string(" 0G-00-00-00-00-00 is not a valid MAC string."));
    }
    // The colon stands where a dash belongs. The two pairs before it are already set by the time
    // the exception is thrown, and the third box keeps its old 2C.
    QVERIFY_THROWS_EXCEPTION(EConvertError, mac.SetText("11-22:33-44-55-66"));
    QCOMPARE(mac.GetField(0), uint8_t{0x11});  // pairs before the bad character are taken
    QCOMPARE(mac.GetField(1), uint8_t{0x22});
    QCOMPARE(mac.GetField(2), uint8_t{0x2C});
    mac.SetText("AA-BB");  // a shorter text fills the boxes it reaches
    QCOMPARE(mac.GetText(), std::string("AA-BB-2C-3D-4E-5F"));
  }

  void macCase() {
    TMacAddress mac;
    // The chosen case applies to what the boxes show and so to GetText as well.
    mac.SetCharCase(TEditCharCase::ecUpperCase);
    mac.SetText("aa-bb-cc-dd-ee-0f");
    QCOMPARE(mac.GetText(), std::string("AA-BB-CC-DD-EE-0F"));
    mac.SetCharCase(TEditCharCase::ecLowerCase);
    QSignalSpy changes(&mac, &TMacAddress::OnChange);
    mac.SetField(2, 0xAB);
    QCOMPARE(mac.Box(2)->text(), QStringLiteral("ab"));
    QCOMPARE(changes.count(), 1);
    // The signal's argument is the index of the box that changed.
    QCOMPARE(changes.at(0).at(0).toInt(), 2);
    // The same value again sends no signal.
    mac.SetField(2, 0xAB);
    QCOMPARE(changes.count(), 1);
  }

  void macKeys() {
    TMacAddress mac;
    activate(mac);
    // Focus given to the control goes on to the first box and selects its text.
    mac.setFocus();
    QVERIFY(mac.Box(0)->hasFocus());
    QCOMPARE(mac.Box(0)->selectedText(), QStringLiteral("00"));
    // The letters g and z are no hex digits and are dropped; the 7 replaces the selected "00".
    QTest::keyClicks(mac.Box(0), QStringLiteral("g7z"));
    QCOMPARE(mac.Box(0)->text(), QStringLiteral("7"));
    QCOMPARE(mac.GetField(0), uint8_t{7});
    // The box may hold a single digit, but GetText writes each field with two.
    QCOMPARE(mac.GetText(), std::string("07-00-00-00-00-00"));
    mac.FocusEdit(3);
    // Left moves to the previous box only from the very start of the text.
    mac.Box(3)->setCursorPosition(0);
    QTest::keyClick(mac.Box(3), Qt::Key_Left);
    QVERIFY(mac.Box(2)->hasFocus());
    mac.FocusEdit(5);
    // The cursor is behind the last digit of the last box, so Right has nowhere to go and the
    // focus stays.
    mac.Box(5)->setCursorPosition(2);
    QTest::keyClick(mac.Box(5), Qt::Key_Right);
    QVERIFY(mac.Box(5)->hasFocus());
  }

  void macTabLeavesTheControl() {
    Between<TMacAddress> form;
    QLineEdit* before = form.before;
    TMacAddress* mac = form.control;
    QLineEdit* after = form.after;
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    QVERIFY(mac->Box(0)->hasFocus());
    // One Tab leaves from box 0 straight to the next control, so the six boxes act as a single tab
    // stop.
    QTest::keyClick(mac->Box(0), Qt::Key_Tab);
    QVERIFY(after->hasFocus());
    // Coming back also lands in box 0, not in box 5.
    QTest::keyClick(after, Qt::Key_Backtab);
    QVERIFY(mac->Box(0)->hasFocus());
    QTest::keyClick(mac->Box(0), Qt::Key_Backtab);
    QVERIFY(before->hasFocus());
  }

  // Number edit.
  void numberKeysStayInTheBounds() {
    Between<TNumberEdit> form;
    TNumberEdit* number = form.control;
    QLineEdit* other = form.after;
    number->SetMin(0);
    number->SetMax(100);
    number->SetValue(10);
    number->setFocus();
    QCOMPARE(number->text(), QStringLiteral("10"));
    // With the focus the edit shows the plain number, and the formatted text comes back when the
    // focus leaves.
    QVERIFY(!number->ShowFormatted());
    QSignalSpy changes(number, &TNumberEdit::OnChange);
    // The caret goes behind "10", so the next 0 makes 100, which is just the upper bound.
    number->end(false);
    QTest::keyClick(number, Qt::Key_0);
    QCOMPARE(number->Value(), 100.0);
    // 1000 would pass the bound and A is no digit, so both keys are refused and the count of
    // changes stays at one.
    QTest::keyClick(number, Qt::Key_0);
    QTest::keyClick(number, Qt::Key_A);
    QCOMPARE(number->text(), QStringLiteral("100"));
    QCOMPARE(number->Value(), 100.0);
    QCOMPARE(changes.count(), 1);
    number->home(false);
    QTest::keyClick(number, Qt::Key_5);  // 5100 is out of the bounds
    QCOMPARE(number->text(), QStringLiteral("100"));
    number->selectAll();
    // An emptied edit reads as 0 but sends no change signal.
    QTest::keyClick(number, Qt::Key_Backspace);
    QCOMPARE(number->Value(), 0.0);
    QCOMPARE(changes.count(), 1);
    QTest::keyClicks(number, QStringLiteral("4.5"));
    QCOMPARE(number->Value(), 4.5);
    other->setFocus();
    // Leaving the edit keeps the typed text as its raw text.
    QCOMPARE(number->RawText(), std::string("4.5"));
  }

  void numberShowsTheValueFormatted() {
    Between<TNumberEdit> form;
    TNumberEdit* number = form.control;
    QLineEdit* other = form.after;
    // The focus must be elsewhere, since the format applies only while the edit does not have it.
    other->setFocus();
    number->SetFormatString("0.00");
    number->SetValue(3);
    QCOMPARE(number->text(), QStringLiteral("3.00"));
    QVERIFY(number->ShowFormatted());
    QVERIFY(number->alignment() & Qt::AlignRight);
    // On entry the format is taken off and the text moves from the right to the left for editing.
    number->setFocus();
    QCOMPARE(number->text(), QStringLiteral("3"));
    QVERIFY(number->alignment() & Qt::AlignLeft);
    // setText goes past the key filter; the text is turned down and the last good value is shown
    // again.
    number->setText(QStringLiteral("x"));  // a pasted text that is no number
    QCOMPARE(number->text(), QStringLiteral("3"));
    other->setFocus();
    QCOMPARE(number->text(), QStringLiteral("3.00"));
  }

  void screenshots() {
    QWidget form;
    form.setWindowTitle(QStringLiteral("controls"));
    form.resize(360, 120);
    auto* ip = new TVMIPEditor(&form);
    ip->setGeometry(10, 10, 140, 23);
    ip->SetIP("192.168.0.1");
    auto* mac = new TMacAddress(&form);
    mac->setGeometry(10, 45, 182, 21);
    mac->SetText("00-1B-2C-3D-4E-5F");
    auto* number = new TNumberEdit(&form);
    number->setGeometry(10, 80, 120, 23);
    number->SetFormatString("#,##0.00");
    number->SetValue(1234.5);
    activate(form);
    // Every field shows its whole text: the IP octets, the MAC address, the number.
    const QList<QLineEdit*> fields = form.findChildren<QLineEdit*>();
    // Guards against the loop below passing because it found no fields.
    QVERIFY(fields.size() >= 3);
    for (const QLineEdit* field : fields) {
      QVERIFY2(screenchecks::ShowsWholeText(*field), qPrintable(field->text()));
    }
    QVERIFY(testsupport::SaveScreenshot(form, QStringLiteral("editors")));

    TVMHexEditor pattern;
    std::string text;
    // 29 is odd, so the 64 bytes all differ modulo 256; for example i = 9 gives 261 & 0xFF = 0x05.
    for (int i = 0; i < 64; ++i) text += QString::asprintf("%02X ", (i * 29) & 0xFF).toStdString();
    pattern.SyncHexData(text);
    activate(pattern);
    // All 64 bytes are drawn, in digits and characters, and nothing after them; the length
    // and the buttons read whole.
    THexMemo& memo = *pattern.Frame()->HexMemo();
    const HexMemoModel& m = memo.Model();
    QCOMPARE(m.DataSize(), 64u);
    // The cell positions below count rows from the top of the view, so the memo must not be
    // scrolled down.
    QVERIFY(m.TopLine() == 0 && m.VisibleLines() >= 5);
    const QImage shown = memo.viewport()->grab().toImage();
    // Finds the cell of one byte in the image: the remainder by the line width gives the column
    // and the quotient the row. With digits set it looks in the digit area, otherwise in the
    // character area. Any pixel that differs from the background counts as drawn.
    const auto drawn = [&](int32_t offset, bool digits) {
      const int32_t j = offset % m.LineWidth();
      const int col = digits ? m.DigitColumn(j) : m.CharColumn(j);
      const QRect cell(memo.HorzOffset() + 2 + col * memo.CellWidth(),
                       offset / m.LineWidth() * memo.CellHeight(), memo.CellWidth(),
                       memo.CellHeight());
      return screenchecks::CountDrawnPixels(shown, cell, memo.palette().color(QPalette::Base)) > 0;
    };
    // Samples from the start to the last byte, 63, each in both areas.
    for (const int32_t offset : {1, 17, 40, 63}) {
      QVERIFY2(drawn(offset, true), qPrintable(QString::number(offset)));
      QVERIFY2(drawn(offset, false), qPrintable(QString::number(offset)));
    }
    // Offset 64 is the first one behind the data, so its cells must be blank.
    QVERIFY(!drawn(64, true) && !drawn(64, false));
    QCOMPARE(pattern.Frame()->LengthLabel()->text().trimmed().right(2), QStringLiteral("64"));
    QVERIFY(screenchecks::ShowsWholeText(*pattern.Frame()->LengthLabel()));
    // The ampersand marks the shortcut letter and is not drawn, so it is left out of the width;
    // text() returns a copy, and the button keeps its own.
    for (const QPushButton* button : pattern.findChildren<QPushButton*>())
      QVERIFY2(
          button->fontMetrics().horizontalAdvance(button->text().remove('&')) < button->width(),
          qPrintable(button->text()));
    QVERIFY(testsupport::SaveScreenshot(pattern, QStringLiteral("hex_pattern_editor")));
  }
};

// Supplies main with a QApplication and runs the private slots. The moc file is included below
// because a class with Q_OBJECT defined in a source file needs its generated code in the same
// unit.
QTEST_MAIN(EditorsTest)
#include "editors_qtest.moc"
