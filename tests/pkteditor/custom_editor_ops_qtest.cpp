// The packet editor control's clipboard and S-record files under Qt: copy and paste of raw
// bytes through the hex view and the offscreen clipboard, and files written by the control
// read back through the frame's tool bar and the other way round.
#include "controls/hex_memo.h"
#include "pkteditor/custom_editor.h"
#include "tests/pkteditor/frame_checksums.h"
#include "tests/pkteditor/control_host.h"
#include "pkteditor/srecord.h"
#include "tests/support/screenshot.h"
#include "tests/support/scripted_boxes.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QTest>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

using pkteditor::TVMCustomEditor;
using Bytes = std::vector<uint8_t>;

class CustomEditorOpsQTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QWidget> host_;
  TVMCustomEditor* editor_ = nullptr;
  std::unique_ptr<testsupport::ScriptedBoxes> boxes_;
  std::filesystem::path folder_;
  std::optional<std::filesystem::path> chosen_;
  std::vector<controls::FileDialogRequest> requests_;

  TVMCustomEditor& E() { return *editor_; }
  pkteditor::TfrmHexProtocolEditor& F() { return *E().EditorFrame(); }
  controls::THexMemo& View() { return *F().HexMemo1; }
  Bytes Shown() { return Bytes(View().Model().Data(), View().Model().Data() + View().DataSize()); }
  Bytes SlotBytes(int32_t slot, std::size_t from, std::size_t to) {
    return Bytes(F().SlotBytes[slot].begin() + static_cast<long>(from),
                 F().SlotBytes[slot].begin() + static_cast<long>(to));
  }
  // The caret to `from` by the Right key, then Shift+Right over `count` bytes, as the user selects.
  void SelectByKeys(int32_t from, int count) {
    View().SetDataOffset(from - 1);
    QTest::keyClick(&View(), Qt::Key_Right);
    for (int i = 0; i < count; ++i) QTest::keyClick(&View(), Qt::Key_Right, Qt::ShiftModifier);
  }
  // A 100-byte TCP frame whose payload counts up from 0x80 over the code page's odd places.
  void TcpFrameWithPayload() {
    E().SetLength2(100);
    E().defaultTCPClick();
    Bytes payload(46);
    for (std::size_t i = 0; i < payload.size(); ++i)
      payload[i] = static_cast<uint8_t>(0x80 + 3 * i);
    View().ReplaceData(payload.data(), static_cast<int32_t>(payload.size()), 54);
    emit View().OnChange();
  }

 private slots:
  void init() {
    boxes_ = std::make_unique<testsupport::ScriptedBoxes>();
    host_ = std::make_unique<QWidget>();
    editor_ = pkteditortest::PlaceControl(*host_);
    folder_ = std::filesystem::temp_directory_path() /
              ("ctl_ops_qtest_" + std::to_string(QCoreApplication::applicationPid()));
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    chosen_.reset();
    requests_.clear();
    F().ChooseFile = [this](const controls::FileDialogRequest& request)
        -> std::optional<controls::FileDialogChoice> {
      requests_.push_back(request);
      if (!chosen_) return std::nullopt;
      return controls::FileDialogChoice{*chosen_, 1};
    };
    host_->show();
    QVERIFY(QTest::qWaitForWindowExposed(host_.get()));
  }
  void cleanup() {
    host_.reset();
    boxes_.reset();
    std::filesystem::remove_all(folder_);
  }

  void copyAndPasteKeepEveryByte() {
    TcpFrameWithPayload();
    const Bytes marked = {0x00, 0xFF, 0x41, 0x00, 0x81, 0x8D, 0x9D, 0x0A, 0x0D, 0xFF};
    View().ReplaceData(marked.data(), 10, 60);
    emit View().OnChange();
    SelectByKeys(60, 10);
    QCOMPARE(View().SelStart(), 60);
    QCOMPARE(View().SelEnd(), 70);
    E().Copy();
    QCOMPARE(QApplication::clipboard()->text().size(), 10);
    const Bytes before = Shown();
    View().SetSelStart(80);
    View().SetSelEnd(80);
    E().Paste();
    Bytes want = before;
    QVERIFY(want.size() >= 80 + marked.size());
    for (size_t i = 0; i < marked.size(); ++i) want[80 + i] = marked[i];
    // Every byte as pasted, the checksums of the frame put right in the view too.
    QCOMPARE(checksumtest::WithoutChecksums(Shown(), pkteditor::SlotTcp, 0, 0),
             checksumtest::WithoutChecksums(want, pkteditor::SlotTcp, 0, 0));
    QCOMPARE(SlotBytes(pkteditor::SlotTcp, 0, static_cast<int>(Shown().size())), Shown());
    // The change event took the pasted bytes into the slot.
    QCOMPARE(SlotBytes(pkteditor::SlotTcp, 80, 90), marked);
    QVERIFY(testsupport::SaveScreenshot(*host_, "custom_editor_pasted"));
  }

  void pasteStopsAtTheLastByteAndCopyWithoutSelectionIsEmpty() {
    TcpFrameWithPayload();
    SelectByKeys(60, 10);
    E().Copy();
    const Bytes shown = Shown();
    const Bytes copied(shown.begin() + 60, shown.begin() + 70);
    View().SetSelStart(95);
    View().SetSelEnd(95);
    E().Paste();
    QCOMPARE(View().DataSize(), 100u);
    const Bytes pasted = Shown();
    QCOMPARE(Bytes(pasted.begin() + 95, pasted.end()), Bytes(copied.begin(), copied.begin() + 5));
    View().SetSelStart(10);
    View().SetSelEnd(10);
    E().Copy();
    QVERIFY(QApplication::clipboard()->text().isEmpty());
  }

  void controlFileReadsBackThroughTheFrameToolBar() {
    TcpFrameWithPayload();
    const Bytes saved = Shown();
    chosen_ = folder_ / "control";
    E().SaveAsClick();
    QCOMPARE(requests_.size(), std::size_t{1});
    QCOMPARE(requests_[0].mode, controls::FileDialogRequest::Mode::Save);
    QVERIFY(!requests_[0].suffix_from_filter);
    QVERIFY(!requests_[0].confirm_overwrite);
    QCOMPARE(requests_[0].filters, QStringList{QStringLiteral("SRecord Files (*.s)")});
    const std::filesystem::path written = folder_ / "control.s";
    QVERIFY(std::filesystem::is_regular_file(written));
    // Another frame is shown, then the file comes back through the tool bar's reader.
    Bytes other(100, 0x11);
    View().ReplaceData(other.data(), 100, 0);
    chosen_ = written;
    F().tbtnOpenClick();
    QCOMPARE(Shown(), saved);
    QCOMPARE(requests_.back().mode, controls::FileDialogRequest::Mode::Open);
    QVERIFY(boxes_->shown().empty());
  }

  void frameToolBarFileOpensIntoTheControl() {
    TcpFrameWithPayload();
    const Bytes saved = Shown();
    chosen_ = folder_ / "toolbar";
    F().tbtnSaveClick();
    const std::filesystem::path written = folder_ / "toolbar.s";
    QCOMPARE(QString::fromStdString(F().SRecordFileName()),
             QString::fromStdString(written.string()));
    E().CustomClick();
    chosen_ = written;
    QCOMPARE(E().OpenClick(), int{pkteditor::SlotTcp});
    QCOMPARE(F().Slot, pkteditor::SlotTcp);
    QCOMPARE(Shown(), saved);
    QCOMPARE(QString::fromStdString(E().GetHexData()).size(), 300);
    QVERIFY(boxes_->shown().empty());
  }
};

QTEST_MAIN(CustomEditorOpsQTest)
#include "custom_editor_ops_qtest.moc"
