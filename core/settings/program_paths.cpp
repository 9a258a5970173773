/*
 * Builds the paths of the program's files from a base folder and a fixed relative name. Each path
 * function goes through join_under, which takes the name part by part and lets existing_spelling
 * find the entry on disk, so names match whatever their case.
 */
#include "core/settings/program_paths.h"

#include <string>

namespace settings {

namespace fs = std::filesystem;

namespace {

// Folds only A to Z; other bytes must match exactly.
bool equal_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The entry of `dir` that `name` stands for: itself when it exists, else the entry whose name
// matches ignoring case (the first in byte order when several do, so the choice is stable), else
// `name` as given (a file still to be created).
fs::path existing_spelling(const fs::path& dir, std::string_view name) {
  std::error_code ec;
  const fs::path exact = dir / name;
  // symlink_status does not follow links, so a link whose target is gone still counts as existing.
  if (fs::exists(fs::symlink_status(exact, ec))) return exact;
  fs::path found;
  // A folder that cannot be opened ends the loop at once, and the name is then used as given.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& entry = it->path();
    if (equal_ignoring_case(entry.filename().native(), name) && (found.empty() || entry < found))
      found = entry;
  }
  return found.empty() ? exact : found;
}

}  // namespace

// Either slash separates parts. Empty, "." and ".." parts are dropped, not resolved: "a/../b"
// gives a, then b below it.
fs::path join_under(const fs::path& base, std::string_view relative) {
  fs::path result = base;
  size_t start = 0;
  while (start <= relative.size()) {
    size_t end = relative.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = relative.size();
    const std::string_view part = relative.substr(start, end - start);
    // Each part is looked up in the folder found so far, so a corrected spelling carries on to the
    // parts after it.
    if (!part.empty() && part != "." && part != "..") result = existing_spelling(result, part);
    start = end + 1;
  }
  return result;
}

fs::path capture_filter_file(const fs::path& workspace_dir, int port, FilterFile which) {
  const char* stem = which == FilterFile::Initial ? "InitP" : "DefaultP";
  return join_under(workspace_dir,
                    "Config\\Filter\\" + std::string(stem) + std::to_string(port) + ".flt");
}

fs::path media_type_file(const fs::path& workspace_dir, int port) {
  return join_under(workspace_dir, "Config\\MediaType\\MediaP" + std::to_string(port) + ".cfg");
}

fs::path capture_option_file(const fs::path& workspace_dir) {
  return join_under(workspace_dir, "Config\\System\\CapOption.cfg");
}

fs::path record_filter_dir(const fs::path& workspace_dir) {
  return join_under(workspace_dir, "Record\\Filter");
}

fs::path workspace_root(const fs::path& app_dir) { return join_under(app_dir, "WorkSpace"); }

fs::path workspace_index_file(const fs::path& app_dir) {
  return join_under(app_dir, "WorkSpace\\workspace.ws");
}

fs::path factory_config_dir(const fs::path& app_dir) {
  return join_under(app_dir, "WorkSpace\\default\\Config");
}

fs::path language_file(const fs::path& app_dir) {
  return join_under(app_dir, "Language\\lang.cfg");
}

}  // namespace settings
