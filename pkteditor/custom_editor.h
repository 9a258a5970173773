#pragma once
// TVMCustomEditor: the packet editor control, the one protocol header editor frame shown at
// 0,0 (799 x 609, clipped by the control) with the control's operations running on it. The
// frame reference is the control's own.
#include "pkteditor/custom_editor_core.h"
#include "pkteditor/hex_protocol_editor.h"

#include <QWidget>

#include <memory>

namespace pkteditor {

// Builds the frame before the operations bind to it.
class CustomEditorFrameHolder {
 protected:
  explicit CustomEditorFrameHolder(QWidget* owner);
  ~CustomEditorFrameHolder();

  TfrmHexProtocolEditor* editor_frame_;  // owned by the control as its child
  std::unique_ptr<EditorFace> widget_face_;
};

class TVMCustomEditor : public QWidget, private CustomEditorFrameHolder, public CustomEditorCore {
  Q_OBJECT

 public:
  explicit TVMCustomEditor(QWidget* parent = nullptr);
  ~TVMCustomEditor() override;

  TfrmHexProtocolEditor* EditorFrame() const { return editor_frame_; }

  // The selected bytes to the clipboard as raw bytes; with no selection an empty text.
  void Copy();
  // The clipboard's bytes over the frame from the selection start, up to its last byte; then
  // the view's change event. No header guard.
  void Paste();
};

// The colour a grid value cell shows for a row colour.
QColor RowColourValue(RowColour colour);

}  // namespace pkteditor
