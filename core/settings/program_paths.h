#pragma once
// Paths of the program folder. Every path is built from the folder the program started in; the
// current directory is never changed. Folder and file names given with "\" take "/".

#include <filesystem>
#include <string_view>

namespace settings {

// `relative` (either separator) joined under `base`. A component that does not exist with the
// given spelling takes the spelling of an entry that matches it ignoring case, so "Config\monitor"
// finds "Config/Monitor"; one that matches nothing keeps its own spelling. Empty, "." and ".."
// components are dropped: the result never leaves `base`.
std::filesystem::path join_under(const std::filesystem::path& base, std::string_view relative);

enum class FilterFile { Initial, Working };  // InitP<n>.flt, DefaultP<n>.flt

// Port 1 is port A, 2 port B.
std::filesystem::path capture_filter_file(const std::filesystem::path& workspace_dir, int port,
                                          FilterFile which);
std::filesystem::path media_type_file(const std::filesystem::path& workspace_dir, int port);
std::filesystem::path capture_option_file(const std::filesystem::path& workspace_dir);
// The default folder of a port's capture chunk files and of the station tallies.
std::filesystem::path record_filter_dir(const std::filesystem::path& workspace_dir);

std::filesystem::path workspace_root(const std::filesystem::path& app_dir);
std::filesystem::path workspace_index_file(const std::filesystem::path& app_dir);
std::filesystem::path factory_config_dir(const std::filesystem::path& app_dir);
std::filesystem::path language_file(const std::filesystem::path& app_dir);

}  // namespace settings
