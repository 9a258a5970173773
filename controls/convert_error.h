#pragma once
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace controls {

// A text that should have been a number or an address. Thrown by the conversions of the
// controls; handlers catch it before it reaches the Qt event loop and show it.
// what() is the English text; the box shows it in the program's language when it was made
// from a pattern.
class EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  // `pattern` (a marked text) holds the whole sentence with %1 to %4 for the texts.
  EConvertError(const char* pattern, std::initializer_list<std::string_view> texts);

  std::string shown() const;

  // The user saw this error in a box already (the same value, checked a moment before):
  // report_convert_error shows no second box.
  bool already_reported = false;

 private:
  const char* pattern_ = nullptr;
  std::vector<std::string> texts_;
};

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
