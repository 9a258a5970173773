/*
 * Keeps the chart refresh rate in a small settings text of one key line and an end line. Loading
 * finds the raw value and leaves its conversion to RefreshRateFromText; saving writes the same
 * shape, so a saved file can be read back.
 */
#include "counters/meter_refresh_file.h"

#include "core/settings/settings_file.h"
#include "platform/file_open.h"
#include "counters/meter_dashboard_model.h"
#include "counters/tool_window.h"

#include <string>

namespace counters {

namespace {
constexpr char kEndLine[] = "##end##";
constexpr char kRateKey[] = "RefreshRate";
}  // namespace

std::filesystem::path MeterRefreshFile(const std::filesystem::path& workspace) {
  return workspace / "Config" / "System" / "MeterRefresh.cfg";
}

int32_t RefreshRateFromSettings(std::string_view text) {
  std::string rate;
  for (std::string_view line : settings::split_lines(text)) {
    if (line == kEndLine) break;
    // A repeated key overrides the earlier one; without the key the text stays empty.
    if (settings::setting_key(line) == kRateKey) rate = settings::setting_value(line);
  }
  return RefreshRateFromText(rate);
}

int32_t LoadRefreshRate(const std::filesystem::path& file, int32_t current) {
  std::error_code error;
  // A file that exists but yields no text does not keep `current`: it is read as empty settings.
  if (!std::filesystem::exists(file, error)) return current;
  const std::optional<std::string> text = ReadFileText(file);
  return RefreshRateFromSettings(text ? *text : std::string());
}

void SaveRefreshRate(const std::filesystem::path& file, int32_t rate) {
  settings::SettingsText text;
  text.setting(kRateKey, std::to_string(rate)).line(kEndLine);
  platform::write_whole_file(file.string(), text.bytes());
}

}  // namespace counters
