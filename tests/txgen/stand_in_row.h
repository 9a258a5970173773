#pragma once
// A matrix row for the packet editor hand-over, its cells as plain members.
#include "txgen/matrix_pattern_edit.h"

#include <string>

namespace txgentest {

struct StandInRow : txgen::MatrixPatternRow {
  std::string length = "64", pattern, offset = "14";
  bool checksum_error = true, modified = false;
  char letter = 'A';
  std::string LengthText() const override { return length; }
  void SetLengthText(const std::string& text) override { length = text; }
  void SetPatternText(const std::string& text) override { pattern = text; }
  void ClearIpChecksumError() override { checksum_error = false; }
  void SetIpHeaderOffsetText(const std::string& text) override { offset = text; }
  void MarkPortModified() override { modified = true; }
  char PortLetter() const override { return letter; }
};

}  // namespace txgentest
