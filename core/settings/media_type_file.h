#pragma once
// A port's media type file (MediaP<n>.cfg): the media code and ability bits of its media type
// record; the port byte is not stored.

#include "core/settings/settings_file.h"
#include "device/KorvexAPI.h"

#include <filesystem>
#include <string>

namespace settings {

// Fills the media code and abilities from the file; keys the file lacks leave their bytes.
// A missing file shows "File <path> doesn't exist!"; a value that is no number hands back the
// conversion error's box for the caller to show.
SettingsLoad LoadMediaTypeConfig(const std::filesystem::path& file, Ravik_SetMediaType_T* record);
bool SaveMediaTypeConfig(const std::filesystem::path& file, Ravik_SetMediaType_T record);

std::string media_type_config_text(const Ravik_SetMediaType_T& record);

}  // namespace settings
