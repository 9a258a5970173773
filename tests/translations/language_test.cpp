// The main program in Japanese, under the offscreen platform with the recording stand-in of the
// device library: every menu title and item, tool-bar hint, window caption, grid header and list
// item changes from its English text, apart from the names that stay as they are; boxes arrive
// translated.

#include "core/link_display.h"
#include "core/local_time.h"
#include "core/program_state.h"
#include "core/workspace_commands.h"
#include "core/settings/language_file.h"
#include "core/settings/settings_file.h"
#include "app/ui/about_box.h"
#include "app/ui/dockable_form.h"
#include "app/ui/main_controller.h"
#include "app/ui/main_form.h"
#include "app/ui/program_language.h"
#include "app/ui/set_language_form.h"
#include "app/ui/sys_log_form.h"
#include "capture/capture_window.h"
#include "controls/address_book_control.h"
#include "controls/address_book_form.h"
#include "controls/address_book_frame.h"
#include "controls/address_entry_form.h"
#include "controls/convert_error.h"
#include "controls/vm_grid.h"
#include "counters/counter_panel.h"
#include "counters/counter_panel_select.h"
#include "counters/meter_dashboard.h"
#include "counters/write_statistics_form.h"
#include "pkteditor/custom_editor.h"
#include "pkteditor/hex_protocol_editor.h"
#include "tests/support/fake_korvexapi.h"
#include "tests/support/folder_files.h"
#include "tests/support/instant_waiter.h"
#include "tests/support/main_program.h"
#include "tests/support/scripted_boxes.h"
#include "platform/ui_text.h"
#include "txgen/matrix_model.h"
#include "txgen/matrix_window.h"
#include "txgen/packet_edit_window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QProcess>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <memory>

namespace fs = std::filesystem;

namespace {

// Words that read the same in both languages: names of modes, ports, protocols, fields and time
// units. A text made of these alone, digits and signs stays as it is, as does a hex byte pattern.
const QStringList kUnchangedWords = {"PG",   "TAP",  "NIC",  "A",    "B",    "OK",  "FPGA",
                                     "UDF",  "DA",   "SA",   "FDDI", "HDLC", "PPP", "nsec",
                                     "usec", "msec", "sec",  "IPv4", "TCP",  "UDP", "ARP",
                                     "IPX",  "ICMP", "IGMP", "VLAN", "MPLS"};

bool StaysInEnglish(QString text) {
  if (text.contains(QRegularExpression("^[0-9A-F]+$"))) return true;
  for (const QString& word : kUnchangedWords)
    text.remove(QRegularExpression("\\b" + QRegularExpression::escape(word) + "\\b"));
  return !text.contains(QRegularExpression("[A-Za-z]"));
}

// Header cells of every grid: the fixed top row and the fixed left column.
void collect_grids(QWidget* window, const QString& path, QMap<QString, QString>& texts) {
  int index = 0;
  for (auto* grid : window->findChildren<controls::TVMGrid*>()) {
    const QString key = QString("%1/%2#%3").arg(path, grid->objectName()).arg(index++);
    for (int col = 0; grid->FixedRows() > 0 && col < grid->ColCount(); ++col)
      texts.insert(QString("header %1/col %2").arg(key).arg(col), grid->Cells(col, 0));
    for (int row = 1; grid->FixedCols() > 0 && row < grid->RowCount(); ++row)
      texts.insert(QString("header %1/row %2").arg(key).arg(row), grid->Cells(0, row));
  }
}

// Items of every list box but those filled from files or with numbers.
void collect_lists(QWidget* window, const QString& path, QMap<QString, QString>& texts) {
  static const QStringList kFilledFromFiles = {"cboCounterSetTemplate"};
  int index = 0;
  for (auto* list : window->findChildren<QComboBox*>()) {
    const QString key = QString("%1/%2#%3").arg(path, list->objectName()).arg(index++);
    if (kFilledFromFiles.contains(list->objectName())) continue;
    for (int item = 0; item < list->count(); ++item)
      texts.insert(QString("item %1/%2").arg(key).arg(item), list->itemText(item));
  }
}

void collect_menu(QMenu* menu, const QString& path, QMap<QString, QString>& texts) {
  texts.insert("menu " + path, menu->title());
  int index = 0;
  for (QAction* action : menu->actions()) {
    ++index;
    if (action->isSeparator() || action->text().isEmpty()) continue;
    const QString key =
        path + "/" +
        (action->objectName().isEmpty() ? QString::number(index) : action->objectName());
    if (action->menu())
      collect_menu(action->menu(), key, texts);
    else
      texts.insert("item " + key, action->text());
  }
}

void collect_menu_bar(QMenuBar* bar, const QString& path, QMap<QString, QString>& texts) {
  int index = 0;
  for (QAction* top : bar->actions()) {
    ++index;
    if (top->menu()) collect_menu(top->menu(), path + QString::number(index), texts);
  }
}

// Menu titles and items, tool-bar hints and the captions of every window there is, by name;
// the menus of the windows with a menu bar of their own too.
QMap<QString, QString> shown_texts(TMainForm* main, const QList<QWidget*>& windows) {
  QMap<QString, QString> texts;
  collect_menu_bar(main->menuBar(), QString(), texts);
  for (QWidget* window : windows) {
    if (window == main) continue;
    for (QMenuBar* bar : window->findChildren<QMenuBar*>())
      collect_menu_bar(bar, QString(window->metaObject()->className()) + "/", texts);
  }
  for (QToolBar* bar : main->findChildren<QToolBar*>()) {
    for (QToolButton* button : bar->findChildren<QToolButton*>()) {
      if (!button->toolTip().isEmpty() && !button->objectName().isEmpty())
        texts.insert("hint " + button->objectName(), button->toolTip());
    }
    for (QAction* action : bar->actions()) {
      if (!action->isSeparator() && !action->toolTip().isEmpty())
        texts.insert("hint " + bar->objectName() + "/" + action->objectName(), action->toolTip());
    }
  }
  for (QWidget* window : windows) {
    const QString name = window->metaObject()->className();
    if (!window->windowTitle().isEmpty()) texts.insert("caption " + name, window->windowTitle());
    collect_grids(window, name, texts);
    collect_lists(window, name, texts);
  }
  for (QWidget* widget : QApplication::allWidgets()) {
    if (widget->isWindow() || widget->inherits("QDockWidget") ||
        widget->inherits("QMdiSubWindow")) {
      if (!widget->windowTitle().isEmpty())
        texts.insert("caption " + widget->objectName() + " " + widget->metaObject()->className(),
                     widget->windowTitle());
    }
  }
  return texts;
}

fs::path ExportedWorkbook(const std::string& language) {
  return fs::temp_directory_path() /
         ("korvex-language-counters-" + language + "-" + std::to_string(::getpid()) + ".xlsx");
}

// The workbook's first sheet as comma-separated lines.
QString WorkbookText(const fs::path& workbook) {
  QProcess csv;
  csv.start("xlsx2csv", {QString::fromStdString(workbook.string())});
  csv.waitForFinished(30000);
  return QString::fromUtf8(csv.readAllStandardOutput());
}

}  // namespace

class LanguageTest : public QObject {
  Q_OBJECT

 private:
  testsupport::InstantWaiter* waiter = nullptr;
  std::optional<QMap<QString, QByteArray>> english_run_;

  // The files of an English run, written once per process; the first test that asks must ask
  // before a catalogue is installed (a catalogue stays for the process).
  const QMap<QString, QByteArray>& englishFiles() {
    if (!english_run_) english_run_ = written_files("en");
    return *english_run_;
  }

  // The main program connected to the stand-in, with its address book and counter windows.
  static std::unique_ptr<MainController> started_program() {
    fakedevice::Reset();
    std::unique_ptr<MainController> controller(testsupport::StartMainProgram());
    if (controller) {
      controller->CreateAddressBookWindow();
      controller->CreateCounterWindow();
    }
    return controller;
  }

  // The program's files after the commands that write settings, row, book, statistics and log
  // files ran with choices made in lists, in a program folder of its own.
  QMap<QString, QByteArray> written_files(const std::string& language) {
    const fs::path folder =
        testsupport::MakeProgramFolder("korvex-language-files-" + language, KORVEX_PROGRAM_FOLDER);
    const fs::path before = fs::current_path();
    fs::current_path(folder);
    SetWallClock([] { return std::time_t{1767323045}; });
    testsupport::ScriptedBoxes boxes;
    {
      const std::unique_ptr<MainController> controller = started_program();
      if (!controller) return {};
      // The counter window with port A's link up: one statistics record, the error rows alone
      // chosen through the group list.
      controller->ViewCounterWindow1Click();
      counters::TfrmCounterPanel* counter = controller->counterWindow();
      const LinkDisplay link = LinkDisplayFor(1, 3);
      counter->LinkText[0] = link.LinkText;
      counter->DuplexText[0] = link.DuplexText;
      counter->SpeedText[0] = link.SpeedText;
      counter->RefreshCounterGrid();
      counter->StartWriteStatisticstofile1Click();
      counter->frmWriteStatisticsToFile->edtFileName->setText(
          QString::fromStdString((folder / "Statistics.txt").string()));
      counter->frmWriteStatisticsToFile->btnOkayClick();
      boxes.answer(platform::Answer::Yes);
      counter->TimerWriteStatisticsToFileTimer();
      counter->StopWriteStatisticstofile1Click();
      // The workbook of the counter window, which carries the headers as shown, goes elsewhere.
      ::setenv("KORVEX_SPREADSHEET", "/nonexistent/spreadsheet", 1);
      counter->chooseFile = [language](const controls::FileDialogRequest&) {
        return std::optional<controls::FileDialogChoice>({ExportedWorkbook(language), 1});
      };
      boxes.answer(platform::Answer::Ok);
      counter->acExportToExcelExecute();
      ::unsetenv("KORVEX_SPREADSHEET");
      counters::TfrmCounterPanelSelect* rows = counter->frmCounterPanelSelect;
      counter->tbShowItemClick();
      rows->cbGroupFilter->setCurrentIndex(6);
      rows->btnOKClick();
      // An address whose medium and type were chosen from their lists, exported in each format.
      controls::TfrmNewEditAddr entry;
      entry.PrepareNew("1");
      entry.cboMedium->setCurrentIndex(2);
      entry.cboType->setCurrentIndex(3);
      if (!entry.ReadFields()) return {};
      controls::TfrmRavikAddrBook* book =
          controller->addressBookWindow()->VMRavik_AddressBook1->AddrBookFrame;
      book->AppendEntry(controls::FieldsOf(entry.Entry));
      for (int format = 1; format <= 3; ++format)
        book->ExportAddressBook(folder / ("Book" + std::to_string(format)), format);
      // The dashboard in PG mode saves its chart histories, the values named in their header.
      boxes.answer(platform::Answer::Ok);
      QTest::mouseClick(controller->controlWindow()->imgPG, Qt::LeftButton);
      fs::create_directories(fs::path(WorkSpaceDir.get()) / "Record" / "Monitor");
      controller->DashBoardClick();
      if (!counters::frmMeters) return {};
      counters::frmMeters->tmSetMeterDisplayTimer();
      counters::frmMeters->Timer1Timer();
      counters::frmMeters->SaveDue = true;
      counters::frmMeters->Timer1Timer();
      // The settings of the workspace, saved under a new name.
      SaveWorkSpaceAs(folder / "WorkSpace" / "Saved.cfg");
    }
    SetWallClock({});
    fs::current_path(before);
    return testsupport::FilesUnder(folder);
  }

  // The main program as it starts, with the windows of its own that it creates on demand.
  QMap<QString, QString> program_texts(const QString& suffix) {
    const QString shots = QString(KORVEX_SCREENSHOT_DIR) + "/";
    const std::unique_ptr<MainController> controller = started_program();
    if (!controller) return {};
    controller->CreateAboutBox();
    // The windows with grids and lists, opened as their commands open them.
    controller->ViewCounterWindow1Click();
    controller->counterWindow()->RefreshCounterGrid();
    controller->counterWindow()->frmCounterPanelSelect->PrepareTree();
    controller->OpenCaptureWindow(1);
    controller->OpenCaptureSetupWindow(1);
    controller->DashBoardClick();
    controller->AlarmInfoClick();
    controller->ThreshholdClick();
    controller->IFGConverterClick();
    controller->OpenMatrixWindow(1);
    // The packet editor window as the matrix shows it, with a second MPLS label added.
    controller->CreatePacketEditWindow();
    txgen::TfrmMatrix_PktEdit* packet_edit = txgen::frmMatrix_PktEdit;
    pkteditor::TfrmHexProtocolEditor* editor_frame = packet_edit->VMCustomEditor1->EditorFrame();
    editor_frame->btnAddMClick();
    TAboutBox about;
    TFormSetLanguage language;
    TFrmSysLog log;
    controls::TfrmNewEditAddr address;
    QTest::qWait(50);
    controller->mainForm()->grab().save(shots + "main_window_" + suffix + ".png", "PNG");
    controller->counterWindow()->grab().save(shots + "counter_window_" + suffix + ".png", "PNG");
    address.grab().save(shots + "address_entry_" + suffix + ".png", "PNG");
    if (QWidget* capture = controller->captureWindow(CurrentMode, 1))
      capture->grab().save(shots + "capture_window_" + suffix + ".png", "PNG");
    txgen::TfrmMatrix* matrix = controller->matrixWindow(1);
    if (!matrix) return {};
    packet_edit->grab().save(shots + "packet_edit_" + suffix + ".png", "PNG");
    matrix->grab().save(shots + "matrix_window_" + suffix + ".png", "PNG");
    return shown_texts(controller->mainForm(), {controller->mainForm(), &about, &language, &log,
                                                &address, packet_edit, matrix});
  }

 private slots:
  void initTestCase() {
    fs::current_path(testsupport::MakeProgramFolder("korvex-language", KORVEX_PROGRAM_FOLDER));
    fs::create_directories(KORVEX_SCREENSHOT_DIR);
    waiter = new testsupport::InstantWaiter();
  }

  void cleanupTestCase() { delete waiter; }

  void languageOption_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("japanese");
    QTest::newRow("ja") << QStringList{"RavikAP", "--language=ja"} << true;
    QTest::newRow("en") << QStringList{"RavikAP", "--language=en"} << false;
    QTest::newRow("none") << QStringList{"RavikAP"} << false;
    QTest::newRow("other value") << QStringList{"RavikAP", "--language=fr"} << false;
    QTest::newRow("upper case") << QStringList{"RavikAP", "--language=JA"} << false;
    QTest::newRow("last one counts")
        << QStringList{"RavikAP", "--language=ja", "--language=en"} << false;
  }

  void languageOption() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, japanese);
    QCOMPARE(LanguageFromArguments(arguments) == ProgramLanguage::Japanese, japanese);
  }

  void missingCatalogueStaysEnglish() {
    QVERIFY(!InstallProgramLanguage(ProgramLanguage::Japanese, "/nonexistent/translations"));
    QCOMPARE(QString(KorvexText::tr("&File")), QString("&File"));
    QVERIFY(!InstallProgramLanguage(ProgramLanguage::English));
  }

  void filesWrittenInEnglish() {
    QVERIFY(QString(KorvexText::tr("Port #")) == "Port #");
    const QMap<QString, QByteArray>& english_files = englishFiles();
    QVERIFY(english_files.size() > 10);
    const QByteArray statistics = english_files.value("Statistics.txt");
    QVERIFY2(statistics.contains("\r\n001,Port A,Link Up,Full,100,"), statistics.constData());
    QVERIFY(english_files.value("Book1").contains("Name,Medium,HW Address,"));
    QVERIFY(english_files.value("Book1").contains(",Token Ring,"));
    QVERIFY(english_files.value("Book1").contains(",Printer Server,"));
    const QStringList network =
        english_files.keys().filter(QRegularExpression("PortA_\\d+_rxne\\.csv$"));
    QVERIFY(!network.isEmpty());
    for (const QString& file : network)
      QVERIFY(english_files.value(file).startsWith("Time,Rx Packet/s,Rx Utilization,"));
  }

  // Runs last but one: the Japanese catalogue stays installed for the rest of the process.
  void japaneseChangesEveryText() {
    testsupport::ScriptedBoxes boxes;
    const QMap<QString, QString> english = program_texts("en");
    QVERIFY(english.size() > 60);
    // The grids and lists of the counter window, its row selection, the address entry, the
    // capture window and the dashboard's alarm log are among them.
    for (const char* key :
         {"^header TMainForm/strGrid#\\d+/col 1$", "^header TMainForm/strGrid#\\d+/row 1$",
          "^item TMainForm/cbGroupFilter#\\d+/2$", "^item controls::TfrmNewEditAddr/#\\d+/0$",
          "^header TMainForm/AdvStringGrid1#\\d+/col 2$", "^item TMainForm/cboType#\\d+/1$",
          "^item txgen::TfrmMatrix_PktEdit/cbMPLS#\\d+/1$", "^item txgen::TfrmMatrix_PktEdit/1/1$",
          "^caption txgen::TfrmMatrix_PktEdit$", "^caption txgen::TfrmMatrix$",
          "^header txgen::TfrmMatrix/#\\d+/col 4$"})
      QVERIFY2(english.keys().indexOf(QRegularExpression(key)) >= 0, key);

    QVERIFY(InstallProgramLanguage(ProgramLanguage::Japanese));
    const QMap<QString, QString> japanese = program_texts("ja");
    QCOMPARE(japanese.keys(), english.keys());
    QStringList unchanged;
    for (auto it = english.begin(); it != english.end(); ++it) {
      if (StaysInEnglish(it.value())) continue;
      // The main window's caption is the program's name and the workspace file's path.
      if (it.value().startsWith("Korvex Window - ")) continue;
      if (japanese.value(it.key()) == it.value()) unchanged << it.key() + ": " + it.value();
    }
    QVERIFY2(unchanged.isEmpty(), qPrintable("still in English: " + unchanged.join(", ")));

    // A box of a reader shown through the platform hook: the whole pattern is translated.
    boxes.clear();
    settings::warn_missing_file("Config/x.cfg");
    QCOMPARE(boxes.shown().size(), size_t(1));
    QCOMPARE(QString::fromStdString(boxes.shown()[0].text),
             QString::fromUtf8("ファイル Config/x.cfg が存在しません。"));
    QCOMPARE(QString::fromStdString(boxes.shown()[0].title), QString::fromUtf8("警告"));
    // The language file's reader names a bad value in the same words as the windows.
    boxes.clear();
    {
      std::ofstream("bad_lang.cfg") << "FirstStart=0\r\nLangID=x\r\n##end##\r\n";
      settings::LanguageConfig config;
      const settings::SettingsLoad load = settings::ReadLanguageConfig(config, "bad_lang.cfg");
      fs::remove("bad_lang.cfg");
      QVERIFY(load.result != settings::LoadResult::Loaded);
      QVERIFY(load.box);
      QVERIFY(boxes.shown().empty());
      // Its first line, before the file, the place and the key.
      QCOMPARE(QString::fromStdString(load.box->text).section('\n', 0, 0),
               QString::fromUtf8("「x」は有効な整数値ではありません"));
      QVERIFY(QString::fromStdString(load.box->text).contains(QString::fromUtf8("キー: LangID")));
    }
    // A conversion error keeps its English text and shows the translated one.
    boxes.clear();
    try {
      controls::decimal_int_or_throw("x1");
      QFAIL("no conversion error");
    } catch (const controls::EConvertError& error) {
      QCOMPARE(std::string(error.what()), std::string("'x1' is not a valid integer value"));
      controls::report_convert_error(error);
    }
    QCOMPARE(boxes.shown().size(), size_t(1));
    QCOMPARE(QString::fromStdString(boxes.shown()[0].text),
             QString::fromUtf8("「x1」は有効な整数値ではありません"));
    // The transmit matrix names a cell's conversion error in the same words.
    txgen::MatrixModel matrix(1);
    matrix.AddFrames("2");
    matrix.SetBox(txgen::kColSelect, 1, true);
    matrix.SetText(txgen::kColGap, 2, "x");
    const txgen::ApplyCheck plan = matrix.CheckApply();
    QVERIFY(plan.refusal);
    QVERIFY2(QString::fromStdString(plan.refusal->text)
                 .contains(QString::fromUtf8("「x」は有効な整数値ではありません")),
             plan.refusal->text.c_str());
  }

  // Settings, row, book, statistics and log files hold the same bytes in both languages.
  void filesTheSameInJapanese() {
    const QMap<QString, QByteArray>& english_files = englishFiles();
    QVERIFY(InstallProgramLanguage(ProgramLanguage::Japanese));
    QVERIFY(QString(KorvexText::tr("Port #")) != "Port #");
    const QMap<QString, QByteArray> japanese = written_files("ja");
    QCOMPARE(japanese.keys(), english_files.keys());
    QStringList differing;
    for (auto it = english_files.begin(); it != english_files.end(); ++it)
      if (japanese.value(it.key()) != it.value()) differing << it.key();
    QVERIFY2(differing.isEmpty(), qPrintable("differ: " + differing.join(", ")));
    // Spreadsheet exports are no such file: their headers are the window's.
    QVERIFY(WorkbookText(ExportedWorkbook("en")).contains("Port #,Port A,Port B,Total: 2 ports"));
    const QString shown = WorkbookText(ExportedWorkbook("ja"));
    QVERIFY2(shown.contains(QString::fromUtf8("ポート番号,ポート A,ポート B,合計: 2 ポート")),
             qPrintable(shown));
    QVERIFY(shown.contains(QString::fromUtf8("受信パケット,0,0,0")));
    for (const char* language : {"en", "ja"}) fs::remove(ExportedWorkbook(language));
  }
};

QTEST_MAIN(LanguageTest)
#include "language_test.moc"
