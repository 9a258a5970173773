// The address book control, its frame, the entry window and the address book window.
#include "controls/address_book_control.h"
#include "controls/address_book_form.h"
#include "controls/address_book_frame.h"
#include "controls/address_entry_form.h"
#include "controls/vm_grid.h"
#include "controls/vm_ip_editor.h"
#include "tests/support/screenshot.h"
#include "tests/support/temp_folder.h"
#include "tests/support/scripted_boxes.h"

#include <QComboBox>
#include <QLabel>
#include <QStyleOptionViewItem>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <sys/stat.h>

#include <deque>
#include <memory>

using namespace controls;
namespace fs = std::filesystem;
using platform::Answer;

namespace {

// The reader takes the first line as titles, so a file of this line alone loads as zero entries.
// Unlike the entry lines it has no comma at its end, and the CSV export is compared with it byte
// for byte.
const std::string kHeader = "Name,Medium,HW Address,IP Address,IPX Address,Type,Description\r\n";

// Answers the open and save dialogs from a queue (cancel once it is empty).
struct ScriptedFiles {
  // One answer is used up per dialog, front to back. The number beside the path is the chosen file
  // type, counted from 1: CSV, then tabbed text, then formatted text (.prn).
  std::deque<FileDialogChoice> answers;
  // Requests are recorded before the queue is looked at, so a cancelled dialog shows up here too.
  std::vector<FileDialogRequest> asked;
  // The returned function holds a pointer to this object, which therefore has to outlive the use
  // of every control that was given it.
  FileChooser chooser() {
    return [this](const FileDialogRequest& request) -> std::optional<FileDialogChoice> {
      asked.push_back(request);
      if (answers.empty()) return std::nullopt;
      FileDialogChoice next = answers.front();
      answers.pop_front();
      return next;
    };
  }
};

std::string Line(const std::string& name, const std::string& medium = "Ethernet",
                 const std::string& type = "WorkStation") {
  return name + "," + medium + ",00A0C9000001,10.0.0.1,00000000.00A0C9000001," + type + ",d_" +
         name + ",\r\n";
}

// Qt destroys a widget released with deleteLater() when its DeferredDelete event is delivered. A
// running test function does not return to the event loop, so the events are delivered here by
// hand, for all receivers.
void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Starts at row 1 because row 0 holds the titles. An empty book still has one blank row, so the
// result is then a single empty text and not an empty list.
QStringList Column(const TfrmRavikAddrBook& frame, int col) {
  QStringList texts;
  for (int row = 1; row < frame.AdvStringGrid1->RowCount(); ++row)
    texts << frame.AdvStringGrid1->Cells(col, row);
  return texts;
}

// False means either that all five are disabled or that they disagree, so tests of an empty book
// check a button directly. The New button is left out because it works on an empty book as well.
bool ButtonsEnabled(const TfrmRavikAddrBook& f) {
  const bool on = f.sbtnEditAddr->isEnabled();
  const bool same = f.sbtnDeleteAddr->isEnabled() == on && f.sbtnDeleteAll->isEnabled() == on &&
                    f.sbtnSortItems->isEnabled() == on && f.sbtnExport->isEnabled() == on;
  return same && on;
}

// Selects a cell the way a user does, with a real mouse event, here a right click. Grid rows count
// the title row and model rows do not, so grid row 2 is model row 1. visualRect() answers in
// viewport coordinates, which is why the click goes to the viewport.
void SelectRow(TfrmRavikAddrBook& frame, int col, int row) {
  QTableWidget* table = frame.AdvStringGrid1->Table();
  const QRect cell = table->visualRect(table->model()->index(row - 1, col));
  QTest::mouseClick(table->viewport(), Qt::RightButton, {}, cell.center());
}

}  // namespace

// Qt Test runs init() and cleanup() around each test function and around each data row of it, so a
// row starts with its own workspace folder, message boxes and file dialogs. Tests build either the
// bare control with MakeBook() or the whole window with MakeWindow(), act through the real
// buttons, then look at the grid, the boxes shown and the files written.
class AddressBookTest : public QObject {
  Q_OBJECT

  std::unique_ptr<testsupport::TempFolder> workspace_;
  // Boxes add up over a test. A test that counts them has to clear the list after a setup step
  // that shows one.
  std::unique_ptr<testsupport::ScriptedBoxes> boxes_;
  std::unique_ptr<ScriptedFiles> files_;

  // This names the folder and does not create it. Where the control under test writes the first
  // file, the test creates the folder itself, as recordsInAndOut() does.
  fs::path BookFolder() const { return workspace_->path() / "Config" / "AddressBook"; }
  fs::path Write(const std::string& name, const std::string& bytes) const {
    return workspace_->write("Config/AddressBook/" + name, bytes);
  }
  // The last box shown had this text, the title "Warning" and the error icon.
  bool LastWarningIs(const std::string& text) const {
    // Without this check a missing box would call back() on an empty list, which is undefined, and
    // not simply fail the test.
    if (boxes_->shown().empty()) return false;
    const auto& box = boxes_->shown().back();
    return box.text == text && box.title == "Warning" && box.icon == platform::Icon::Error &&
           box.buttons == platform::Buttons::Ok;
  }
  // Returns a shown control, so that SelectRow() finds laid-out cells to click on. The given bytes
  // go to book.csv and are loaded from there; an empty string skips the load and leaves a book
  // without entries. The load's result is dropped, so a test that depends on it has to check
  // EntryCount.
  std::unique_ptr<TVMRavik_AddressBook> MakeBook(const std::string& bytes) {
    auto book = std::make_unique<TVMRavik_AddressBook>();
    book->AddrBookFrame->ChooseFile = files_->chooser();
    book->resize(740, 260);
    book->show();
    if (!bytes.empty()) book->SetAddressBook(Write("book.csv", bytes));
    return book;
  }
  // Building the window already reads default_address.csv from the workspace. A test that wants
  // entries must write that file first; without it one warning box is waiting when this returns.
  std::unique_ptr<TFrmAddressBook> MakeWindow() {
    auto window = std::make_unique<TFrmAddressBook>([this] { return workspace_->path(); });
    window->SetFileChooser(files_->chooser());
    return window;
  }

 private slots:
  void init() {
    workspace_ = std::make_unique<testsupport::TempFolder>();
    boxes_ = std::make_unique<testsupport::ScriptedBoxes>();
    files_ = std::make_unique<ScriptedFiles>();
  }
  void cleanup() {
    // Runs first so that windows closed by the test are destroyed while the boxes and the
    // workspace still exist.
    FlushDeletes();
    boxes_.reset();
    workspace_.reset();
  }

  void windowReadsTheWorkspaceBook() {
    // "Token Rung" and the lower-case "fddi" load like the others: a medium's name is no reason to
    // refuse an entry.
    Write("default_address.csv", kHeader + Line("Host_01") + Line("Server_A", "fddi", "Server") +
                                     Line("Router_7", "Token Rung", "Router") +
                                     Line("Printer", "PPP", "Printer Server"));
    auto window = MakeWindow();
    QVERIFY(boxes_->shown().empty());
    QCOMPARE(window->windowTitle(), QString("FrmAddressBook"));
    QCOMPARE(window->size(), QSize(740, 291));
    TfrmRavikAddrBook& frame = *window->VMRavik_AddressBook1->AddrBookFrame;
    QCOMPARE(frame.EntryCount, 4);
    QVERIFY(ButtonsEnabled(frame));
    QCOMPARE(frame.DialogFolder, BookFolder());
    // The window is not shown yet, so isVisible() would be false for every child. isVisibleTo()
    // tells whether the button would appear together with the window.
    QVERIFY(!window->tlbtnSave->isVisibleTo(window.get()));
    QVERIFY(!window->btApply->isVisibleTo(window.get()));
    QCOMPARE(window->tlbtnLoad->toolTip(), QString("load Address Book"));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVERIFY(testsupport::SaveScreenshot(*window, "address_book_window"));

    // Closing must only hide the window: shown again, it still has its four entries without
    // another load.
    window->close();
    QVERIFY(!window->isVisible());
    window->show();
    QCOMPARE(frame.EntryCount, 4);
    QCOMPARE(frame.AdvStringGrid1->Cells(0, 2), QString("Server_A"));
  }

  // Each column shows its widest text whole in the design font; a column whose texts fit in
  // the designed 100 pixels keeps them.
  void columnsShowTheirTextsWhole_data() {
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("width");  // "design", "wider", or "any" where the font decides
    QTest::newRow("IP address") << 3 << "192.168.10.175"
                                << "any";
    QTest::newRow("widest IP address") << 3 << "255.255.255.255"
                                       << "any";
    QTest::newRow("HW address") << 2 << "00A0C9BDEF01"
                                << "any";
    QTest::newRow("IPX address") << 4 << "0000ABCD.00A0C9BDEF01"
                                 << "wider";
    QTest::newRow("medium") << 1 << "Wan (FrameRelay)"
                            << "any";
    QTest::newRow("type") << 5 << "Printer Server"
                          << "design";
    QTest::newRow("name") << 0 << "Host_01"
                          << "design";
    QTest::newRow("description") << 6 << "Device_01"
                                 << "design";
  }
  // The text is put into the grid after the window is on screen, so the column has to widen in
  // answer to SetCells() and not just on loading.
  void columnsShowTheirTextsWhole() {
    QFETCH(int, col);
    QFETCH(QString, text);
    QFETCH(QString, width);
    Write("default_address.csv", kHeader + Line("Host_01") + Line("Server_A", "fddi", "Server"));
    auto window = MakeWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    TfrmRavikAddrBook& frame = *window->VMRavik_AddressBook1->AddrBookFrame;
    frame.AdvStringGrid1->SetCells(col, 1, text);
    QTableWidget* table = frame.AdvStringGrid1->Table();
    // What the view's delegate asks for to show the cell whole, and the grid line beside it.
    QStyleOptionViewItem option;
    option.initFrom(table->viewport());
    // The size hint is measured with this font. It has to be the table's own, or the needed width
    // would be worked out for other letters than those drawn.
    option.font = table->font();
    const QSize whole = table->itemDelegate()->sizeHint(option, table->model()->index(0, col));
    // The grid line is drawn inside the column: a hint of 120 pixels needs a column of 121.
    const int needed = whole.width() + (table->showGrid() ? 1 : 0);
    QVERIFY2(frame.AdvStringGrid1->ColWidth(col) >= needed, qPrintable(QString::number(needed)));
    QCOMPARE(table->font().pixelSize(), 11);
    QCOMPARE(window->Label1->font().pixelSize(), 11);
    const int design = TfrmRavikAddrBook::kDesignColumnWidth;
    if (width == "design") QCOMPARE(frame.AdvStringGrid1->ColWidth(col), design);
    if (width == "wider") QVERIFY(frame.AdvStringGrid1->ColWidth(col) > design);
    // Holds for all three kinds of row: a column may grow beyond the design width but not shrink
    // below it.
    QVERIFY(frame.AdvStringGrid1->ColWidth(col) >= design);
    if (text == "192.168.10.175")
      QVERIFY(testsupport::SaveScreenshot(*window, "address_book_columns"));
  }

  void windowWarnsOfAMissingDefaultBook() {
    // No book was written first, so the box is there before the window has been shown at all.
    auto window = MakeWindow();
    QCOMPARE(boxes_->shown().size(), 1u);
    QVERIFY(LastWarningIs("Specified file does not exist!"));
    TfrmRavikAddrBook& frame = *window->VMRavik_AddressBook1->AddrBookFrame;
    QCOMPARE(frame.EntryCount, 0);
    // An empty book has two grid rows, the titles and one blank row. EntryCount, not RowCount,
    // tells whether there are entries.
    QCOMPARE(frame.AdvStringGrid1->RowCount(), 2);
    QCOMPARE(frame.AdvStringGrid1->Cells(2, 0), QString("HW Address"));
    QVERIFY(!frame.sbtnEditAddr->isEnabled());
    QVERIFY(frame.sbtnNewAddr->isEnabled());
  }

  void windowLoadsAChosenFile() {
    auto window = MakeWindow();
    // Drops the warning about the missing default book, which would hide whether the clicks below
    // show a box.
    boxes_->clear();
    // Tabbed text with one title and a line of two fields: fields missing at the end do not stop
    // an entry from loading.
    const fs::path other = Write("other.txt", "h\r\nx\tPPP\t\r\n");
    // Two answers for three clicks; the third click finds the queue empty and counts as cancelled.
    files_->answers = {{BookFolder() / "gone.csv", 1}, {other, 2}};
    window->tlbtnLoad->click();  // a file that vanished: nothing happens
    QVERIFY(boxes_->shown().empty());
    window->tlbtnLoad->click();
    QCOMPARE(window->VMRavik_AddressBook1->AddrBookFrame->EntryCount, 1);
    QCOMPARE(files_->asked.back().folder, BookFolder());
    QCOMPARE(files_->asked.back().filters.first(), QString("CSV (*.csv)"));
    window->tlbtnLoad->click();  // cancelled
    QCOMPARE(window->VMRavik_AddressBook1->AddrBookFrame->EntryCount, 1);
  }

  // Pins down the result values: 0 when the file is missing, with the book kept, and 1 when a file
  // was loaded, even one without entries.
  void readerResults() {
    auto book = MakeBook(kHeader + Line("a") + Line("b"));
    TfrmRavikAddrBook& frame = *book->AddrBookFrame;
    QCOMPARE(frame.EntryCount, 2);

    QCOMPARE(book->SetAddressBook(BookFolder() / "none.csv"), 0);
    QVERIFY(LastWarningIs("Specified file does not exist!"));
    QCOMPARE(frame.EntryCount, 2);

    QCOMPARE(book->SetAddressBook(Write("one.csv", kHeader + Line("c"))), 1);
    QVERIFY(ButtonsEnabled(frame));
    // A file with titles alone is a valid load that empties the book, so the buttons that need an
    // entry go off.
    QCOMPARE(book->SetAddressBook(Write("empty.csv", kHeader)), 1);
    QCOMPARE(frame.EntryCount, 0);
    QVERIFY(!frame.sbtnExport->isEnabled());

    std::string many = kHeader;
    // 130 entries against the limit of 100: the load still counts as a success, and the grid ends
    // at 101 rows with its titles.
    for (int n = 0; n < 130; ++n) many += Line("h" + std::to_string(n));
    QCOMPARE(book->SetAddressBook(Write("many.csv", many)), 1);
    QCOMPARE(frame.EntryCount, 100);
    QCOMPARE(frame.AdvStringGrid1->RowCount(), 101);
    // The one box is the earlier warning about none.csv, so the 30 entries left out were not
    // announced.
    QVERIFY(boxes_->shown().size() == 1);
  }

  // A file of no known format is refused before anything is cleared: the book stays as it is.
  // A book of two entries, then a file damaged each way: the one box, the file as it was, and
  // the entries in use.
  void damagedBookFiles_data() {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QStringList>("names");  // the book afterwards
    QTest::addColumn<QString>("box");        // a part of the one box; empty: no box
    // Rows with these names expect the file to be refused. Rows with x and y expect it to load,
    // with or without a box about what was found.
    const QStringList kept = {"a", "b"};
    QTest::newRow("truncated") << "truncated" << QStringList{"x", "y"} << "cut short";
    QTest::newRow("garbage") << "garbage" << kept << "not an address book";
    QTest::newRow("binary") << "binary" << kept << "not text";
    QTest::newRow("empty") << "empty" << kept << "empty";
    QTest::newRow("no last line end") << "no end" << QStringList{"x", "y"} << "";
    QTest::newRow("over-long value") << "long" << QStringList{"x", "y"} << "Key: Description";
    // The box spells the zero byte out as a backslash and x00. The doubled backslash in this
    // literal stands for that single visible one.
    QTest::newRow("NUL in a field") << "nul" << kept << "Value: 'Eth\\x00ernet'";
    QTest::newRow("folder") << "folder" << kept << "folder";
    QTest::newRow("fifo") << "fifo" << kept << "not a regular file";
    QTest::newRow("link") << "link" << kept << "link";
  }

  // Loads a good book, then the damaged file over it. The box, the entries and the file itself are
  // checked afterwards, so both a wrongly cleared book and a changed file are caught.
  void damagedBookFiles() {
    QFETCH(QString, damage);
    QFETCH(QStringList, names);
    QFETCH(QString, box);
    auto book = MakeBook(kHeader + Line("a") + Line("b"));
    const std::string sound = kHeader + Line("x") + Line("y");
    const fs::path file = BookFolder() / "damaged.csv";
    // The last 20 bytes are the end of line, the comma, "d_y", a comma, "WorkStation", a comma and
    // the last digit of the IPX address. Entry y therefore stops inside its fifth field and is
    // still expected in the book.
    if (damage == "truncated") Write("damaged.csv", sound.substr(0, sound.size() - 20));
    if (damage == "garbage")
      Write("damaged.csv", "Lorem ipsum dolor\r\nsit amet\r\nconsectetur\r\n");
    // The length is given because zero bytes would otherwise end the string early; 12 stops just
    // before the comma. The literal is split after \x7F since the E that follows is a hex digit
    // and would be taken into the escape.
    if (damage == "binary")
      Write("damaged.csv", std::string("\x7F"
                                       "ELF\x02\x01\x00\xFF\r\n\x00\x01,",
                                       12));
    if (damage == "empty") Write("damaged.csv", "");
    // Takes off the final line end alone, so the last entry has all its fields and loads without a
    // box.
    if (damage == "no end") Write("damaged.csv", sound.substr(0, sound.size() - 2));
    if (damage == "long")
      Write("damaged.csv", kHeader + Line("x") +
                               "y,Ethernet,00A0C9000001,10.0.0.1,00000000.00A0C9000001,"
                               "WorkStation," +
                               std::string(2'000'000, 'd') + ",\r\n");
    // The 9 counts the zero byte: three letters, the zero, five letters. Without it the medium
    // would be just "Eth".
    if (damage == "nul")
      Write("damaged.csv", kHeader + Line("x") + Line("y", std::string("Eth\0ernet", 9)));
    if (damage == "folder") fs::create_directories(file);
    // Opening a pipe for reading normally blocks until something writes to it, so a reader that
    // did not check the kind of file first would hang this test.
    if (damage == "fifo") QCOMPARE(::mkfifo(file.c_str(), 0600), 0);
    // The link leads to a good book, so a refusal can only be about the link itself.
    if (damage == "link") fs::create_symlink(Write("elsewhere.csv", sound), file);
    // symlink_status() does not follow links, so a link is reported as one. Contents are read from
    // regular files alone, since reading the pipe would block; for the rest the kind of file is
    // enough to show a change.
    const auto state = [&] {
      const fs::file_status st = fs::symlink_status(file);
      if (fs::is_regular_file(st)) return testsupport::ReadFile(file);
      return std::string(fs::is_symlink(st) ? "link" : fs::is_directory(st) ? "folder" : "fifo");
    };
    const std::string before = state();
    boxes_->clear();
    book->SetAddressBook(file);
    if (box.isEmpty()) {
      QVERIFY2(boxes_->shown().empty(),
               boxes_->shown().empty() ? "" : boxes_->shown()[0].text.c_str());
    } else {
      QCOMPARE(boxes_->shown().size(), std::size_t{1});
      const QString text = QString::fromStdString(boxes_->shown()[0].text);
      QVERIFY2(text.contains(box), qPrintable(text));
      QVERIFY2(text.contains(QString::fromStdString("File: " + file.string())), qPrintable(text));
      // The box may quote a value but not at full length: one row has a description of two million
      // characters.
      QVERIFY2(text.size() < 1000, qPrintable(QString::number(text.size())));
    }
    const TfrmRavikAddrBook& frame = *book->AddrBookFrame;
    QCOMPARE(frame.EntryCount, static_cast<int>(names.size()));
    QCOMPARE(Column(frame, 0).mid(0, static_cast<int>(names.size())), names);
    // Row 2 is entry y, whose two million characters must have been cut to at most 4096.
    if (damage == "long") QVERIFY(frame.AdvStringGrid1->Cells(6, 2).size() <= 4096);
    QCOMPARE(state(), before);
  }

  // The files that exist hold a good book, so the name alone gets them refused. "File.CSV" is
  // among them because the extension is compared with its case. The missing file brings up no box
  // either: its extension already rules it out.
  void unknownExtensionKeepsTheBook_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("exists");
    QTest::newRow("capital CSV") << "File.CSV" << true;
    QTest::newRow("other extension") << "book.dat" << true;
    QTest::newRow("no extension") << "book" << true;
    QTest::newRow("missing, other extension") << "gone.dat" << false;
  }
  void unknownExtensionKeepsTheBook() {
    QFETCH(QString, name);
    QFETCH(bool, exists);
    auto book = MakeBook(kHeader + Line("a") + Line("b"));
    TfrmRavikAddrBook& frame = *book->AddrBookFrame;
    // Adds a third entry that is in no file. If a refused load cleared or reloaded the book,
    // Host_03 would be gone.
    frame.sbtnNewAddr->click();
    frame.LastEntryForm()->btnAdd->click();  // an entry not saved anywhere
    boxes_->clear();
    const fs::path file =
        exists ? Write(name.toStdString(), kHeader + Line("c")) : BookFolder() / name.toStdString();
    QCOMPARE(book->SetAddressBook(file), 0);
    // The same file through the dialog: choosing the CSV type there does not make up for the
    // extension.
    files_->answers = {{file, 1}};
    QCOMPARE(book->LoadAddressBook(), 0);
    QCOMPARE(frame.EntryCount, 3);
    QCOMPARE(Column(frame, 0), QStringList({"a", "b", "Host_03"}));
    QVERIFY(ButtonsEnabled(frame));
    QVERIFY(boxes_->shown().empty());
  }

  void loadAddressBookAsksForAFile() {
    auto book = MakeBook({});
    QVERIFY(book->Initialize(BookFolder()));
    // An empty folder is refused and the one set before stays in use, as the next dialog's folder
    // shows.
    QVERIFY(!book->Initialize({}));
    // The queue is still empty, so this dialog is cancelled and the result is 0.
    QCOMPARE(book->LoadAddressBook(), 0);
    QCOMPARE(files_->asked.back().folder, BookFolder());
    QCOMPARE(files_->asked.back().filters.size(), 3);
    files_->answers = {{BookFolder() / "none.csv", 1}, {Write("b.prn", "h\r\nHost_01\r\n"), 3}};
    QCOMPARE(book->LoadAddressBook(), 0);
    // LoadAddressBook() has a text of its own, one letter longer than the warning of
    // SetAddressBook(). Both are compared exactly, so they cannot be exchanged.
    QVERIFY(LastWarningIs("Specified file does not exists!"));
    QCOMPARE(book->LoadAddressBook(), 1);
    QCOMPARE(book->AddrBookFrame->EntryCount, 1);
  }

  // Follows one entry from the proposed values to the grid. The number and the names come from the
  // entry count: 01 for an empty book, 02 once an entry is stored.
  void newProposesTheNextEntry() {
    auto book = MakeBook({});
    TfrmRavikAddrBook& frame = *book->AddrBookFrame;
    frame.sbtnNewAddr->click();
    TfrmNewEditAddr* form = frame.LastEntryForm();
    QVERIFY(form && form->isVisible());
    QCOMPARE(form->windowTitle(), QString("New/Edit Address"));
    QCOMPARE(form->edtItem->text(), QString("01"));
    QVERIFY(!form->edtItem->isEnabled());
    QCOMPARE(form->edtName->text(), QString("Host_01"));
    QCOMPARE(form->edtDescription->text(), QString("Device_01"));
    // No medium is chosen in advance. Left like that, the entry is stored with an empty medium
    // cell, as the row below shows.
    QCOMPARE(form->cboMedium->currentIndex(), -1);
    QCOMPARE(form->edtHWAddr->text(), QString("000000000000"));
    QCOMPARE(form->edtIPX->text(), QString("00000000.000000000000"));
    QCOMPARE(form->cboType->currentText(), QString("WorkStation"));
    QCOMPARE(form->btnAdd->text(), QString("&Add"));
    QVERIFY(testsupport::SaveScreenshot(*form, "address_entry_new"));

    // Typed in small letters, stored in capitals: the row below has 00A0C9123456.
    form->edtHWAddr->setText("00a0c9123456");
    form->vmIPAddr->SetIP("192.168.0.10");
    form->btnAdd->click();
    // The entry window goes by deferred deletion, and LastEntryForm() is expected to be null once
    // that has happened.
    FlushDeletes();
    QVERIFY(!frame.LastEntryForm());
    QCOMPARE(frame.EntryCount, 1);
    QVERIFY(ButtonsEnabled(frame));
    QCOMPARE(frame.AdvStringGrid1->RowTexts(1),
             QStringList({"Host_01", "", "00A0C9123456", "192.168.0.10", "00000000.000000000000",
                          "WorkStation", "Device_01"}));

    frame.sbtnNewAddr->click();
    QCOMPARE(frame.LastEntryForm()->edtItem->text(), QString("02"));
  }

  // One entry window fills the whole book. Each click stores an entry and proposes the next, until
  // the limit of 100 keeps the window at its last number.
  void addAndNextCountsOnUpToAHundred() {
    auto book = MakeBook({});
    TfrmRavikAddrBook& frame = *book->AddrBookFrame;
    frame.sbtnNewAddr->click();
    TfrmNewEditAddr* form = frame.LastEntryForm();
    // Nine clicks store entries 1 to 9 and leave the window proposing number 10.
    for (int n = 1; n <= 9; ++n) form->btnAddAndNext->click();
    QCOMPARE(form->edtItem->text(), QString("10"));
    QCOMPARE(form->edtName->text(), QString("Host_10"));
    QCOMPARE(form->edtDescription->text(), QString("Device_10"));
    // After the first entry the window proposes Ethernet, so rows from 2 on have a medium while
    // row 1 stays empty.
    QCOMPARE(form->cboMedium->currentText(), QString("Ethernet"));
    QCOMPARE(frame.AdvStringGrid1->Cells(1, 2), QString("Ethernet"));
    QCOMPARE(frame.AdvStringGrid1->Cells(1, 1), QString());  // the first had no medium chosen
    // 91 more clicks store entries 10 to 100. The last of them succeeds without a box, and the
    // number stays at 100 since there is no entry 101.
    for (int n = 10; n <= 100; ++n) form->btnAddAndNext->click();
    QCOMPARE(frame.EntryCount, 100);
    QCOMPARE(form->edtItem->text(), QString("100"));
    QVERIFY(boxes_->shown().empty());

    form->btnAddAndNext->click();
    QCOMPARE(boxes_->shown().size(), 1u);
    QVERIFY(LastWarningIs("100 Addresses at most!"));
    QCOMPARE(frame.EntryCount, 100);
    QCOMPARE(form->edtItem->text(), QString("100"));
    QVERIFY(form->isVisible());
    QCOMPARE(form->ResultCode, 0);
    // The plain Add button meets the same limit. It would normally close the window, but a refused
    // entry leaves it open.
    form->btnAdd->click();
    QCOMPARE(boxes_->shown().size(), 2u);
    QVERIFY(form->isVisible());
    QCOMPARE(frame.AdvStringGrid1->Cells(0, 100), QString("Host_100"));
    QCOMPARE(frame.AdvStringGrid1->RowCount(), 101);
  }

  void emptyNameIsRefused() {
    auto book = MakeBook({});
    book->AddrBookFrame->sbtnNewAddr->click();
    TfrmNewEditAddr* form = book->AddrBookFrame->LastEntryForm();
    form->edtName->clear();
    // The refusal must leave the window open, so that the name can be corrected without typing the
    // rest again.
    form->btnAdd->click();
    QCOMPARE(boxes_->shown().size(), 1u);
    QVERIFY(LastWarningIs("Please input a name."));
    QCOMPARE(book->AddrBookFrame->EntryCount, 0);
    QVERIFY(form->isVisible());
    form->btnCancel->click();
    FlushDeletes();
    QVERIFY(!book->AddrBookFrame->LastEntryForm());
    QCOMPARE(book->AddrBookFrame->EntryCount, 0);
  }

  // An incomplete address is reported when the focus leaves its box, and the focus is put back
  // there. Each attempt to leave brings another box, which is why the count goes up from one to
  // two.
  void unfilledAddressesAreCaughtOnLeaving() {
    auto book = MakeBook({});
    book->AddrBookFrame->sbtnNewAddr->click();
    TfrmNewEditAddr* form = book->AddrBookFrame->LastEntryForm();
    form->activateWindow();
    // Qt moves the keyboard focus within the active window, so without this wait the focus checks
    // below would not be reliable.
    QVERIFY(QTest::qWaitForWindowActive(form));
    form->edtHWAddr->setFocus();
    form->edtHWAddr->setText("00A0");
    QTest::keyClick(form->edtHWAddr, Qt::Key_Tab);
    QCOMPARE(boxes_->shown().size(), 1u);
    QVERIFY(LastWarningIs("Please input integrated HW Address."));
    QVERIFY(form->edtHWAddr->hasFocus());
    QTest::keyClicks(form->edtHWAddr, "zz");  // not hex: dropped
    QCOMPARE(form->edtHWAddr->text(), QString("00A0"));

    form->edtIPX->setFocus();
    QCOMPARE(boxes_->shown().size(), 2u);
    // With all twelve digits in place the focus may go, and the same check can then be tried on
    // the IPX box.
    form->edtHWAddr->setText("00A0C9123456");
    form->edtIPX->setFocus();
    // Four digits and a dot are well short of the full form, eight digits, a dot and twelve
    // digits.
    form->edtIPX->setText("0000.");
    form->edtName->setFocus();
    QVERIFY(LastWarningIs("Please input integrated IPX Address."));
    QVERIFY(form->edtIPX->hasFocus());
    form->btnCancel->click();
  }

  // An edit belongs to the entry its window was opened for, not to the row selected when Save is
  // pressed. Controls left alone must also leave their cells alone.
  void editWritesTheRowItWasOpenedFor() {
    auto book = MakeBook(kHeader + Line("a") + Line("b", "fddi") + Line("c", "Token Rung"));
    TfrmRavikAddrBook& frame = *book->AddrBookFrame;
    SelectRow(frame, 0, 2);
    QCOMPARE(frame.SelectedRow, 2);
    frame.sbtnEditAddr->click();
    TfrmNewEditAddr* form = frame.LastEntryForm();
    QCOMPARE(form->edtItem->text(), QString("02"));
    QVERIFY(form->btnAddAndNext->isHidden());
    QCOMPARE(form->btnAdd->text(), QString("&Save"));
    QCOMPARE(form->edtName->text(), QString("b"));
    // The list shows the cell's "fddi" as its own item FDDI. Since the choice is not touched,
    // saving keeps the spelling of the cell.
    QCOMPARE(form->cboMedium->currentText(), QString("FDDI"));
    QCOMPARE(form->edtHWAddr->text(), QString("00A0C9000001"));
    QCOMPARE(form->vmIPAddr->GetIP(), std::string("10.0.0.1"));
    QCOMPARE(form->cboType->currentText(), QString("WorkStation"));
    QCOMPARE(form->edtDescription->text(), QString("d_b"));
    QVERIFY(testsupport::SaveScreenshot(*form, "address_entry_edit"));

    QTest::keyClicks(form->edtName, "2");  // typed: "b2"
    SelectRow(frame, 0, 3);                // another row selected while the window is open
    form->btnAdd->click();
    FlushDeletes();
    QCOMPARE(Column(frame, 0), QStringList({"a", "b2", "c"}));
    QCOMPARE(Column(frame, 1), QStringList({"Ethernet", "fddi", "Token Rung"}));

    // The click made while the first window was open still counts, so Edit now opens entry c.
    frame.sbtnEditAddr->click();  // row 3: "Token Rung" is no choice of the list
    form = frame.LastEntryForm();
    QCOMPARE(form->cboMedium->currentIndex(), -1);
    form->btnAdd->click();  // the medium untouched: it stays
    QCOMPARE(frame.AdvStringGrid1->Cells(1, 3), QString("Token Rung"));
  }

  // Edit and Save without a change write the row back as it was, whatever its cells hold.
  void saveWithoutChangesKeepsTheRow_data() {
    // The lines hold texts that the entry window's controls cannot all show as they stand, such as
    // an address of three parts, leading zeros, "dhcp" or a medium outside the list. Writing back
    // what the controls show would change such cells.
    QTest::addColumn<QString>("line");
    QTest::newRow("blank cells of a re-read export") << "b, , , , , , ,";
    QTest::newRow("no address") << "h,Ethernet,00A0C9000001,dhcp,00000000.00A0C9000001,Hub,d,";
    QTest::newRow("three parts") << "h,PPP,00A0C9000001,10.1.2,00000000.00A0C9000001,Hub,d,";
    QTest::newRow("octet beyond 255") << "h,PPP,00A0C9000001,10.1.2.300,0000.00A0C9000001,Hub,d,";
    QTest::newRow("leading zeros") << "h,HDLC,00A0C9000001,010.000.000.001,0000.00A0C9000001,,,";
    QTest::newRow("medium outside the list") << "h,Token Rung,00a0c9000001,1.2.3.4,x,Printer,d,";
    QTest::newRow("medium in other case") << "h,fddi,00A0C9000001,1.2.3.4,0000.00A0C9000001,Hub,d,";
    QTest::newRow("long name") << QString(40, u'n') + ",,,,,,,";
  }
  void saveWithoutChangesKeepsTheRow() {
    QFETCH(QString, line);
    auto book = MakeBook(kHeader + line.toStdString() + "\r\n");
    TfrmRavikAddrBook& frame = *book->AddrBookFrame;
    // Taken from the grid after loading and not from the file's line, so the comparison covers
    // just what Edit and Save do.
    const QStringList before = frame.AdvStringGrid1->RowTexts(1);
    frame.sbtnEditAddr->click();
    TfrmNewEditAddr* form = frame.LastEntryForm();
    QVERIFY(form);
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    // Passing through the address boxes is no change either.
    form->vmIPAddr->Field(0)->setFocus();
    form->vmIPAddr->Field(1)->setFocus();
    form->edtName->setFocus();
    form->btnAdd->click();
    FlushDeletes();
    QVERIFY(!frame.LastEntryForm());
    QCOMPARE(frame.AdvStringGrid1->RowTexts(1), before);
    QVERIFY(boxes_->shown().empty());
  }

  // Changes three cells of a row full of odd values. The untouched ones, two single spaces and the
  // type "Odd", have to come back exactly as they were.
  void saveWritesWhatWasChanged() {
    auto book = MakeBook(kHeader + "h,Token Rung, ,dhcp, ,Odd,d,\r\n");
    TfrmRavikAddrBook& frame = *book->AddrBookFrame;
    frame.sbtnEditAddr->click();
    TfrmNewEditAddr* form = frame.LastEntryForm();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    // Until an octet is edited the control gives back the text it was handed, even one that is no
    // address.
    QCOMPARE(form->vmIPAddr->GetIP(), std::string("dhcp"));
    QTest::keyClicks(form->edtDescription, "x");
    form->cboMedium->setFocus();
    QTest::keyClick(form->cboMedium, Qt::Key_Down);  // chooses the first medium
    form->vmIPAddr->Field(3)->setFocus();
    form->vmIPAddr->Field(3)->selectAll();
    QTest::keyClicks(form->vmIPAddr->Field(3), "7");
    QCOMPARE(form->vmIPAddr->GetIP(), std::string("0.0.0.7"));
    form->btnAdd->click();
    QCOMPARE(frame.AdvStringGrid1->RowTexts(1),
             QStringList({"h", "Ethernet", " ", "0.0.0.7", " ", "Odd", "dx"}));
  }

  // A row number is not enough to find the entry again. After b is deleted, row 2 holds c, and
  // saving by number would overwrite it.
  void editOfAnEntryDeletedMeanwhileWritesNothing() {
    auto book = MakeBook(kHeader + Line("a") + Line("b") + Line("c"));
    TfrmRavikAddrBook& frame = *book->AddrBookFrame;
    SelectRow(frame, 0, 2);
    frame.sbtnEditAddr->click();
    TfrmNewEditAddr* form = frame.LastEntryForm();
    form->edtName->setText("changed");
    frame.sbtnDeleteAddr->click();
    form->btnAdd->click();
    FlushDeletes();
    QVERIFY(!frame.LastEntryForm());
    QCOMPARE(Column(frame, 0), QStringList({"a", "c"}));

    SelectRow(frame, 0, 1);
    frame.sbtnEditAddr->click();
    form = frame.LastEntryForm();
    boxes_->answer(Answer::Yes);
    frame.sbtnDeleteAll->click();
    // The new book has an entry in row 1, where the window's entry used to be. It is a different
    // entry, so the save must not touch it.
    book->SetAddressBook(Write("new.csv", kHeader + Line("fresh")));
    form->btnAdd->click();
    QCOMPARE(Column(frame, 0), QStringList({"fresh"}));
  }

  // Two entry windows may be open together. LastEntryForm() gives the newer one, but the older one
  // must still be able to store its entry.
  void everyOpenEntryWindowIsCollected() {
    auto book = MakeBook({});
    TfrmRavikAddrBook& frame = *book->AddrBookFrame;
    frame.sbtnNewAddr->click();
    TfrmNewEditAddr* first = frame.LastEntryForm();
    frame.sbtnNewAddr->click();
    QVERIFY(frame.LastEntryForm() != first);
    first->edtName->setText("from the first");
    first->btnAdd->click();
    QCOMPARE(frame.EntryCount, 1);
    QCOMPARE(frame.AdvStringGrid1->Cells(0, 1), QString("from the first"));
  }

  void deleteActsOnRealEntriesOnly() {
    auto book = MakeBook(kHeader + Line("a"));
    TfrmRavikAddrBook& frame = *book->AddrBookFrame;
    // No click is needed first: a newly loaded book has its first entry selected.
    frame.sbtnDeleteAddr->click();
    QCOMPARE(frame.EntryCount, 0);
    QCOMPARE(frame.AdvStringGrid1->RowCount(), 2);
    QCOMPARE(frame.AdvStringGrid1->Cells(0, 1), QString());
    QVERIFY(!frame.sbtnDeleteAddr->isEnabled());
    frame.sbtnDeleteAddr->click();  // disabled, and nothing to delete anyway
    // A click on a disabled button does nothing, so the handler is called directly to reach its
    // own check for an empty book.
    frame.sbtnDeleteAddrClick();
    QCOMPARE(frame.EntryCount, 0);

    book->SetAddressBook(Write("three.csv", kHeader + Line("a") + Line("b") + Line("c")));
    // A click in column 3 is as good as one on the name: Delete takes the whole row.
    SelectRow(frame, 3, 2);
    frame.sbtnDeleteAddr->click();
    QCOMPARE(Column(frame, 0), QStringList({"a", "c"}));
    QCOMPARE(frame.EntryCount, 2);
    frame.SelectedRow = 5;  // no entry there
    frame.sbtnDeleteAddrClick();
    QCOMPARE(frame.EntryCount, 2);
  }

  // Delete and Edit act on the highlighted entry, also after a row went: D deletes, E edits,
  // S sorts by name (the first sort is descending).
  void deleteAndEditFollowTheHighlight_data() {
    // The start is a, b, c, d with b selected. In "DD" b goes and c takes its row, then c goes and
    // d does. In "DDD" d is then last, so the highlight falls back to a. In "SDE" the order
    // becomes d, c, b, a, b goes from row 3, and Edit opens a.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QString>("highlighted");
    QTest::newRow("Delete twice") << "DD" << QStringList{"a", "d"} << "d";
    QTest::newRow("Delete three times") << "DDD" << QStringList{"a"} << "a";
    QTest::newRow("Edit after Delete") << "DE" << QStringList{"a", "c", "d"} << "c";
    QTest::newRow("Edit after Sort and Delete") << "SDE" << QStringList{"d", "c", "a"} << "a";
  }
  void deleteAndEditFollowTheHighlight() {
    QFETCH(QString, steps);
    QFETCH(QStringList, left);
    QFETCH(QString, highlighted);
    auto book = MakeBook(kHeader + Line("a") + Line("b") + Line("c") + Line("d"));
    TfrmRavikAddrBook& frame = *book->AddrBookFrame;
    SelectRow(frame, 0, 2);
    QString edited;
    for (const QChar step : steps) {
      const int shown = frame.AdvStringGrid1->CurrentRow();
      // Checked before each step, because the buttons use SelectedRow while the user sees the
      // grid's current row. If the two came apart, Delete would remove another entry than the one
      // highlighted.
      QCOMPARE(frame.SelectedRow, shown);
      if (step == u'S') frame.sbtnSortItems->click();
      if (step == u'D') {
        // Read before the click, since afterwards the same row number belongs to another entry.
        const QString doomed = frame.AdvStringGrid1->Cells(0, shown);
        frame.sbtnDeleteAddr->click();
        QVERIFY(!Column(frame, 0).contains(doomed));
      }
      if (step == u'E') {
        frame.sbtnEditAddr->click();
        QVERIFY(frame.LastEntryForm());
        edited = frame.LastEntryForm()->edtName->text();
        frame.LastEntryForm()->btnCancel->click();
      }
    }
    QCOMPARE(Column(frame, 0), left);
    QCOMPARE(frame.AdvStringGrid1->Cells(0, frame.SelectedRow), highlighted);
    QCOMPARE(QString::fromStdString(book->GetCurrentCellValue()), highlighted);
    if (steps.endsWith(u'E')) QCOMPARE(edited, highlighted);
  }

  void deleteAllAsksFirst() {
    auto book = MakeBook(kHeader + Line("a") + Line("b"));
    TfrmRavikAddrBook& frame = *book->AddrBookFrame;
    // The first answer is No, so the entries must survive the question; the second round answers
    // Yes and empties the book.
    boxes_->answer(Answer::No);
    frame.sbtnDeleteAll->click();
    QCOMPARE(frame.EntryCount, 2);
    QCOMPARE(boxes_->shown()[0].text, std::string("Are you sure?"));
    QCOMPARE(boxes_->shown()[0].title, std::string("Delete All Addresses"));
    QCOMPARE(boxes_->shown()[0].buttons, platform::Buttons::YesNo);
    QCOMPARE(boxes_->shown()[0].icon, platform::Icon::Warning);
    boxes_->answer(Answer::Yes);
    frame.sbtnDeleteAll->click();
    QCOMPARE(frame.EntryCount, 0);
    QCOMPARE(frame.AdvStringGrid1->RowCount(), 2);
    QVERIFY(!frame.sbtnSortItems->isEnabled());
  }

  // The first sort is descending and the second ascending. Digits count as numbers: plain text
  // order would put Host_10 before Host_2 when ascending, but the result is 1, 2, 10.
  void sortTwiceReversesTheOrder() {
    auto book = MakeBook(kHeader + Line("Host_2", "PPP") + Line("Host_10", "HDLC") +
                         Line("Host_1", "fddi"));
    TfrmRavikAddrBook& frame = *book->AddrBookFrame;
    frame.sbtnSortItems->click();
    QCOMPARE(Column(frame, 0), QStringList({"Host_10", "Host_2", "Host_1"}));
    QCOMPARE(Column(frame, 1), QStringList({"HDLC", "PPP", "fddi"}));
    frame.sbtnSortItems->click();
    QCOMPARE(Column(frame, 0), QStringList({"Host_1", "Host_2", "Host_10"}));
    QCOMPARE(frame.AdvStringGrid1->Cells(0, 0), QString("Name"));
    // The selected cell decides the sort column, here the medium. Case does not matter: by
    // character codes the small letters of "fddi" would come first in descending order.
    SelectRow(frame, 1, 1);
    frame.sbtnSortItems->click();
    QCOMPARE(Column(frame, 1), QStringList({"PPP", "HDLC", "fddi"}));
  }

  // After sorting, Edit and Delete act on the entry that is highlighted, wherever it went.
  void sortKeepsTheSelectedEntry() {
    auto book = MakeBook(kHeader + Line("c") + Line("b") + Line("a"));
    TfrmRavikAddrBook& frame = *book->AddrBookFrame;
    SelectRow(frame, 0, 1);
    frame.sbtnSortItems->click();  // descending: c stays first
    frame.sbtnSortItems->click();  // ascending: c goes last
    QCOMPARE(Column(frame, 0), QStringList({"a", "b", "c"}));
    QCOMPARE(frame.SelectedRow, 3);
    QCOMPARE(book->GetCurrentCellValue(), std::string("c"));
    frame.sbtnDeleteAddr->click();
    QCOMPARE(Column(frame, 0), QStringList({"a", "b"}));
  }

  // Exports a book, then reads the result back. Empty cells are written as one space, so the entry
  // with just a name returns with spaces where it had empty cells.
  void exportWritesTheListAsItStands() {
    auto book = MakeBook(kHeader + Line("a") + "b,,,,,,,\r\n");
    TfrmRavikAddrBook& frame = *book->AddrBookFrame;
    book->Initialize(BookFolder());
    // The chosen type supplies a missing extension: "list" with type 2 becomes list.txt. A name
    // that already ends in .csv is left as it is.
    files_->answers = {{BookFolder() / "list", 2}, {BookFolder() / "list.csv", 1}};
    frame.sbtnExport->click();
    QCOMPARE(files_->asked.back().mode, FileDialogRequest::Mode::Save);
    QCOMPARE(files_->asked.back().folder, BookFolder());
    const std::string txt = testsupport::ReadFile(BookFolder() / "list.txt");
    QVERIFY(txt.starts_with(
        "Name\tMedium\tHW Address\tIP Address\tIPX Address\tType\tDescription\t\r\n"));
    QVERIFY(txt.ends_with("b\t \t \t \t \t \t \t\r\n"));
    frame.sbtnExport->click();
    QVERIFY(fs::exists(BookFolder() / "list.csv"));
    frame.sbtnExport->click();  // cancelled: nothing

    QCOMPARE(book->SetAddressBook(BookFolder() / "list.csv"), 1);
    QCOMPARE(frame.EntryCount, 2);
    QCOMPARE(frame.AdvStringGrid1->RowTexts(2), QStringList({"b", " ", " ", " ", " ", " ", " "}));

    // The parent folder does not exist, so the file cannot be created. That is reported in a box
    // titled "Error", not "Warning".
    frame.ExportAddressBook(BookFolder() / "no" / "such" / "folder.csv", 1);
    QCOMPARE(boxes_->shown().back().title, std::string("Error"));
  }

  // The save dialog does not ask about the typed name; the frame asks about the file it writes.
  void exportAsksAboutTheFileItWrites_data() {
    // An empty "asked" means that no question may come, and an empty "written" that no file may be
    // written. The answer is queued in either case, so an unexpected question would not go
    // unanswered but would show up in the list of boxes.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("existing");
    QTest::addColumn<int>("answer");  // to the question, when one is asked
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("written");
    QTest::newRow("final name exists, kept") << "list"
                                             << "list.csv" << int(Answer::No) << "list.csv"
                                             << "";
    QTest::newRow("final name exists, replaced") << "list"
                                                 << "list.csv" << int(Answer::Yes) << "list.csv"
                                                 << "list.csv";
    // "list.CSV" does not count as having the extension, so the export goes to list.CSV.csv. That
    // file does not exist, so there is nothing to ask, and the old list.CSV must keep its bytes.
    QTest::newRow("only the typed name exists") << "list.CSV"
                                                << "list.CSV" << int(Answer::No) << ""
                                                << "list.CSV.csv";
    QTest::newRow("typed with the extension") << "list.csv"
                                              << "list.csv" << int(Answer::Yes) << "list.csv"
                                              << "list.csv";
    QTest::newRow("nothing there") << "list"
                                   << "" << int(Answer::No) << ""
                                   << "list.csv";
  }
  void exportAsksAboutTheFileItWrites() {
    QFETCH(QString, typed);
    QFETCH(QString, existing);
    QFETCH(int, answer);
    QFETCH(QString, asked);
    QFETCH(QString, written);
    auto book = MakeBook(kHeader + Line("a"));
    const std::string old_bytes = "old\r\n";
    if (!existing.isEmpty()) Write(existing.toStdString(), old_bytes);
    boxes_->answer(static_cast<Answer>(answer));
    files_->answers = {{BookFolder() / typed.toStdString(), 1}};
    book->AddrBookFrame->sbtnExport->click();
    // The dialog is told not to ask about overwriting. It knows only the typed name, which may
    // differ from the file that gets written once the extension is added.
    QVERIFY(!files_->asked.back().confirm_overwrite);
    if (asked.isEmpty()) {
      QVERIFY(boxes_->shown().empty());
    } else {
      QCOMPARE(boxes_->shown().size(), 1u);
      QCOMPARE(boxes_->shown()[0].text, (BookFolder() / asked.toStdString()).string() +
                                            " already exists.\nDo you want to replace it?");
      QCOMPARE(boxes_->shown()[0].buttons, platform::Buttons::YesNo);
    }
    // Covers both ways the old file must survive: the answer was No, or the export went to another
    // name.
    if (!existing.isEmpty() && existing != written)
      QCOMPARE(testsupport::ReadFile(BookFolder() / existing.toStdString()), old_bytes);
    if (!written.isEmpty())
      QVERIFY(testsupport::ReadFile(BookFolder() / written.toStdString()).starts_with("Name,"));
  }

  // Formatted text keeps every field in its column: what is longer is cut, and the user told.
  void prnExportCutsLongFieldsAndSaysSo() {
    // Five characters over the column's 30. The description "d_" plus this name has 37 but comes
    // back whole, so the box counts one cut field and not two.
    const std::string long_name(35, 'N');
    auto book = MakeBook(kHeader + Line(long_name) + Line("b"));
    files_->answers = {{BookFolder() / "list", 3}};
    book->AddrBookFrame->sbtnExport->click();
    QCOMPARE(boxes_->shown().size(), 1u);
    const std::string file = (BookFolder() / "list.prn").string();
    QCOMPARE(boxes_->shown()[0].text,
             file + " written. 1 field(s) longer than 30 characters were cut to 30 characters "
                    "to fit their columns.");
    QCOMPARE(boxes_->shown()[0].icon, platform::Icon::Information);
    QCOMPARE(book->SetAddressBook(file), 1);
    TfrmRavikAddrBook& frame = *book->AddrBookFrame;
    QCOMPARE(frame.AdvStringGrid1->RowTexts(1),
             QStringList({QString(30, u'N'), "Ethernet", "00A0C9000001", "10.0.0.1",
                          "00000000.00A0C9000001", "WorkStation",
                          QString::fromStdString("d_" + long_name)}));
    boxes_->clear();
    // The book now holds the name already cut to 30 characters, so the second export has nothing
    // left to cut.
    files_->answers = {{BookFolder() / "short", 3}};
    frame.sbtnExport->click();
    QVERIFY(boxes_->shown().empty());  // nothing cut, nothing to tell
  }

  // Passes entries in and out as records. Records without a name are skipped, codes become texts
  // in the grid, and 10 is the medium code that goes with an empty cell in both directions.
  void recordsInAndOut() {
    auto book = MakeBook({});
    const std::vector<T_AddressBook> records = {
        {"one", 0, "000000000001", "1.1.1.1", "", 1, "first"},
        {"", 0, "", "", "", 0, "nameless"},
        {"two", 10, "", "", "", 6, ""},
    };
    QCOMPARE(book->SyncAddressBook(records), 1);
    TfrmRavikAddrBook& frame = *book->AddrBookFrame;
    QCOMPARE(frame.EntryCount, 2);
    QCOMPARE(frame.AdvStringGrid1->Cells(1, 2), QString());
    QCOMPARE(frame.AdvStringGrid1->Cells(5, 2), QString("Hub"));
    QVERIFY(ButtonsEnabled(frame));

    std::vector<T_AddressBook> room(5);
    uint16_t count = 0;
    QVERIFY(book->GetAddressBook(room, count));
    QCOMPARE(count, uint16_t(2));
    QCOMPARE(room[0].Type, uint8_t(1));
    QCOMPARE(room[1].Medium, uint8_t(10));
    // The size of the caller's vector is the limit: with room for one, the call still succeeds,
    // fills that one and reports a count of 1.
    std::vector<T_AddressBook> small(1);
    QVERIFY(book->GetAddressBook(small, count));
    QCOMPARE(count, uint16_t(1));
    QCOMPARE(small[0].Name, std::string("one"));

    frame.AdvStringGrid1->SetCells(1, 1, "FDDI");
    QVERIFY(book->GetAddressBook(room, count));
    QCOMPARE(room[0].Medium, uint8_t(10));

    files_->answers = {{BookFolder() / "book", 1}};
    // The book started empty, so nothing has been written to this folder yet, and it has to exist
    // before the save.
    fs::create_directories(BookFolder());
    // Saving writes the records it is given and not the grid: the nameless one that
    // SyncAddressBook() left out is in the file, and medium 10 is written as an empty field.
    QCOMPARE(book->SaveAddressBook(records), 1);
    QCOMPARE(testsupport::ReadFile(BookFolder() / "book.csv"),
             kHeader + "one,Ethernet,000000000001,1.1.1.1,,Server,first,\r\n"
                       ",Ethernet,,,,WorkStation,nameless,\r\ntwo,,,,,Hub,,\r\n");
    QCOMPARE(book->SaveAddressBook(records), 0);  // cancelled

    // 150 records meet the same limit of 100 as a file does.
    std::vector<T_AddressBook> many(150, records[0]);
    book->SyncAddressBook(many);
    QCOMPARE(frame.EntryCount, 100);
  }

  void currentCellIsTheLastSelected() {
    auto book = MakeBook(kHeader + Line("a") + Line("b"));
    // Before any click the current cell is the first entry's name. Afterwards it follows the
    // click, column included.
    QCOMPARE(book->GetCurrentCellValue(), std::string("a"));
    SelectRow(*book->AddrBookFrame, 3, 2);
    QCOMPARE(book->GetCurrentCellValue(), std::string("10.0.0.1"));
    QCOMPARE(book->AddrBookFrame->SelectedCol, 3);
  }

  void entryWindowOpensInTheMdiArea() {
    QMdiArea area;
    area.resize(1000, 700);
    // Made with plain new because the MDI area takes it over: a widget added to the area becomes
    // the child of a sub-window there.
    auto* window = new TFrmAddressBook([this] { return workspace_->path(); });
    area.addSubWindow(window)->show();
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    TfrmRavikAddrBook& list = *window->VMRavik_AddressBook1->AddrBookFrame;
    list.sbtnNewAddr->click();
    // The address book and the entry window: inside an MDI area the entry window opens as a
    // sub-window of the same area, not as a window of its own.
    QCOMPARE(area.subWindowList().size(), 2);
    TfrmNewEditAddr* form = list.LastEntryForm();
    QVERIFY(qobject_cast<QMdiSubWindow*>(form->parentWidget()));
    QVERIFY(testsupport::SaveScreenshot(area, "address_book_mdi"));
    form->btnAdd->click();
    FlushDeletes();
    QCOMPARE(area.subWindowList().size(), 1);
    QCOMPARE(list.EntryCount, 1);

    // A QPointer turns null when its object is destroyed, so the checks below can tell a window
    // that was kept from a dangling pointer.
    QPointer<TFrmAddressBook> kept = window;
    // Closing and adding again is done twice, to show that the window also survives in a
    // sub-window made later. The last round leaves it in the area, which then destroys it.
    for (int round = 0; round < 2; ++round) {
      area.subWindowList().first()->close();
      FlushDeletes();
      QVERIFY(kept);
      QVERIFY(!kept->isVisible());
      // Without a parent the window does not go down with the closed sub-window, and it can be
      // added to the area again.
      QVERIFY(!kept->parentWidget());
      QVERIFY(area.subWindowList().isEmpty());
      area.addSubWindow(kept)->show();
      QVERIFY(kept->isVisible());
      QCOMPARE(list.EntryCount, 1);
    }
  }
};

// The class with Q_OBJECT is defined in this .cpp, so the code that moc generates for it has to be
// included below the class.
QTEST_MAIN(AddressBookTest)
#include "address_book_qtest.moc"
