/*
 * Wraps one pattern editor frame as a widget and converts its bytes to hex text and back. The
 * frame holds the only copy of the pattern: loading writes into its buffer and then has it show
 * the new length, reading converts as many bytes as it reports. Saving picks a name, asks before
 * replacing a file and writes that same text.
 */
#include "controls/vm_hex_editor.h"

#include "controls/hex_editor_frame.h"
#include "controls/hex_pattern.h"
#include "platform/file_open.h"
#include "platform/message_box.h"
#include "platform/ui_text.h"

#include <QFileDialog>

#include <algorithm>
#include <filesystem>

namespace controls {

TVMHexEditor::TVMHexEditor(QWidget* parent) : QWidget(parent), frame_(new TfamHEXEditor(this)) {
  frame_->move(0, 0);
  resize(frame_->size());
}

std::string TVMHexEditor::GetHexData() const {
  return PatternToHexText(frame_->PatternData(), static_cast<std::size_t>(frame_->PatternLength()));
}

int TVMHexEditor::SaveHexDataToText(QWidget* owner) {
  // The dialog's own overwrite question is switched off because SaveHexDataToTextFile asks it.
  const QString name = QFileDialog::getSaveFileName(
      owner, QString(), QString(), QString(KorvexText::tr("Text File")) + "(*.txt)", nullptr,
      QFileDialog::DontConfirmOverwrite);
  if (name.isEmpty()) return 0;
  return SaveHexDataToTextFile(name.toStdString());
}

int TVMHexEditor::SaveHexDataToTextFile(const std::string& name) const {
  std::error_code error;
  // The error code form does not throw; a failed check counts as no file, so the write is tried
  // without a question.
  if (std::filesystem::exists(name, error) &&
      platform::message_box(KorvexText::tr("File Already Exists,Overwrite It?"),
                            KorvexText::tr("Warning"), platform::Buttons::YesNo,
                            platform::Icon::Warning) == platform::Answer::No)
    return 0;
  return platform::write_whole_file(name, GetHexData()) ? 1 : 0;
}

int TVMHexEditor::SyncHexData(const std::string& text) {
  const HexTextPattern pattern = PatternFromHexText(text);
  // The bytes must be in the frame's buffer before ShowPattern is told how many of them count.
  std::copy(pattern.bytes.begin(), pattern.bytes.end(), frame_->PatternData());
  frame_->ShowPattern(static_cast<int>(pattern.bytes.size()));
  return 1;
}

}  // namespace controls
