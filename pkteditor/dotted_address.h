#pragma once
// Completion of a dotted IPv4 text as the field grid does it when a cell is left: empty parts
// between dots become "0", missing parts ".0", and the four numbers are taken modulo 256.
#include "pkteditor/editor_model.h"

#include <array>
#include <cstdint>

namespace pkteditor {

struct CompletedAddress {
  Text text;  // the four numbers in decimal joined by "."
  std::array<uint8_t, 4> octets;
};

// "10" -> 10.0.0.0, ".5" -> 0.5.0.0, "1..2.3" -> 1.2.3.0, "300.1.1.1" -> 44.1.1.1. A part that
// is no decimal number after completion (one after a trailing ".") throws EConvertError.
CompletedAddress CompleteDottedAddress(Text text);

// Appends "0" up to the width; true when the text was shorter.
bool PadToWidth(Text& text, int width);

}  // namespace pkteditor
