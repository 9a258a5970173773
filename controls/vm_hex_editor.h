#pragma once
#include <QWidget>

#include <string>

namespace controls {

class TfamHEXEditor;

// The hex pattern editor component: one pattern editor frame of its own, and the pattern to
// and from the "XX " hex text.
class TVMHexEditor : public QWidget {
  Q_OBJECT

 public:
  explicit TVMHexEditor(QWidget* parent = nullptr);

  std::string GetHexData() const;
  // Asks for a text file and writes the hex text into it: 1 written, 0 not.
  int SaveHexDataToText(QWidget* owner);
  int SaveHexDataToTextFile(const std::string& name) const;
  // The "XX " text into the pattern and the view, cut at the pattern's limit; always 1.
  int SyncHexData(const std::string& text);

  TfamHEXEditor* Frame() const { return frame_; }

 private:
  TfamHEXEditor* frame_;
};

}  // namespace controls
