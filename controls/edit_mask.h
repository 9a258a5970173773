#pragma once
// Edit masks as the setting frames write them ("mask;save literals;blank", with 0 a required
// digit, a an optional letter or digit, > upper case) in Qt's input mask notation. The cell
// texts keep the literals (the blanks between hex pairs), whatever the second field says.

#include <QString>

#include <string_view>

namespace controls {

QString QtInputMask(std::string_view mask);
// Whether the mask's second field asks for the literals in the text: such a text keeps every
// place of the mask, an unfilled one as a blank.
bool MaskKeepsLiterals(std::string_view mask);

}  // namespace controls
