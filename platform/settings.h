#pragma once
#include "platform/export.h"

#include <optional>
#include <string>

namespace platform {

// A user setting that stands in for a Windows registry value. A setting NAME is read from the
// environment variable KORVEX_NAME (for example KORVEX_ADAPTER); empty counts as unset.
KORVEX_EXPORT std::optional<std::string> setting(const std::string& name);

}  // namespace platform
