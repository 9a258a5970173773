#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace controls {

// A floating-point number as the users type it: optional blanks and sign, digits with an
// optional "." and fraction (at least one digit), an optional exponent, optional blanks.
// Nothing for any other text or a value out of the double range.
std::optional<double> StrToFloat(std::string_view text);

// The shortest text that gives value back (15 significant digits, exponent as "E-7").
std::string FloatToStr(double value);

// value in a number format of sections "positive;negative;zero": "0" a digit always shown,
// "#" a digit shown when significant, "." the decimal point, "," thousands grouping, text in
// quotes and other characters before or after the digits copied. Empty: FloatToStr.
std::string FormatFloat(std::string_view format, double value);

}  // namespace controls
