/*
 * Works on whole workspace folders on disk. SaveWorkspaceAs derives a name from the chosen file,
 * runs its checks before the first write, so a refusal has touched nothing, then goes through
 * copy_workspace and replace_folder and records the new name. CopyDefaultWorkspaceFiles overwrites
 * single files in place. Messages travel back in SavedWorkspace for the caller to show. The
 * scratch folders have names fixed by the target, so two saves to one target must not run at once.
 */
#include "core/settings/workspace_folders.h"

#include "core/settings/program_paths.h"
#include "core/settings/settings_file.h"
#include "platform/file_open.h"
#include "core/settings/workspace_index.h"
#include "platform/message_box.h"
#include "platform/ui_text.h"

#include <algorithm>

namespace settings {

namespace fs = std::filesystem;

namespace {

// `why` is the whole sentence with %1, %2 for the names.
SavedWorkspace refused(const char* why, std::initializer_list<std::string_view> names = {}) {
  // The pattern is translated before the names go in, so the lookup sees "%1" and not a user's
  // text.
  return {SavedWorkspace::Outcome::Refused,
          {},
          {},
          platform::BoxMessage{platform::fill_text(KorvexText::tr(why), names),
                               KorvexText::tr("Note"), platform::Icon::Information}};
}

bool is_default_name(std::string_view name) {
  // Both lengths count, so "DEFAULT" matches but "default2" does not. Only A to Z are folded,
  // whatever the locale.
  constexpr std::string_view kDefault = "default";
  return std::equal(name.begin(), name.end(), kDefault.begin(), kDefault.end(),
                    [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; });
}

SavedWorkspace failed(std::string_view name, const std::error_code& ec) {
  return {SavedWorkspace::Outcome::Failed,
          {},
          {},
          platform::BoxMessage{
              platform::fill_text(KorvexText::tr("WorkSpace %1 could not be saved: %2"),
                                  {name, ec.message()}),
              KorvexText::tr("Error"), platform::Icon::Error}};
}

// Links are resolved as far as the path exists, so a target not yet created can be compared too.
// When that fails, the absolute path is tidied by its text alone.
fs::path canonical_form(const fs::path& p) {
  std::error_code ec;
  const fs::path c = fs::weakly_canonical(fs::absolute(p, ec), ec);
  return ec ? fs::absolute(p, ec).lexically_normal() : c;
}

// True when `inner` is `outer` or lies somewhere inside it (both canonical).
bool within(const fs::path& inner, const fs::path& outer) {
  // Whole components are compared, so "/ws/ab" is not within "/ws/a". An `outer` written "/ws/a/"
  // ends in an empty component, which the second test accepts as its end.
  const auto [o, i] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
  return o == outer.end() || (std::next(o) == outer.end() && o->empty());
}

bool overlaps(const fs::path& a, const fs::path& b) { return within(a, b) || within(b, a); }

// Config and Record of the current workspace into `staging`; a part the workspace lacks is left
// out.
std::error_code copy_workspace(const fs::path& current_dir, const fs::path& staging) {
  std::error_code ec;
  fs::create_directory(staging, ec);
  for (const char* part : {"Config", "Record"}) {
    if (ec) break;
    const fs::path from = join_under(current_dir, part);
    // The status is that of the entry itself, so a link named Config counts as lacking. A missing
    // part may set `ec`, which is cleared to keep it from ending the loop as a failure.
    if (!fs::is_directory(fs::symlink_status(from, ec))) {
      ec.clear();
      continue;
    }
    // Links inside a part are copied as links, not followed.
    fs::copy(from, staging / part, fs::copy_options::recursive | fs::copy_options::copy_symlinks,
             ec);
  }
  return ec;
}

// Puts `staging` in the place of `target`. An older folder there is moved aside first and put
// back when the move fails, so one of the two is always in place.
std::error_code replace_folder(const fs::path& staging, const fs::path& target,
                               const fs::path& aside) {
  std::error_code ec;
  const bool had_target = fs::exists(fs::symlink_status(target, ec));
  if (had_target) {
    fs::rename(target, aside, ec);
    if (ec) return ec;
  }
  fs::rename(staging, target, ec);
  std::error_code ignored;
  if (ec) {
    // `ec` keeps the reason of the failed move; the outcome of putting the old folder back goes to
    // `ignored`.
    if (had_target) fs::rename(aside, target, ignored);
    return ec;
  }
  // The new folder is already in place, so a leftover here does not fail the save.
  if (had_target) fs::remove_all(aside, ignored);
  return {};
}

}  // namespace

SavedWorkspace SaveWorkspaceAs(const fs::path& app_dir, std::string_view current_name,
                               const fs::path& current_dir, const fs::path& chosen_file) {
  const std::string file_name = chosen_file.filename().string();
  // The first match ends the name: "lab.cfg.cfg" gives "lab".
  const size_t extension = file_name.find(".cfg");
  if (extension == std::string::npos)
    return refused(KORVEX_TEXT_NOOP(
        "KorvexText", "WorkSpace file name must contain \".cfg\" (in small letters)!"));
  const std::string name = file_name.substr(0, extension);
  // Stands before the default check, so choosing "default" while it is current gives Unchanged,
  // not a refusal.
  if (name == current_name) return {};
  if (is_default_name(name))
    return refused(KORVEX_TEXT_NOOP("KorvexText", "default WorkSpace can't be replaced!"));
  if (name.empty()) return refused(KORVEX_TEXT_NOOP("KorvexText", "WorkSpace name is empty!"));
  if (!is_plain_workspace_name(name))
    return refused(KORVEX_TEXT_NOOP("KorvexText", "\"%1\" is not a WorkSpace name: no folder, "
                                                  "\"..\" or control characters!"),
                   {name});

  const fs::path root = workspace_root(app_dir);
  // Both sides are brought to one form, so a path through a link or ".." to the same folder
  // passes.
  if (canonical_form(fs::absolute(chosen_file).parent_path()) != canonical_form(root))
    return refused(KORVEX_TEXT_NOOP("KorvexText", "WorkSpace can only be saved in %1!"),
                   {root.string()});
  const fs::path target = join_under(root, name);
  std::error_code ec;
  // A link is not followed and so counts as no folder: the save refuses it.
  const fs::file_status target_status = fs::symlink_status(target, ec);
  if (fs::exists(target_status) && !fs::is_directory(target_status))
    return refused(
        KORVEX_TEXT_NOOP("KorvexText", "\"%1\" in %2 is no WorkSpace folder and is kept!"),
        {target.filename().string(), root.string()});
  const fs::path target_form = canonical_form(target);
  const fs::path current_form = canonical_form(current_dir);
  if (target_form == current_form)
    return refused(KORVEX_TEXT_NOOP("KorvexText", "\"%1\" is the current WorkSpace!"), {name});
  // With the current workspace in "WorkSpace/lab/inner", saving as "lab" would move the source
  // away with the old folder.
  if (overlaps(target_form, current_form))
    return refused(
        KORVEX_TEXT_NOOP("KorvexText", "\"%1\" would hold or lie inside the current WorkSpace!"),
        {name});

  // No plain workspace name holds "..", so these two never meet a workspace.
  const std::string folder_name = target.filename().string();
  // Both lie in the target's own parent, so each step of the replacement is a rename within one
  // folder.
  const fs::path staging = root / ("..saving-" + folder_name);
  const fs::path aside = root / ("..replaced-" + folder_name);
  // Leftovers of an earlier save would otherwise mix into the copy or block the move aside.
  fs::remove_all(staging, ec);
  fs::remove_all(aside, ec);
  ec = copy_workspace(current_dir, staging);
  if (!ec) ec = replace_folder(staging, target, aside);
  if (ec) {
    std::error_code ignored;
    fs::remove_all(staging, ignored);
    return failed(name, ec);
  }

  if (!fs::exists(fs::symlink_status(chosen_file, ec)))
    platform::write_whole_file(chosen_file.string(), workspace_file_text());
  // The folder's spelling is stored, not the typed one: "Lab.cfg" over an existing folder "lab"
  // records "lab".
  SaveWorkspaceIndex(app_dir, folder_name);
  return {SavedWorkspace::Outcome::Saved, folder_name, target, std::nullopt};
}

bool CopyDefaultWorkspaceFiles(const fs::path& app_dir, const fs::path& workspace_dir) {
  const fs::path factory = factory_config_dir(app_dir);
  const fs::path config = join_under(workspace_dir, "Config");
  bool all_copied = true;
  for (const std::string_view file : kFactoryFiles) {
    const fs::path from = join_under(factory, file);
    const fs::path to = join_under(config, file);
    std::error_code ec;
    // When the workspace is the factory set itself, source and target are one file; it is skipped
    // and counts as copied.
    if (fs::equivalent(from, to, ec)) continue;
    // The copy stands first in the "&&", so an earlier failure does not skip the files after it.
    all_copied = copy_file_replacing(from, to) && all_copied;
  }
  return all_copied;
}

}  // namespace settings
