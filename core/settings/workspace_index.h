#pragma once
// The workspace pointer file (WorkSpace/workspace.ws), which names the workspace to use at start,
// and the workspace file that Save WorkSpace As leaves beside a new workspace folder.

#include "platform/message_box.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace settings {

inline constexpr std::string_view kStartWorkspaceName = "user";

// A name that stands for one folder directly in WorkSpace: not empty, no "/", "\", ".." or
// control characters, not "." and not the factory set's "default" in any letter case.
bool is_plain_workspace_name(std::string_view name);

// The name of the last "LastUser" line before "--END--"; "user" when there is none or it is no
// plain name. A missing pointer file is created naming "user".
// A damaged pointer file's box is handed back for the caller to show.
struct WorkspaceIndex {
  std::string name;
  std::optional<platform::BoxMessage> box;
};
WorkspaceIndex LoadWorkspaceIndex(const std::filesystem::path& app_dir);
bool SaveWorkspaceIndex(const std::filesystem::path& app_dir, std::string_view name);

std::string workspace_index_text(std::string_view name);
// The workspace file's three lines.
std::string workspace_file_text();

// AppDir/WorkSpace/<name>, in the spelling of an existing folder when one matches.
std::filesystem::path workspace_dir(const std::filesystem::path& app_dir, std::string_view name);
// AppDir/WorkSpace/<name>.cfg, the file the main window's caption names.
std::filesystem::path workspace_file(const std::filesystem::path& app_dir, std::string_view name);

}  // namespace settings
