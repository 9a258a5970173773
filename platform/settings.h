#pragma once
#include "platform/export.h"

#include <optional>
#include <string>

namespace platform {

// A user setting that stands in for a Windows registry value. A setting NAME is read from the
// environment variable KORVEX_NAME (for example KORVEX_ADAPTER); empty counts as unset. In
// secure mode (a program granted capabilities) the settings that choose what it may touch,
// ADAPTER and FPGA_ACCESS_FILE, come only from the administrator's file: its lines
// KORVEX_NAME=value, the last one counting, read only while root alone can change the file.
KORVEX_EXPORT std::optional<std::string> setting(const std::string& name);

// The administrator's settings file: etc/korvex/settings.cfg above the running program's folder.
KORVEX_EXPORT std::string administrator_settings_file();

}  // namespace platform
