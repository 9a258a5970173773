#pragma once
#include "platform/conversion_error.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace controls {

// A text that should have been a number or an address: the controls' name for the one
// conversion error. Thrown by the conversions of the controls; handlers catch it before it
// reaches the Qt event loop and show it.
using EConvertError = ::ConversionError;

// Decimal integer as the users type it: optional leading blanks, an optional sign, digits.
std::optional<int32_t> parse_decimal_int(std::string_view text);

// parse_decimal_int, or EConvertError with the class library's wording.
int32_t decimal_int_or_throw(std::string_view text);

// The same for 64-bit integers.
std::optional<int64_t> parse_decimal_int64(std::string_view text);
int64_t decimal_int64_or_throw(std::string_view text);

// Shows a conversion error the way the application reports any unhandled error.
void report_convert_error(const EConvertError& error);

}  // namespace controls
