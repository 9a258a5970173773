#pragma once
// Pieces the capture setup frame widget's building and showing share.

#include "portsetup/capture_setup_controls.h"

#include <QString>

#include <string>

namespace portsetup::frame_widget {

// The frame's texts are 8-bit.
inline QString Q(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string S(const QString& text) { return text.toLatin1().toStdString(); }
// Captions and headers come from the catalogue, in UTF-8.
inline QString Caption(const std::string& text) { return QString::fromStdString(text); }

// Pattern grid columns.
enum PatternColumn { ColSelect = 1, ColLength, ColOffset, ColTrigger, ColMask };

// The text cell of a pattern row's column, or nullptr (the row names, the check box).
inline std::string* PatternCell(PatternRow& row, int col) {
  switch (col) {
    case ColLength: return &row.Length;
    case ColOffset: return &row.Offset;
    case ColTrigger: return &row.Trigger;
    case ColMask: return &row.Mask;
    default: return nullptr;
  }
}

}  // namespace portsetup::frame_widget
