#pragma once
// The log window's files: the hourly file under the program folder's Log/Sys and the file the
// user saves the log to. Both hold the memo's lines, each ended by CR LF, and one CR LF more.

#include "platform/message_box.h"

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The file bytes for the memo's text (lines separated by LF).
std::string LogFileText(std::string_view memo_text);

// The hourly file's name for a moment: its date and time text with every "/" removed and every
// ":" made "_", then ".log" ("2011/01/18 12:34:56" gives "20110118 12_34_56.log").
std::string HourlyLogFileName(std::time_t moment);

// The box shown when Log/Sys is missing and cannot be made.
inline constexpr char kNoSysLogFolder[] = "Cannot create .\\Log\\Sys directory.";

// What a save did: written, or the error box the log window shows.
struct LogFileOutcome {
  std::optional<platform::BoxMessage> failure;
  bool written() const { return !failure; }
};

// Writes the memo to `file`, replacing it.
LogFileOutcome WriteLogFile(const std::filesystem::path& file, std::string_view memo_text);

// The hourly save of the memo at `moment`: makes Log/Sys when it is missing (Log itself must
// exist) and writes the file there.
LogFileOutcome SaveHourlyLog(const std::filesystem::path& app_dir, std::string_view memo_text,
                             std::time_t moment);
