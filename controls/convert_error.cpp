#include "controls/convert_error.h"

#include "platform/message_box.h"
#include "platform/ui_text.h"

#include <limits>

namespace controls {

std::optional<int32_t> parse_decimal_int(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  if (i == text.size()) return std::nullopt;
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(value);
}

EConvertError::EConvertError(const char* pattern, std::initializer_list<std::string_view> texts)
    : std::runtime_error(platform::fill_text(pattern, texts)),
      pattern_(pattern),
      texts_(texts.begin(), texts.end()) {}

std::string EConvertError::shown() const {
  if (!pattern_) return what();
  const auto text = [this](std::size_t i) {
    return i < texts_.size() ? std::string_view(texts_[i]) : std::string_view();
  };
  return platform::fill_text(KorvexText::tr(pattern_), {text(0), text(1), text(2), text(3)});
}

int32_t decimal_int_or_throw(std::string_view text) {
  if (const auto value = parse_decimal_int(text)) return *value;
  throw EConvertError(KORVEX_TEXT_NOOP("KorvexText", "'%1' is not a valid integer value"), {text});
}

void report_convert_error(const EConvertError& error) {
  platform::message_box(error.shown(), KorvexText::tr("Error"), platform::Buttons::Ok,
                        platform::Icon::Error);
}

}  // namespace controls
