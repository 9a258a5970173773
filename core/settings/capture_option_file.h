#pragma once
// The capture option file (Config/System/CapOption.cfg): which outside analyzer the capture
// window hands its captures to (1 the older one, any other value the newer one).

#include "core/settings/settings_file.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace settings {

// Sets `capture_option` from the file. A missing file is silent and changes nothing; a value that
// is no decimal number hands back the conversion error's box for the caller to show.
SettingsLoad LoadCaptureOption(const std::filesystem::path& file, int32_t& capture_option);
bool SaveCaptureOption(const std::filesystem::path& file, int32_t capture_option);

std::string capture_option_text(int32_t capture_option);

}  // namespace settings
