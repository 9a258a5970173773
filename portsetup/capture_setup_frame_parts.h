#pragma once
// Pieces the capture setup frame widget's building and showing share.

#include "portsetup/capture_setup_controls.h"

#include <string>

namespace portsetup::frame_widget {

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
