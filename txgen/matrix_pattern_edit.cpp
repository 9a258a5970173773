/*
 * Hands one matrix row's frame to the modal packet editor and writes the edited frame back. The
 * length is parsed before the editor is touched, and a cancelled edit returns before the first
 * write, so in both cases the row and its cell stay as they were.
 */
#include "txgen/matrix_pattern_edit.h"

#include "controls/convert_error.h"
#include "platform/ui_text.h"

#include <cstdio>

namespace txgen {

void AdvStringGrid1EllipsClick(MatrixPatternRow& row, PacketEditorHandOver& editor,
                               std::string& cell,
                               const std::function<void(const std::string&)>& debug_line) {
  int length = 0;
  try {
    length = controls::decimal_int_or_throw(row.LengthText());
  } catch (const controls::EConvertError& error) {
    controls::report_convert_error(error);
    return;
  }
  editor.SetCaption(row.PortLetter() == 'A' ? KorvexText::tr("Frame Edit_Port A")
                                            : KorvexText::tr("Frame Edit_Port B"));
  editor.SetLength2(length);
  std::string pattern_out;
  if (!editor.ShowModal(cell, pattern_out)) return;
  row.MarkPortModified();
  cell = pattern_out;
  // Three characters count as one byte: a 180-character pattern gives length 60, and a remainder
  // is dropped.
  row.SetLengthText(std::to_string(pattern_out.size() / 3));
  row.SetPatternText(pattern_out);
  int offset = 0;
  const bool has_ip = editor.GetIPHeaderOffset(offset);
  if (debug_line) {
    char text[128];
    std::snprintf(
        text, sizeof text,
        "After modifying frame content. IP checksum error flag: %d, IP header offset: %d\n",
        has_ip ? 1 : 0, offset);
    debug_line(text);
  }
  if (has_ip) {
    row.SetIpHeaderOffsetText(std::to_string(offset));
  } else {
    // Without an IP header, the error box and offset left by the row's earlier frame no longer
    // apply.
    row.ClearIpChecksumError();
    row.SetIpHeaderOffsetText("0");
  }
}

}  // namespace txgen
