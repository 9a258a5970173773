/*
 * Splits "name=value" lines at the first "=", so the value may contain more of them; without one,
 * ParseToken returns the whole line.
 */
#include "util/VelmoraDLL.h"

#include <string_view>

uint8_t CheckToken(std::string line, std::string key) {
  const size_t eq = line.find('=');
  const std::string_view name =
      eq == std::string::npos ? std::string_view() : std::string_view(line).substr(0, eq);
  return name == key;
}

std::string* ParseToken(std::string* result, std::string line) {
  const size_t eq = line.find('=');
  *result = eq == std::string::npos ? std::move(line) : line.substr(eq + 1);
  return result;
}
