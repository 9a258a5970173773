#pragma once
// A program granted file capabilities (or set-id) runs in the kernel's secure mode: whoever
// started it may not be trusted with what it can do, so what the environment names (plugins,
// adapters, setting files) is not taken from the environment then.
#include "platform/export.h"

#include <cstddef>
#include <optional>
#include <string>

namespace platform {

// True when the kernel started this process in secure mode (AT_SECURE).
KORVEX_EXPORT bool secure_mode();

// The folder of the running program's file, resolved (no trailing slash); empty when unknown.
KORVEX_EXPORT std::string program_file_dir();

// The text of a file that holds trusted settings (access codes, the adapter), when it is a
// regular file, not a link, owned by root and writable by no one else, in folders (up to "/")
// that only root may change, and at most max_bytes long. Otherwise none, with *refused set to
// why, for the user (left empty when the file is missing or unreadable).
KORVEX_EXPORT std::optional<std::string> read_root_only_file(const std::string& path,
                                                             size_t max_bytes,
                                                             std::string* refused = nullptr);

}  // namespace platform
