/*
 * Settles the name under which a workbook is saved and starts the program that shows it, reporting
 * a failed start in a message box.
 */
#include "counters/counter_export.h"

#include "platform/message_box.h"
#include "platform/process.h"
#include "platform/settings.h"

namespace counters {

std::filesystem::path ExportFileName(const std::filesystem::path& chosen) {
  if (chosen.filename().string().find(".xlsx") != std::string::npos) return chosen;
  std::filesystem::path named = chosen;
  named += ".xlsx";
  return named;
}

bool OpenWorkbook(const std::filesystem::path& workbook) {
  const std::string program = platform::setting("SPREADSHEET").value_or("xdg-open");
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(workbook, ec);
  std::string why;
  // A path that cannot be made absolute ends in the same box as a failed start, but without a
  // reason, because why is then still empty.
  if (!ec && platform::start_program(program, {absolute.string()}, &why)) return true;
  platform::message_box("Can not start " + program + " to open " + workbook.string() +
                            (why.empty() ? std::string() : ": " + why),
                        "Error", platform::Buttons::Ok, platform::Icon::Error);
  return false;
}

}  // namespace counters
