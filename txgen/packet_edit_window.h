#pragma once
// TfrmMatrix_PktEdit: the modal window in which one transmit-matrix row's frame is edited in the
// packet editor control, with its menu, tool bar, OK and Cancel. The program creates the one
// window at start-up; the matrix hands a row's frame over through PktEditPatternIn and takes
// the edited frame from PktEditPatternOut when Accepted says OK closed the window.

#include "txgen/matrix_pattern_edit.h"
#include "txgen/packet_edit_menu.h"

#include <QDialog>
#include <QPointer>

#include <cstdint>
#include <string>

class QAction;
class QMenu;
class QMenuBar;
class QPushButton;
class QToolBar;
class QToolButton;

namespace pkteditor {
class TVMCustomEditor;
}

namespace txgen {

class TfrmMatrix_PktEdit : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmMatrix_PktEdit(QWidget* parent = nullptr);
  ~TfrmMatrix_PktEdit() override;

  // Runs FormShow, then the modal loop; returns when the window closes.
  int ShowModal();
  // The form's width; the buttons follow it.
  void SetFormWidth(int width);

  QMenuBar* MainMenu1;
  QMenu* File1;
  QAction* Open1;
  QAction* N4;
  QAction* Save1;
  QAction* Saveas1;
  QAction* N5;
  QAction* Exit1;
  QMenu* Option1;
  QAction* setlength1;
  QAction* Setpattern1;
  QMenu* Setpattern2;
  QAction* N001;
  QAction* N551;
  QAction* AA1;
  QAction* N55AA1;
  QAction* N5A5A1;
  QAction* N2;
  QAction* Increase1;
  QAction* Decrease1;
  QAction* Random1;
  QMenu* Protocol1;
  QMenu* Tags1;
  QAction* VLAN1;
  QAction* MPLS1;
  QAction* N3;
  QAction* IP1;
  QAction* TCP1;
  QAction* UDP1;
  QAction* ARP1;
  QAction* IPX1;
  QAction* ICMP1;
  QAction* IGMP1;
  QAction* Custom1;
  QAction* N1;
  QAction* Reset1;
  QMenu* Tools1;
  QAction* ShowMPLSTag1;
  pkteditor::TVMCustomEditor* VMCustomEditor1;
  QToolBar* ToolBar1;
  QAction* ToolButton1;
  QToolButton* tlbtnOpen;
  QToolButton* tlbtnSaveAs;
  QAction* ToolButton4;
  QToolButton* tlbtnCopy;
  QToolButton* tlbtnPaste;
  QPushButton* btnOK;
  QPushButton* btnCancel;
  // 1 when OK closed the window at its last showing.
  uint8_t Accepted = 0;

  void FormCreate();
  void FormShow();
  void Open1Click();
  void Save1Click();
  void Saveas1Click();
  void Exit1Click() { close(); }
  void setlength1Click();
  void FrameTypeClick(FrameTypeItem item);
  void VLAN1Click();
  void MPLS1Click();
  void ShowMPLSTag1Click();
  void Reset1Click();
  void tlbtnCopyClick();
  void tlbtnPasteClick();
  void btnOKClick();
  void btnCancelClick();
  // "Cancel" stands 88 pixels left of "OK", both kept at the right edge.
  void FormResize();

  const PacketEditMenu& MenuState() const { return menu_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void CreateMenu();
  void CreateToolBar();
  QAction* FrameTypeAction(FrameTypeItem item) const;
  // Shows the menu's states on the items, the Paste button and the width.
  void ShowMenuState();

  QWidget* client_;
  PacketEditMenu menu_;
};

// The one packet editor window and the frames crossing to and from it.
extern QPointer<TfrmMatrix_PktEdit> frmMatrix_PktEdit;
extern std::string PktEditPatternIn;
extern std::string PktEditPatternOut;

// The Pattern cell's button of a matrix row: edits the row's frame (`cell`, left as the cell's
// new text) in the packet editor window and writes the outcome into the row. Does nothing
// before the window exists.
void EditRowPattern(MatrixPatternRow& row, std::string& cell);

}  // namespace txgen
