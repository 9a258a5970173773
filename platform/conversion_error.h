#pragma once
// The one error for a text that should have been a number or an address, whoever converts it:
// the utility library's HexToInt, the settings readers and the controls. The libraries that
// throw it and the program that catches it all link this one, so one catch takes them all.

#include "platform/export.h"

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// what() is the English sentence; shown() the sentence in the program's language when it was
// made from a pattern, with each text cut and escaped so a box stays readable.
class KORVEX_EXPORT ConversionError : public std::runtime_error {
 public:
  // A finished message without a pattern: shown() is what() itself.
  explicit ConversionError(const std::string& message);
  // `pattern` (a marked text) holds the whole sentence with %1 to %4 for the texts.
  ConversionError(const char* pattern, std::initializer_list<std::string_view> texts);
  ~ConversionError() override;

  std::string shown() const;

  // The user saw this error in a box already (the same value, checked a moment before): the
  // controls' report shows no second box.
  bool already_reported = false;

 private:
  const char* pattern_ = nullptr;
  std::vector<std::string> texts_;
};

namespace platform {

// The error for a text that is no integer: "'<text>' is not a valid integer value".
KORVEX_EXPORT ConversionError not_an_integer(std::string_view text);

// The same sentence in the program's language with `value` put in as it is given, for a
// report that is not thrown.
KORVEX_EXPORT std::string not_an_integer_text(std::string_view value);

}  // namespace platform
