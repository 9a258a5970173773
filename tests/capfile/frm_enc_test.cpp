// The export dialog under the offscreen platform; its message boxes are answered by script.
#include "capfile/encio.h"
#include "capfile/frm_enc.h"
#include "tests/capfile/enc_testkit.h"
#include "tests/support/scripted_boxes.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

// One object serves all slots, so zone_ and frames_ are set up once and must stay unchanged. Each
// slot that exports makes its own folder and ScriptedBoxes, which must exist before the dialog
// runs.
class FrmEncTest : public QObject {
  Q_OBJECT

 private:
  // Stands before frames_ because members are initialised in declaration order and local_ns below
  // depends on the zone.
  enctest::ScopedTimeZone zone_{"Europe/Berlin"};
  std::vector<enctest::TimedFrame> frames_ =
      enctest::mixed_frames(5, enctest::local_ns(2006, 1, 12, 1, 0, 0, 0), 1000, 5);

  // Runs the export through the dialog; act drives the dialog once it is shown.
  void export_with_dialog(const QString& folder, std::function<void(TfrmEnc*)> act) {
    enctest::EncRecords records(frames_);
    // Queued before the export starts, because that call returns only once the dialog has closed.
    // The zero timer fires when the dialog's event loop runs, by which time frmEnc is set. Since
    // act has finished before the call returns, it may capture the test's locals by reference.
    QTimer::singleShot(0, [act] {
      QVERIFY(frmEnc != nullptr);
      act(frmEnc);
    });
    ExportToSnifferENC(records.data(), records.size(), false, "", folder.toStdString());
  }

 private slots:
  void layout() {
    TfrmEnc dialog;
    QCOMPARE(frmEnc, &dialog);
    QCOMPARE(dialog.windowTitle(), QString("Enc File Export"));
    QCOMPARE(dialog.size(), QSize(213, 139));
    QCOMPARE(dialog.GroupBox2->title(), QString("  Export  "));
    QCOMPARE(dialog.edtExport->text(), QString("exportsniffer.enc"));
    QCOMPARE(dialog.edtExport->geometry(), QRect(12, 28, 129, 21));
    QCOMPARE(dialog.Button3->text(), QString("......."));
    QCOMPARE(dialog.Button2->text(), QString("Save"));
    QCOMPARE(dialog.Button1->text(), QString("Cancel"));
    QCOMPARE(dialog.Button1->geometry(), QRect(118, 66, 71, 21));
  }

  void badNameKeepsTheDialogOpen() {
    testsupport::TempFolder dir;
    testsupport::ScriptedBoxes boxes;
    // Differs from the name in goodNameWritesAndCompletes only by its capital letters: the
    // extension check minds case and refuses .ENC.
    const QString bad = QString::fromStdString(dir.file("capture.ENC"));
    bool open_after_save = false;
    export_with_dialog("", [&](TfrmEnc* dialog) {
      dialog->edtExport->setText(bad);
      QTest::mouseClick(dialog->Button2, Qt::LeftButton);
      // Taken while the dialog still runs; once export_with_dialog has returned, frmEnc is null
      // again.
      open_after_save = dialog->isVisible() && frmEnc == dialog;
      // Without this click the dialog would stay open and the export call would not return.
      dialog->Button1->click();
    });
    QVERIFY(open_after_save);
    QCOMPARE(boxes.shown().size(), size_t{1});
    QCOMPARE(boxes.shown()[0].text, std::string("File name or path error!"));
    QCOMPARE(boxes.shown()[0].title, std::string("Warning"));
    QVERIFY(boxes.shown()[0].icon == platform::Icon::Warning);
    QVERIFY(fs::is_empty(dir.path()));
    QVERIFY(frmEnc == nullptr);
  }

  void goodNameWritesAndCompletes() {
    testsupport::TempFolder dir;
    testsupport::ScriptedBoxes boxes;
    const std::string path = dir.file("capture.enc");
    // No click on Cancel here: a successful save closes the dialog by itself.
    export_with_dialog("", [&](TfrmEnc* dialog) {
      dialog->edtExport->setText(QString::fromStdString(path));
      QTest::mouseClick(dialog->Button2, Qt::LeftButton);
    });
    QCOMPARE(boxes.shown().size(), size_t{1});
    QCOMPARE(boxes.shown()[0].text, std::string("File is completed!"));
    QCOMPARE(boxes.shown()[0].title, std::string("Message"));
    QVERIFY(frmEnc == nullptr);
    enctest::Loaded loaded(path);
    QCOMPARE(loaded.result, 1);
    QCOMPARE(loaded.frames().size(), frames_.size());
    for (size_t i = 0; i < frames_.size(); ++i) QVERIFY(loaded.bytes(i) == frames_[i].bytes);
  }

  void cancelWritesNothing() {
    testsupport::TempFolder dir;
    testsupport::ScriptedBoxes boxes;
    export_with_dialog("", [&](TfrmEnc* dialog) {
      // The name is a valid one, so only the Cancel button can be the reason that nothing is
      // written.
      dialog->edtExport->setText(QString::fromStdString(dir.file("capture.enc")));
      QTest::mouseClick(dialog->Button1, Qt::LeftButton);
    });
    QVERIFY(boxes.shown().empty());
    QVERIFY(fs::is_empty(dir.path()));
  }

  void browseStartsInTheFolderAndFillsTheName() {
    testsupport::TempFolder dir;
    const QString folder = QString::fromStdString(dir.path().string());
    const QString chosen = QString::fromStdString(dir.file("picked.enc"));
    QString started_in;
    QString after_accept;
    QString after_cancel;
    export_with_dialog(folder, [&](TfrmEnc* dialog) {
      // Button3Click does not return until the file dialog closes, so the code that answers it has
      // to be queued first.
      QTimer::singleShot(0, [&, dialog] {
        started_in = dialog->SaveDialog1->directory().absolutePath();
        dialog->SaveDialog1->selectFile(chosen);
        // accept is protected in QFileDialog but public in QDialog; the call is virtual, so the
        // file dialog's own version still runs.
        static_cast<QDialog*>(dialog->SaveDialog1)->accept();
      });
      dialog->Button3Click();
      after_accept = dialog->edtExport->text();
      QTimer::singleShot(0, [dialog] { dialog->SaveDialog1->reject(); });
      dialog->Button3Click();
      after_cancel = dialog->edtExport->text();
      dialog->Button1->click();
    });
    QCOMPARE(started_in, folder);
    QCOMPARE(after_accept, chosen);
    // Cancelling the second file dialog leaves the name from the first one in place.
    QCOMPARE(after_cancel, chosen);
  }
};

QTEST_MAIN(FrmEncTest)
#include "frm_enc_test.moc"
