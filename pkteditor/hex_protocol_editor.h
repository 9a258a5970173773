#pragma once
// TfrmHexProtocolEditor: the packet editor's frame, a field grid beside a hex view with the
// MPLS box over it. The frame is the editor model (the packet editor control writes its members
// directly) and binds its controls to the headless handlers of editor_core.h.
#include "controls/file_chooser.h"
#include "pkteditor/editor_core.h"

#include <QWidget>

#include <filesystem>
#include <memory>
#include <optional>

class QCheckBox;
class QPoint;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QToolBar;
class QToolButton;

namespace controls {
class THexMemo;
class TVMGrid;
}  // namespace controls

namespace pkteditor {

class TfrmHexProtocolEditor : public QWidget, public EditorModel {
  Q_OBJECT

 public:
  static constexpr int kWidth = 799;
  static constexpr int kHeight = 609;

  explicit TfrmHexProtocolEditor(QWidget* parent = nullptr);
  ~TfrmHexProtocolEditor() override;

  // The handlers (see editor_core.h).
  void cbMPLSChange() { core_->cbMPLSChange(); }
  void StringGrid1SelectCell(int col, int row) { core_->StringGrid1SelectCell(col, row); }
  void btnAddMClick() { core_->btnAddMClick(); }
  void btnRemoveMClick() { core_->btnRemoveMClick(); }
  void ckbMPLSClick() { core_->ckbMPLSClick(); }
  void StringGrid1Exit() { core_->StringGrid1Exit(); }
  void StringGrid1KeyPress(char& key) { core_->StringGrid1KeyPress(key); }
  void StringGrid1SetEditText(int col, int row) { core_->StringGrid1SetEditText(col, row); }
  void HexMemo1Change() { core_->HexMemo1Change(); }

  // The tool bar (hidden; the owner and tests call these) and the small handlers.
  void tbtnOpenClick();
  void tbtnSaveClick();
  void tbtnCopyClick();
  void tbtnPasteClick();
  // OpenDialog1 or SaveDialog1 through ChooseFile: the chosen file, none when cancelled.
  std::optional<std::filesystem::path> RunSrecordDialog(controls::FileDialogRequest::Mode mode);
  // Re-applies row 1 as it stands: the current frame assembled and shown from the model.
  void Button1Click() { StringGrid1SetEditText(1, 1); }
  void btnCloseClick();
  // cbRIP holds one item per route entry; the first is chosen again.
  void ResetRouteEntries();
  void StringGrid1Enter();
  void HexMemo1Enter();
  // Drags over the grid and the hex view (frame_drag.cpp): every dragged object is accepted,
  // and a control of this frame that is dropped (the MPLS box drags itself) lands with its top
  // left corner at the drop point, `at` being in the coordinates of the control dropped on.
  void StringGrid1DragOver(QObject* source, const QPoint& at, bool& accept);
  void StringGrid1DragDrop(QObject* source, const QPoint& at);
  void HexMemo1DragOver(QObject* source, const QPoint& at, bool& accept);
  void HexMemo1DragDrop(QObject* source, const QPoint& at);
  // The grid and controls as the handlers see them, for the packet editor control's operations.
  FieldGrid& GridFace();
  EditorControls& ControlsFace();

  // Components. The tool bar and its buttons stay hidden.
  QToolBar* ToolBar2;
  QToolButton* tbtnOpen;
  QToolButton* tbtnSave;
  QToolButton* tbtnCopy;
  QToolButton* tbtnPaste;
  QToolButton* ToolButton1;
  QPushButton* Button1;
  controls::THexMemo* HexMemo1;
  controls::TVMGrid* StringGrid1;
  QComboBox* cbRIP;
  QPushButton* btnAdd;
  QPushButton* btnRemove;
  QGroupBox* gbMPLS;
  QComboBox* cbMPLS;
  QPushButton* btnAddM;
  QPushButton* btnRemoveM;
  QCheckBox* ckbMPLS;
  QLineEdit* edtTotadd;
  QPushButton* btnClose;
  QStatusBar* StatusBar1;
  QLabel* StatusPanel0;
  QLabel* StatusPanel1;
  controls::FileDialogRequest OpenDialog1;
  controls::FileDialogRequest SaveDialog1;
  controls::FileChooser ChooseFile = controls::ChooseFileWithDialog;

 private:
  class GridView;
  class ControlsView;

  void CreateMplsBox();
  void CreateToolBar();
  void BindHandlers();
  void BindDragHandlers();
  void DropControl(const QWidget& target, QObject* source, const QPoint& at);
  bool eventFilter(QObject* watched, QEvent* event) override;

  std::unique_ptr<GridView> grid_view_;
  std::unique_ptr<ControlsView> controls_view_;
  std::unique_ptr<HexProtocolEditorCore> core_;
};

}  // namespace pkteditor
