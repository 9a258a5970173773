#pragma once
// Reading a file the user named, whole and bounded: a pipe, a device or a folder is refused at
// once and a file larger than the bound is not read on.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace controls {

// The bytes of a regular file, at most `limit`; the reason (for a box) when it could not be read.
std::optional<std::string> ReadBoundedFile(const std::filesystem::path& file, size_t limit,
                                           std::string& bytes);

}  // namespace controls
