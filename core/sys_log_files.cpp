/*
 * Builds the log's bytes and file name and writes them, reporting failure as a ready-made error
 * box. SaveHourlyLog first makes sure of the folder, then goes through the same WriteLogFile as a
 * save to a chosen file. An outcome without a box means the file was written.
 */
#include "core/sys_log_files.h"

#include "core/local_time.h"
#include "core/settings/program_paths.h"
#include "platform/file_open.h"
#include "platform/message_box.h"
#include "platform/ui_text.h"

#include <cerrno>
#include <cstring>

namespace fs = std::filesystem;

namespace {

LogFileOutcome Failed(const std::string& text) {
  return {platform::BoxMessage{text, KorvexText::tr("Error"), platform::Icon::Error}};
}

// Log/Sys, made when missing; false when it is not a folder afterwards.
bool MakeSysLogFolder(const fs::path& sys) {
  std::error_code ec;
  // Checked first because create_directory returns false for a folder that already exists. It
  // makes one level only, so a missing parent fails here.
  if (fs::is_directory(sys, ec)) return true;
  return fs::create_directory(sys, ec) && !ec;
}

}  // namespace

std::string LogFileText(std::string_view memo_text) {
  std::string bytes;
  bytes.reserve(memo_text.size() + memo_text.size() / 16 + 2);
  for (const char c : memo_text) {
    // "a\nb" becomes "a\r\nb\r\n"; an empty memo gives a lone CR LF.
    if (c == '\n') bytes.push_back('\r');
    bytes.push_back(c);
  }
  bytes.append("\r\n");
  return bytes;
}

std::string HourlyLogFileName(std::time_t moment) {
  std::string name;
  for (const char c : LocalDateTimeText(moment)) {
    // Neither "/" nor ":" may stay: a "/" would split the name into folders when it is joined to
    // the path.
    if (c == '/') continue;
    name.push_back(c == ':' ? '_' : c);
  }
  return name + ".log";
}

LogFileOutcome WriteLogFile(const fs::path& file, std::string_view memo_text) {
  // Replaced through a file beside it: a link or pipe at the path is refused, never followed.
  if (platform::write_whole_file(file.string(), LogFileText(memo_text))) return {};
  return Failed(platform::fill_text(KorvexText::tr("Cannot create file \"%1\". %2"),
                                    {file.string(), std::strerror(errno)}));
}

LogFileOutcome SaveHourlyLog(const fs::path& app_dir, std::string_view memo_text,
                             std::time_t moment) {
  const fs::path sys = settings::join_under(app_dir, "Log\\Sys");
  if (!MakeSysLogFolder(sys)) return Failed(kNoSysLogFolder);
  return WriteLogFile(sys / HourlyLogFileName(moment), memo_text);
}
