#pragma once
// The question a window asks before it replaces a file the user chose.

#include <filesystem>

namespace controls {

// True when nothing stands at `file` or the user answers OK to "File <file> already exists\nOk
// to overwrite ?". A link counts as standing there even when it leads nowhere: the rename that
// writes the file replaces the link itself.
bool ConfirmOverwrite(const std::filesystem::path& file);

}  // namespace controls
