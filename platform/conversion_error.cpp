#include "platform/conversion_error.h"

#include "platform/damage_report.h"
#include "platform/ui_text.h"

namespace {

const char* const kNotAnInteger =
    KORVEX_TEXT_NOOP("KorvexText", "'%1' is not a valid integer value");

}  // namespace

ConversionError::ConversionError(const std::string& message) : std::runtime_error(message) {}

ConversionError::ConversionError(const char* pattern, std::initializer_list<std::string_view> texts)
    : std::runtime_error(platform::fill_text(pattern, texts)),
      pattern_(pattern),
      texts_(texts.begin(), texts.end()) {}

// Defined here so the type's identity lives in one library and every caller can catch it.
ConversionError::~ConversionError() = default;

// The texts come from files and paste as often as from typing: a box shows each short and
// readable, whatever its size or bytes.
std::string ConversionError::shown() const {
  if (!pattern_) return what();
  const auto text = [this](std::size_t i) {
    return i < texts_.size() ? platform::readable_text(texts_[i]) : std::string();
  };
  return platform::fill_text(KorvexText::tr(pattern_), {text(0), text(1), text(2), text(3)});
}

namespace platform {

ConversionError not_an_integer(std::string_view text) {
  return ConversionError(kNotAnInteger, {text});
}

std::string not_an_integer_text(std::string_view value) {
  return fill_text(KorvexText::tr(kNotAnInteger), {value});
}

}  // namespace platform
