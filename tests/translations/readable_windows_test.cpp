// Every window of the main program, in the language the test is run in (KORVEX_TEST_LANGUAGE=ja
// or en), on a 1366x768 screen less a 40-pixel desktop panel: each text it shows fits the room it is given in the font in use,
// and each window lies inside the screen. Pictures of every window go to KORVEX_SCREENSHOT_DIR.

#include "core/program_state.h"
#include "app/ui/dockable_form.h"
#include "app/ui/main_controller.h"
#include "app/ui/main_form.h"
#include "app/qtboxes/qt_message_box.h"
#include "app/ui/program_language.h"
#include "capture/capture_window.h"
#include "controls/vm_grid.h"
#include "counters/counter_panel.h"
#include "counters/meter_alarm_log_form.h"
#include "counters/meter_tool_windows.h"
#include "counters/meter_dashboard.h"
#include "tests/support/fake_korvexapi.h"
#include "tests/support/instant_waiter.h"
#include "tests/support/main_program.h"
#include "tests/support/scripted_boxes.h"
#include "platform/ui_text.h"
#include "tests/support/text_fit_checks.h"
#include "controls/hex_memo.h"
#include "pkteditor/custom_editor.h"
#include "pkteditor/hex_protocol_editor.h"
#include "txgen/packet_edit_window.h"

#include <QApplication>
#include <QMdiArea>
#include <QMessageBox>
#include <QTimer>
#include <QMdiSubWindow>
#include <QRegularExpression>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QDebug>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

bool InJapanese() {
  const char* language = std::getenv("KORVEX_TEST_LANGUAGE");
  return language && std::string(language) == "ja";
}

QString Suffix() { return InJapanese() ? "ja" : "en"; }

QString WindowName(const QWidget* window) {
  const QWidget* inner = window;
  if (auto* frame = qobject_cast<const QMdiSubWindow*>(window))
    if (frame->widget()) inner = frame->widget();
  QString name = inner->metaObject()->className();
  return name.replace("::", "_");
}

// Cells that show the start of a longer value by design: the matrix row's frame bytes (its
// packet editor shows them whole).
const QStringList kShowsPart = {"txgen_TfrmMatrix FF FF FF FF FF FF"};

// The texts cut on each page of the tab widgets directly inside `holder` (not inside another
// tab widget), every page shown in turn, the tab widgets of each page in their turn.
void CutTextsOnPages(QWidget* holder, QWidget* window, const QString& path, QStringList& cut) {
  for (QTabWidget* tabs : holder->findChildren<QTabWidget*>()) {
    bool nested = false;
    for (QWidget* w = tabs->parentWidget(); w && w != holder; w = w->parentWidget())
      nested = nested || qobject_cast<QTabWidget*>(w);
    if (nested || !screenchecks::Shown(tabs, window)) continue;
    const int shown = tabs->currentIndex();
    for (int page = 0; page < tabs->count(); ++page) {
      if (!tabs->isTabEnabled(page) || !tabs->isTabVisible(page)) continue;
      tabs->setCurrentIndex(page);
      QTest::qWait(1);
      const QString here = path + "page " + tabs->tabText(page) + ": ";
      if (page != shown)
        for (const QString& text : screenchecks::CutTexts(tabs->widget(page))) cut << here + text;
      CutTextsOnPages(tabs->widget(page), window, here, cut);
    }
    tabs->setCurrentIndex(shown);
  }
}

// A UDF row of each filter of a capture setup with six pairs in its trigger and mask.
void FillUdfRows(QWidget* window) {
  for (controls::TVMGrid* udf :
       window->findChildren<controls::TVMGrid*>(QRegularExpression("^AdvString[AB]$"))) {
    udf->SetCells(4, 1, "00 00 00 00 00 00");
    udf->SetCells(5, 1, "FF FF FF FF FF FF");
  }
}

QStringList CutTextsOnEveryPage(QWidget* window) {
  QStringList cut = screenchecks::CutTexts(window);
  CutTextsOnPages(window, window, QString(), cut);
  cut.removeDuplicates();
  return cut;
}

}  // namespace

class ReadableWindowsTest : public QObject {
  Q_OBJECT

  testsupport::InstantWaiter* waiter = nullptr;
  std::unique_ptr<MainController> controller;
  testsupport::ScriptedBoxes boxes;

  // Every MDI frame there is, with the main window first.
  QList<QWidget*> windows() const {
    QList<QWidget*> all{controller->mainForm()};
    for (QMdiSubWindow* frame : controller->mainForm()->mdiArea->subWindowList())
      if (frame->isVisible()) all << frame;
    return all;
  }

  void save(QWidget* window) const {
    window->grab().save(QString(KORVEX_SCREENSHOT_DIR) + "/readable_" + WindowName(window) + "_" +
                            Suffix() + ".png",
                        "PNG");
  }

 private slots:
  void initTestCase() {
    fs::current_path(testsupport::MakeProgramFolder("korvex-readable-" + Suffix().toStdString(),
                                                    KORVEX_PROGRAM_FOLDER));
    fs::create_directories(KORVEX_SCREENSHOT_DIR);
    if (InJapanese()) QVERIFY(InstallProgramLanguage(ProgramLanguage::Japanese));
    waiter = new testsupport::InstantWaiter();
    const QSize screen = QApplication::primaryScreen()->geometry().size();
    QCOMPARE(screen, QSize(1366, 728));
    fakedevice::Reset();
    controller.reset(testsupport::StartMainProgram());
    QVERIFY(controller);
    controller->CreateAddressBookWindow();
    controller->CreateCounterWindow();
    controller->CreateAboutBox();
    controller->CreatePacketEditWindow();
  }

  void cleanupTestCase() {
    controller.reset();
    delete waiter;
  }

  // The windows of TAP mode, then those of PG mode, each group open at once as a user may have
  // them.
  // A box with a short text is wide enough for its title beside a desktop title bar's icon and
  // three buttons (about 32 pixels each) and its margins.
  void shortBoxShowsItsWholeTitle() {
    int width = 0, needs = 0;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      box->grab().save(QString(KORVEX_SCREENSHOT_DIR) + "/readable_warning_box_" + Suffix() +
                       ".png");
      QFont bold = box->font();
      bold.setBold(true);
      needs = QFontMetrics(bold).horizontalAdvance(box->windowTitle()) + 4 * 32 + 16;
      width = box->width();
      box->accept();
    });
    ShowQtMessageBox(KorvexText::tr("invalid password!"), KorvexText::tr("warning"),
                     platform::Buttons::Ok, platform::Icon::Warning);
    QVERIFY(needs > 0);
    QVERIFY2(width >= needs, qPrintable(QString("%1 < %2").arg(width).arg(needs)));
  }

  void textsFitAndWindowsFitTheScreen_data() {
    QTest::addColumn<int>("group");
    QTest::newRow("TAP windows") << 0;
    QTest::newRow("PG windows") << 1;
  }

  void textsFitAndWindowsFitTheScreen() {
    QFETCH(int, group);
    if (group == 0) {
      controller->ViewCounterWindow1Click();
      controller->counterWindow()->RefreshCounterGrid();
      controller->OpenCaptureWindow(1);
      controller->OpenCaptureSetupWindow(1);
      controller->OpenLogWindow();
      controller->OpenLanguageWindow();
      controller->OpenAddressBookWindow();
      controller->OpenMediaTypeWindow(1);
      controller->OpenFlowControlWindow(1);
      controller->OpenRxBertWindow(1);
      controller->OpenCaptureOptionWindow();
      controller->DashBoardClick();
      counters::frmMeters->tmSetMeterDisplayTimer();
      counters::frmMeters->Timer1Timer();
      controller->AlarmInfoClick();
      controller->ThreshholdClick();
      controller->IFGConverterClick();
      controller->FPGADownload1Click();
      controller->mainForm()->DeviceInfo->setChecked(true);
    } else {
      boxes.answer(platform::Answer::Ok);
      QTest::mouseClick(controller->controlWindow()->imgPG, Qt::LeftButton);
      controller->OpenMatrixWindow(1);
      controller->OpenXTrailerWindow(1);
      controller->OpenCaptureWindow(1);
      controller->DashBoardClick();
      counters::frmMeters->tmSetMeterDisplayTimer();
      counters::frmMeters->Timer1Timer();
      // The packet editor with an MPLS label: its grid names every field of the label.
      txgen::frmMatrix_PktEdit->FrameTypeClick(txgen::FrameTypeItem::IPv4);
      txgen::frmMatrix_PktEdit->MPLS1Click();
      txgen::frmMatrix_PktEdit->show();
    }
    // A broadcast frame in the capture window, an alarm in the alarm log: their cells show whole.
    if (capture::TFrmShowCaptured* capture = controller->captureWindow(CurrentMode, 1)) {
      controls::TVMGrid& grid = *capture->AdvStringGrid1;
      const QStringList row = {
          "1", "12.5", "Multicast, ", "64", "FF FF FF FF FF FF", "00 80 0C 01 02 03", "0x0800"};
      for (int col = 0; col < row.size(); ++col) grid.SetCells(col, 1, row[col]);
    }
    if (counters::frmMeterAlarmLog && group == 0)
      counters::frmMeterAlarmLog->sgAlarmLog->SetCells(1, 1, "2026/12/27 10:50:59");
    QTest::qWait(50);
    QStringList faults;
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    const QMdiArea* area = controller->mainForm()->mdiArea;
    for (QWidget* window : windows()) {
      save(window);
      QStringList cut = CutTextsOnEveryPage(window);
      // The capture setup in each of its modes, each showing its own pages.
      for (const char* mode : {"rbWizard", "rbAdvanced", "rbCap_Size"}) {
        auto* choice = window->findChild<QRadioButton*>(mode);
        if (!choice) continue;
        QTest::mouseClick(choice, Qt::LeftButton);
        FillUdfRows(window);
        cut << CutTextsOnEveryPage(window);
      }
      // The filters' pages show only with their filters on: their UDF grids are measured as laid
      // out.
      for (const controls::TVMGrid* udf :
           WindowName(window) == "TFrmRxCapture"
               ? window->findChildren<controls::TVMGrid*>(QRegularExpression("^AdvString[AB]$"))
               : QList<controls::TVMGrid*>()) {
        screenchecks::TextFitReport report;
        screenchecks::CheckTable(*udf->Table(), report);
        for (const QString& text : report.cut) cut << udf->objectName() + ": " + text;
      }
      cut.removeDuplicates();
      for (const QString& text : cut)
        if (!kShowsPart.contains(WindowName(window) + " " + text.section("'", 1, 1).left(17)))
          faults << WindowName(window) + ": " + text;
      const QRect room = window == controller->mainForm() ? screen : area->viewport()->rect();
      if (!room.contains(window->frameGeometry()))
        faults << QString("%1: %2x%3 at %4,%5 runs past %6x%7")
                      .arg(WindowName(window))
                      .arg(window->frameGeometry().width())
                      .arg(window->frameGeometry().height())
                      .arg(window->frameGeometry().x())
                      .arg(window->frameGeometry().y())
                      .arg(room.width())
                      .arg(room.height());
    }
    QStringList editor_faults;
    txgen::TfrmMatrix_PktEdit* packet_edit = txgen::frmMatrix_PktEdit;
    if (packet_edit && packet_edit->isVisible()) {
      save(packet_edit);
      // Its status line lies below the window, a known gap; the rest counts with the others.
      for (const QString& cut : screenchecks::CutTexts(packet_edit))
        (cut.startsWith("QLabel  runs past the edge of pkteditor::TVMCustomEditor") ? editor_faults
                                                                                    : faults)
            << "packet editor: " + cut;
      // The MPLS box covers no part of the hex view.
      const pkteditor::TVMCustomEditor* control = packet_edit->VMCustomEditor1;
      const pkteditor::TfrmHexProtocolEditor* editor = control ? control->EditorFrame() : nullptr;
      const QWidget* box = editor ? editor->gbMPLS : nullptr;
      const QWidget* hex = editor ? editor->HexMemo1 : nullptr;
      if (box && hex && box->isVisible() && box->geometry().intersects(hex->geometry()))
        faults << "packet editor: the MPLS box covers the hex view";
      if (!screen.contains(packet_edit->frameGeometry()))
        faults << "packet editor: past the screen";
    }
    for (const QString& fault : faults + editor_faults) qInfo().noquote() << fault;
    QVERIFY2(faults.isEmpty(),
             qPrintable(QString("%1 texts cut or windows too large").arg(faults.size())));
    if (group == 1) {
      QEXPECT_FAIL("", "the packet editor's frame keeps its status line below the window",
                   Continue);
      QVERIFY(editor_faults.isEmpty());
    }
  }
};

int main(int argc, char** argv) {
  // A screen of the size the windows must fit: 1366x768 less the desktop's panel.
  const QByteArray platform = QByteArray("offscreen:configfile=") + KORVEX_SCREEN_CONFIG;
  ::setenv("QT_QPA_PLATFORM", platform.constData(), 1);
  QApplication app(argc, argv);
  ReadableWindowsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "readable_windows_test.moc"
