// Every port window of the main program does the same in Japanese as in English: the same edits
// and Apply, in a program folder of each language's own, under the offscreen platform with the
// recording stand-in of the device library, give the same device calls with the same records
// and leave the same files behind. One row a window, port and mode; each row runs both languages.

#include "core/local_time.h"
#include "core/program_state.h"
#include "app/ui/main_controller.h"
#include "app/ui/main_form.h"
#include "app/ui/program_language.h"
#include "capture/capture_window.h"
#include "controls/vm_grid.h"
#include "portsetup/capture_setup_frame_widget.h"
#include "portsetup/di_offset_edit.h"
#include "portsetup/port_setting_windows.h"
#include "tests/support/fake_korvexapi.h"
#include "tests/support/folder_files.h"
#include "tests/support/instant_waiter.h"
#include "tests/support/main_program.h"
#include "tests/support/scripted_boxes.h"
#include "tests/support/scripted_inputs.h"
#include "platform/ui_text.h"
#include "txgen/matrix_model.h"
#include "txgen/matrix_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

// Each value picks one branch of EditAndApply, and the data rows carry it as a column, so a new
// value needs a branch there and rows in sameInBothLanguages_data.
enum class Window { CaptureSetup, MediaType, XTrailer, FlowControl, RxBert, CaptureWindow, Matrix };
enum class Language { English, Japanese };

// The program's texts in the language; the Japanese catalogue is loaded once by initTestCase.
void UseLanguage(Language language) {
  // An empty hook leaves texts as written in the source, which is the English. The hook is
  // process-wide, so it has to be set before the windows that read their texts are built.
  if (language == Language::English) {
    platform::set_translator_hook({});
    return;
  }
  // translate() returns the source text when no catalogue has an entry, so a missing translation
  // shows English instead of failing. The result is UTF-8, as the callers' fromUtf8 expects.
  platform::set_translator_hook([](const char* source) {
    return QCoreApplication::translate("KorvexText", source).toStdString();
  });
}

// What a run left: the device calls as logged, the setting records' bytes and every file of the
// program folder by its path there.
struct Outcome {
  QStringList calls;
  // Each entry is the call's name, a colon and the bytes in hex, so bytes 01 FF become "name:01ff"
  // and a mismatch can be read in the failure message.
  QList<QByteArray> records;
  QMap<QString, QByteArray> files;
  // Only the number of boxes is compared, since their texts differ by language; the texts serve
  // the failure message.
  QStringList boxes;
};

// Finds the first T below the MDI area, or null if none is open, so callers check the result
// before use.
template <typename T>
T* Shown(MainController& c) {
  return c.mainForm()->mdiArea->findChild<T*>();
}

// What the user sees before Apply, for a person to look at.
void Look(QWidget* window, const QString& shot) {
  // The result of save() is not looked at: a picture that cannot be written does not fail the row.
  window->grab().save(QString(KORVEX_SCREENSHOT_DIR "/") + shot + ".png", "PNG");
}

void Apply(portsetup::PortSettingWindow* window, const QString& shot) {
  // A failed QVERIFY returns from this function only; the caller carries on after it.
  QVERIFY(window);
  Look(window, shot);
  QTest::mouseClick(window->btnApply, Qt::LeftButton);
}

// The user's edits and Apply in the window of `port`, opened as its menu item opens it.
void EditAndApply(MainController& c, Window window, int port, testsupport::ScriptedBoxes& boxes,
                  const QString& shot) {
  // Ports count from 1 and the PortFrames arrays from 0, so port 2 uses index 1.
  const size_t index = static_cast<size_t>(port - 1);
  switch (window) {
    case Window::CaptureSetup: {
      c.OpenCaptureSetupWindow(port);
      auto* w = Shown<TFrmRxCapture>(c);
      QVERIFY(w);
      portsetup::TFrmRavik_CaptureSetup* f = w->VMLavik_CaptureSetup1->FrameWidget(port - 1);
      QVERIFY(f);
      // The frame shows the catalogue's texts as they are written.
      QCOMPARE(f->rbCaptureAll->text(), QString::fromUtf8(KorvexText::tr("All packets")));
      // tr() follows the hook in force, so the same comparison checks the English text in one run
      // and the Japanese in the other.
      QCOMPARE(f->rbCapSize_BtwLowerUpper->text(),
               QString::fromUtf8(KorvexText::tr("Size between lower bound and upper bound ")));
      // Column 1 of row 0 is the heading. It is read before the layer changes below, which turns
      // it into "IP Address".
      QCOMPARE(f->AdvStringGridMAC->Cells(1, 0), QString::fromUtf8(KorvexText::tr("MAC Address")));
      f->rbCap_Size->click();
      f->rbCapSize_BtwLowerUpper->click();
      // These bounds come back in the expected call, upper first: for port 1 it begins
      // "Ravik_LC_SetRxCaptureConfiguration(1,1000,100,".
      f->edtCapSize_Upper->setText("1000");
      f->edtCapSize_Lower->setText("100");
      f->Filters[0].cbLogicCtrl->setCurrentIndex(3);
      f->cbWizard_Layer->setCurrentIndex(1);
      QCOMPARE(f->AdvStringGridMAC->Cells(1, 0), QString::fromUtf8(KorvexText::tr("IP Address")));
      Apply(w, shot);
      break;
    }
    case Window::MediaType: {
      c.OpenMediaTypeWindow(port);
      auto* w = Shown<TFrmSetMediaType>(c);
      QVERIFY(w);
      TFrmRavik_MediaType* f = w->VMRavik_MediaType1->PortFrames[index];
      QVERIFY(f);
      f->chkForced1->click();
      f->rb100MHalf_Forced->click();
      Apply(w, shot);
      break;
    }
    case Window::XTrailer: {
      c.OpenXTrailerWindow(port);
      auto* w = Shown<TFrmTxXTrailer>(c);
      QVERIFY(w);
      TfrmRavik_TxXTrailerSetup* tx = w->VMRavik_TxXTrailerSetup1->PortFrames[index];
      TfrmRavik_RxDTrailerSetup* rx = w->VMRavik_RxDTrailerSetup1->PortFrames[index];
      QVERIFY(tx && rx);
      // click() toggles the box, so the expected ",1)" relies on it starting clear; this is one
      // reason why run() restores the settings first.
      tx->chkTx_XTrial->click();
      tx->edtDI_Offset->setText("100");
      rx->chkEnable->click();
      rx->edtDI_Offset->setText("200");
      Apply(w, shot);
      break;
    }
    case Window::FlowControl: {
      c.OpenFlowControlWindow(port);
      auto* w = Shown<TFrmSetFlowControl>(c);
      QVERIFY(w);
      QVERIFY(w->VMRavik_FlowControl1->PortFrames[index]);
      w->VMRavik_FlowControl1->PortFrames[index]->chkEnableFlowCtrl->click();
      Apply(w, shot);
      break;
    }
    case Window::RxBert: {
      c.OpenRxBertWindow(port);
      auto* w = Shown<TFrm_SetRxBERT>(c);
      QVERIFY(w);
      w->chkRxBERT->click();
      Apply(w, shot);
      break;
    }
    case Window::CaptureWindow: {
      c.OpenCaptureWindow(port);
      // The window is looked up by CurrentMode as well as port, so run() must have set the mode
      // before this point.
      capture::TFrmShowCaptured* w = c.captureWindow(CurrentMode, port);
      QVERIFY(w);
      Look(w, shot);
      // The answer is queued before the click, because a box raised by Start would need it at
      // once.
      boxes.answer(platform::Answer::Ok);
      QTest::mouseClick(w->tlbtnStartCap, Qt::LeftButton);
      QTest::mouseClick(w->tlbtnStopCap, Qt::LeftButton);
      break;
    }
    case Window::Matrix: {
      c.OpenMatrixWindow(port);
      txgen::TfrmMatrix* w = c.matrixWindow(port);
      QVERIFY(w);
      // The scripted input must exist and hold its answer before the Add action is triggered, and
      // it lasts until this case ends.
      testsupport::ScriptedInputs inputs;
      inputs.answer(true, "3");
      w->tlbtnAdd->trigger();
      w->chkSelected->click();
      w->chkCRC_Bit->click();
      Look(w, shot);
      // The edits are confirmed before Start, so that what is sent is the edited matrix.
      QTest::mouseClick(w->btnOkay, Qt::LeftButton);
      QTest::mouseClick(w->tlbtnStart, Qt::LeftButton);
      QTest::mouseClick(w->tlbtnStop, Qt::LeftButton);
      w->SaveMatrixFile(
          (fs::path(WorkSpaceDir.get()) / "Config" / "Matrix" / "Saved.mtx").string());
      break;
    }
  }
}

}  // namespace

// QTest can hold a Window in a data column only if it is a known metatype, and the macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(Window)

class PortWindowsLanguageTest : public QObject {
  Q_OBJECT

 private:
  // Owned here: made before the first program start and deleted after the last row.
  testsupport::InstantWaiter* waiter = nullptr;
  // The program's records as a process starts: every run begins from them.
  T_OPRavik_Template settings_at_start[2];
  // Saved from FilterResetPending, a global that outlives each controller and would otherwise
  // carry over from one run to the next.
  uint16_t reset_pending_at_start[2] = {};

  // One run of a row in `language`, in a fresh program folder.
  Outcome run(const QString& row, Window window, int port, int mode, Language language) {
    // Set before the program starts, so that its windows are built in this language.
    UseLanguage(language);
    // The name serves both the folder and the picture, and the suffix keeps the two runs apart:
    // "flow_control_PG_port_A" gives "korvex-portwin-lang-flow_control_PG_port_A-en" and the same
    // with "-ja".
    const std::string name = "korvex-portwin-lang-" + row.toStdString() +
                             (language == Language::English ? "-en" : "-ja");
    fs::path folder = testsupport::MakeProgramFolder(name, KORVEX_PROGRAM_FOLDER);
    const fs::path before = fs::current_path();
    fs::current_path(folder);
    // Both runs see the same fixed time, so a time written into a file or record cannot make them
    // differ.
    SetWallClock([] { return std::time_t{1767323045}; });
    // The program's globals survive in the process. Without this and the next lines, the Japanese
    // run would start from the English run's edits, and a toggled box would end up the other way.
    std::copy(std::begin(settings_at_start), std::end(settings_at_start), PortSettings);
    for (int i = 0; i < 2; ++i) FilterResetPending[i] = reset_pending_at_start[i];
    TxRunning[0] = TxRunning[1] = 0;
    txgen::SetMatrixModified(1, 1);
    txgen::SetMatrixModified(2, 1);
    Outcome outcome;
    {
      // Declared before the controller and so destroyed after it: boxes raised while the program
      // closes still meet the script. The block also ends the program before the clock and working
      // folder are put back.
      testsupport::ScriptedBoxes boxes;
      fakedevice::Reset();
      std::unique_ptr<MainController> controller(testsupport::StartMainProgram());
      if (!controller) return outcome;
      // Set after the start, so that starting cannot overwrite it, and before any window opens.
      CurrentMode = static_cast<uint8_t>(mode);
      // Drops what the start itself logged, leaving only the calls made by the window under test.
      fakedevice::Reset();
      EditAndApply(*controller, window, port, boxes, QString::fromStdString(name));
      for (const std::string& call : fakedevice::Calls())
        outcome.calls << QString::fromStdString(call);
      // The byte count is passed along, so zero bytes inside a record are kept; toHex applies to
      // the bytes alone, not to the name.
      for (const fakedevice::SentRecord& record : fakedevice::Records())
        outcome.records << QByteArray::fromStdString(record.call) + ":" +
                               QByteArray(reinterpret_cast<const char*>(record.bytes.data()),
                                          static_cast<qsizetype>(record.bytes.size()))
                                   .toHex();
      for (const auto& box : boxes.shown()) outcome.boxes << QString::fromStdString(box.text);
      // Read while the program is still running, so files written only as it closes are not part
      // of the comparison.
      outcome.files = testsupport::FilesUnder(folder);
    }
    SetWallClock({});
    // The process leaves the folder before it is deleted, as some platforms refuse to remove the
    // current directory.
    fs::current_path(before);
    fs::remove_all(folder);
    UseLanguage(Language::English);
    return outcome;
  }

 private slots:
  void initTestCase() {
    waiter = new testsupport::InstantWaiter();
    fs::create_directories(KORVEX_SCREENSHOT_DIR);
    // Taken before any row has run; later the globals already hold a run's edits.
    std::copy(std::begin(PortSettings), std::end(PortSettings), settings_at_start);
    for (int i = 0; i < 2; ++i) reset_pending_at_start[i] = FilterResetPending[i];
    QVERIFY(InstallProgramLanguage(ProgramLanguage::Japanese));
    // The catalogue stays installed from here on, and the hook alone decides the language of each
    // run.
    UseLanguage(Language::English);
  }

  void cleanupTestCase() { delete waiter; }

  void sameInBothLanguages_data() {
    QTest::addColumn<Window>("window");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("mode");
    // Calls that Apply must have made, in both languages.
    QTest::addColumn<QStringList>("expected");
    const std::pair<int, const char*> all_modes[] = {
        {ModeTap, "TAP"}, {ModePg, "PG"}, {ModeNicA, "NIC A"}, {ModeNicB, "NIC B"}};
    // Ten rows a port, twenty in all, with five more after the loop. The expected texts are
    // beginnings of calls: one that ends in a comma leaves the later arguments open.
    for (int port = 1; port <= 2; ++port) {
      const QString p = QString::number(port);
      const QString letter = port == 1 ? "A" : "B";
      for (const auto& [mode, mode_name] : all_modes)
        QTest::addRow("capture setup %s port %s", mode_name, qPrintable(letter))
            << Window::CaptureSetup << port << mode
            << QStringList{"Ravik_LC_SetRxCaptureConfiguration(" + p + ",1000,100,"};
      QTest::addRow("media type PG port %s", qPrintable(letter))
          << Window::MediaType << port << int(ModePg)
          << QStringList{"Ravik_LC_SetMediaType(" + p + ",2,"};
      QTest::addRow("X-trailer PG port %s", qPrintable(letter))
          << Window::XTrailer << port << int(ModePg)
          << QStringList{"Ravik_LC_SetTxXTrailer(" + p + ",1)",
                         "Ravik_LC_SetRxXTrailer(" + p + ",1)"};
      QTest::addRow("flow control PG port %s", qPrintable(letter))
          << Window::FlowControl << port << int(ModePg)
          << QStringList{"Ravik_LC_SetFlowControl(" + p + ",1)"};
      QTest::addRow("receive BERT PG port %s", qPrintable(letter))
          << Window::RxBert << port << int(ModePg)
          << QStringList{"Ravik_LC_SetRxBERT(" + p + ",1)"};
      QTest::addRow("capture window PG port %s", qPrintable(letter))
          << Window::CaptureWindow << port << int(ModePg)
          << QStringList{"Ravik_LC_StartRxCapture(" + p + ")", "Ravik_LC_StopRxCapture(" + p + ")"};
      QTest::addRow("matrix PG port %s", qPrintable(letter))
          << Window::Matrix << port << int(ModePg)
          << QStringList{"Ravik_LC_FillTxPkt(" + p + ",", "Ravik_LC_StartTxPkt(" + p + ")"};
    }
    // The TAP media type window is port A's and serves both ports.
    QTest::newRow("media type TAP port A & B")
        << Window::MediaType << 1 << int(ModeTap)
        << QStringList{"Ravik_LC_SetMediaType(1,2,", "Ravik_LC_SetMediaType(2,2,"};
    // Only the transmit call is required here; a receive call would not fail the row, but it must
    // be the same in both languages.
    QTest::newRow("X-trailer TAP port A")
        << Window::XTrailer << 1 << int(ModeTap) << QStringList{"Ravik_LC_SetTxXTrailer(1,1)"};
    // No port is given, so a start on either port satisfies it.
    QTest::newRow("capture window TAP port A & B")
        << Window::CaptureWindow << 1 << int(ModeTap) << QStringList{"Ravik_LC_StartRxCapture("};
    // An empty list requires no particular call; the row rests on the comparison of the two runs
    // alone.
    QTest::newRow("capture window NIC A")
        << Window::CaptureWindow << 1 << int(ModeNicA) << QStringList{};
    QTest::newRow("capture window NIC B")
        << Window::CaptureWindow << 2 << int(ModeNicB) << QStringList{};
  }

  void sameInBothLanguages() {
    QFETCH(Window, window);
    QFETCH(int, port);
    QFETCH(int, mode);
    QFETCH(QStringList, expected);
    // Makes the row's name fit for a path: "media type TAP port A & B" becomes
    // "media_type_TAP_port_A__B", with two underscores where the ampersand stood.
    const QString row = QString(QTest::currentDataTag()).replace(' ', '_').remove('&');
    const Outcome english = run(row, window, port, mode, Language::English);
    const Outcome japanese = run(row, window, port, mode, Language::Japanese);
    // Checking the English run is enough, because the Japanese calls must equal them below.
    // Without this check, two runs that both did nothing would pass.
    for (const QString& call : expected) {
      const bool made =
          std::any_of(english.calls.begin(), english.calls.end(),
                      [&call](const QString& logged) { return logged.startsWith(call); });
      QVERIFY2(made, qPrintable(call + " not in " + english.calls.join(" ") +
                                " boxes: " + english.boxes.join(" | ")));
    }
    // Compares whole lists, so the order and the number of calls count too.
    QCOMPARE(japanese.calls, english.calls);
    QCOMPARE(japanese.records, english.records);
    QCOMPARE(japanese.boxes.size(), english.boxes.size());
    // QMap keeps its keys sorted, so the order in which files were written does not matter. With
    // equal keys, the loop over the English files misses none of the Japanese ones.
    QCOMPARE(japanese.files.keys(), english.files.keys());
    QStringList differing;
    for (auto it = english.files.begin(); it != english.files.end(); ++it)
      if (japanese.files.value(it.key()) != it.value()) differing << it.key();
    // All differing files are gathered first, so one failure names every one of them.
    QVERIFY2(differing.isEmpty(), qPrintable("differ: " + differing.join(", ")));
  }
};

QTEST_MAIN(PortWindowsLanguageTest)
#include "port_windows_language_test.moc"
