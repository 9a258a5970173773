#pragma once
// The matrix side of editing one row's frame in the packet editor window: the row and the
// window are reached through two small interfaces, so the matrix binds its Pattern cell to it
// and tests drive it with stand-ins.

#include <functional>
#include <string>

namespace txgen {

// One matrix row as the hand-over sees it.
class MatrixPatternRow {
 public:
  virtual ~MatrixPatternRow() = default;
  virtual std::string LengthText() const = 0;  // "Packet Length (byte)"
  virtual void SetLengthText(const std::string& text) = 0;
  virtual void SetPatternText(const std::string& text) = 0;  // "Pattern (byte)"
  virtual void ClearIpChecksumError() = 0;                   // the "IP Checksum Error" box
  virtual void SetIpHeaderOffsetText(const std::string& text) = 0;
  virtual void MarkPortModified() = 0;
  // The 19th character of the matrix window's caption.
  virtual char PortLetter() const = 0;
};

// The packet editor window as the matrix uses it.
class PacketEditorHandOver {
 public:
  virtual ~PacketEditorHandOver() = default;
  virtual void SetCaption(const std::string& caption) = 0;
  virtual void SetLength2(int length) = 0;
  // Shows the window modally with the row's frame; true when OK gave `pattern_out`.
  virtual bool ShowModal(const std::string& pattern_in, std::string& pattern_out) = 0;
  // False and 0 for a Custom frame, else true and the IPv4 header's offset.
  virtual bool GetIPHeaderOffset(int& offset) = 0;
};

// The Pattern cell's button: `cell` is the cell's text, left as the new text. A length that
// is no number shows the error box and leaves everything. `debug_line` (empty while the log is
// off) takes the line for the log window.
void AdvStringGrid1EllipsClick(MatrixPatternRow& row, PacketEditorHandOver& editor,
                               std::string& cell,
                               const std::function<void(const std::string&)>& debug_line);

}  // namespace txgen
