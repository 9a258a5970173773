#pragma once
// MeterRefresh.cfg of the workspace's Config/System folder: the dashboard's chart refresh rate.

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace counters {

std::filesystem::path MeterRefreshFile(const std::filesystem::path& workspace);
// The rate the file's text gives: its "RefreshRate" key before "##end##"; 1 when the key is
// missing, no number or outside 1..10.
int32_t RefreshRateFromSettings(std::string_view text);
// The file's rate; `current` when the file is missing.
int32_t LoadRefreshRate(const std::filesystem::path& file, int32_t current);
// Silent when the file cannot be written.
void SaveRefreshRate(const std::filesystem::path& file, int32_t rate);

}  // namespace counters
