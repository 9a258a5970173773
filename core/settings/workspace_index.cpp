/*
 * Keeps the start workspace's name in a key-value file and turns names into paths.
 * LoadWorkspaceIndex checks what it read with is_plain_workspace_name; SaveWorkspaceIndex and the
 * path functions do not, so their callers must pass a checked name.
 */
#include "core/settings/workspace_index.h"

#include "core/settings/program_paths.h"
#include "core/settings/settings_file.h"
#include "platform/file_open.h"

#include <algorithm>

namespace settings {

namespace fs = std::filesystem;

bool is_plain_workspace_name(std::string_view name) {
  if (name.empty() || name == "." || name.find("..") != std::string_view::npos) return false;
  // Without the cast, bytes from 0x80 up would be negative where char is signed and pass for
  // control characters.
  const bool odd_char = std::any_of(name.begin(), name.end(), [](char c) {
    return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
  });
  if (odd_char) return false;
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; });
  return lower != "default";
}

std::string workspace_index_text(std::string_view name) {
  SettingsText text;
  // For "lab" this gives "LastUser=lab", "--END--" and an empty line, each with CR LF.
  text.setting("LastUser", name).line("--END--").line("");
  return text.bytes();
}

std::string workspace_file_text() {
  SettingsText text;
  text.line("# [Config]").setting("RavikDemoVersion", "false").line("--END--");
  return text.bytes();
}

bool SaveWorkspaceIndex(const fs::path& app_dir, std::string_view name) {
  return platform::write_whole_file(workspace_index_file(app_dir).string(),
                                    workspace_index_text(name));
}

WorkspaceIndex LoadWorkspaceIndex(const fs::path& app_dir) {
  const fs::path file = workspace_index_file(app_dir);
  std::string name(kStartWorkspaceName);
  SettingsLoad load =
      load_settings(file, "--END--", [&name](std::string_view key, std::string_view value) {
        if (key == "LastUser") name.assign(value);
      });
  // A damaged or unreadable file is not rewritten.
  if (load.result == LoadResult::Missing) SaveWorkspaceIndex(app_dir, kStartWorkspaceName);
  // Also catches "LastUser=" with nothing after it.
  if (!is_plain_workspace_name(name)) name.assign(kStartWorkspaceName);
  return {std::move(name), std::move(load.box)};
}

fs::path workspace_dir(const fs::path& app_dir, std::string_view name) {
  return join_under(workspace_root(app_dir), name);
}

fs::path workspace_file(const fs::path& app_dir, std::string_view name) {
  // ".cfg" is appended, not swapped in, so "v1.2" gives "v1.2.cfg"; unlike workspace_dir, the
  // name's spelling stays as given.
  return workspace_root(app_dir) / (std::string(name) + ".cfg");
}

}  // namespace settings
