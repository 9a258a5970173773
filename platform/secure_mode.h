#pragma once
// A program granted file capabilities (or set-id) runs in the kernel's secure mode: whoever
// started it may not be trusted with what it can do, so what the environment names (plugins,
// adapters, setting files) is not taken from the environment then.
#include "platform/export.h"

#include <string>

namespace platform {

// True when the kernel started this process in secure mode (AT_SECURE).
KORVEX_EXPORT bool secure_mode();

// The folder of the running program's file, resolved (no trailing slash); empty when unknown.
KORVEX_EXPORT std::string program_file_dir();

// Why a file that holds trusted settings (access codes, the adapter) may not be trusted: empty
// when it is a regular file owned by root and writable by no one else, in folders (up to "/")
// that only root may change. fd is the file at path, opened with O_NOFOLLOW.
KORVEX_EXPORT std::string untrusted_file_reason(int fd, const std::string& path);

}  // namespace platform
