/*
 * Leaves the reading to the platform layer, with links followed, and turns its status into either
 * no value for success or a text for the user.
 */
#include "controls/bounded_file.h"

#include "platform/file_open.h"
#include "platform/ui_text.h"

#include <cstring>

namespace controls {

std::optional<std::string> ReadBoundedFile(const std::filesystem::path& file, size_t limit,
                                           std::string& bytes) {
  const platform::BoundedRead read =
      platform::read_bounded_file(file.string(), limit, platform::Links::Follow, bytes);
  switch (read.status) {
    case platform::BoundedRead::Status::Read: return std::nullopt;
    case platform::BoundedRead::Status::TooLarge:
      return platform::fill_text(KorvexText::tr("the file is larger than %1 bytes"),
                                 {std::to_string(limit)});
    case platform::BoundedRead::Status::NotOpened:
    case platform::BoundedRead::Status::ReadFailed: break;
  }
  // Both statuses that reach this point carry an error number, so the reason is the system's own
  // wording.
  return std::string(std::strerror(read.error));
}

}  // namespace controls
