/*
 * Looks a setting up by name in one of two sources. The name is upper-cased and prefixed, then
 * normally read from the environment; for a guarded name in secure mode the administrator's file
 * is parsed instead, with no fallback to the environment.
 */
#include "platform/settings.h"

#include "platform/secure_mode.h"

#include <array>
#include <cctype>
#include <cstdlib>
#include <string_view>

namespace platform {
namespace {

// Settings that decide what the capability process touches: in secure mode only the
// administrator gives them.
constexpr std::array<std::string_view, 2> kAdministratorSettings = {"ADAPTER", "FPGA_ACCESS_FILE"};

// A longer file is refused whole, not cut off, so the guarded settings then count as unset.
constexpr size_t kMaxAdministratorFileBytes = 16 * 1024;

std::string upper(const std::string& name) {
  std::string text;
  for (unsigned char c : name) text += static_cast<char>(std::toupper(c));
  return text;
}

// "KORVEX_NAME=value" from the administrator's file, when root alone can change it.
std::optional<std::string> administrator_setting(const std::string& var) {
  const std::optional<std::string> file =
      read_root_only_file(administrator_settings_file(), kMaxAdministratorFileBytes);
  if (!file) return std::nullopt;
  const std::string& text = *file;
  std::string value;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The '=' must follow the name directly: for KORVEX_ADAPTER, a line KORVEX_ADAPTER_X=1 is
    // passed over.
    if (line.size() > var.size() && line.substr(0, var.size()) == var && line[var.size()] == '=')
      value = line.substr(var.size() + 1);
    start = end + 1;
  }
  // A last line with nothing after '=' also wipes the value of an earlier one.
  if (value.empty()) return std::nullopt;
  return value;
}

}  // namespace

std::string administrator_settings_file() {
  const std::string programs = program_file_dir();
  const size_t slash = programs.rfind('/');
  // Programs in /opt/app/bin give the prefix /opt/app; an unknown folder gives an empty one, so
  // the path starts at /etc.
  const std::string prefix = slash == std::string::npos ? std::string() : programs.substr(0, slash);
  return prefix + "/etc/korvex/settings.cfg";
}

std::optional<std::string> setting(const std::string& name) {
  const std::string key = upper(name);
  const std::string var = "KORVEX_" + key;
  if (secure_mode()) {
    for (std::string_view guarded : kAdministratorSettings)
      if (key == guarded) return administrator_setting(var);
  }
  const char* value = std::getenv(var.c_str());
  if (!value || !*value) return std::nullopt;
  return std::string(value);
}

}  // namespace platform
