#include "platform/settings.h"

#include <cctype>
#include <cstdlib>

namespace platform {

std::optional<std::string> setting(const std::string& name) {
  std::string var = "KORVEX_";
  for (unsigned char c : name) var += static_cast<char>(std::toupper(c));
  const char* value = std::getenv(var.c_str());
  if (!value || !*value) return std::nullopt;
  return std::string(value);
}

}  // namespace platform
