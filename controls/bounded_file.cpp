#include "controls/bounded_file.h"

#include "platform/file_open.h"
#include "platform/ui_text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace controls {

std::optional<std::string> ReadBoundedFile(const std::filesystem::path& file, size_t limit,
                                           std::string& bytes) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(platform::open_file_to_read(file.string()),
                                                           &std::fclose);
  if (!in) return std::string(std::strerror(errno));
  bytes.clear();
  char buffer[65536];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, in.get())) > 0) {
    if (bytes.size() + got > limit) {
      return platform::fill_text(KorvexText::tr("the file is larger than %1 bytes"), {std::to_string(limit)});
    }
    bytes.append(buffer, got);
  }
  if (std::ferror(in.get())) return std::string(std::strerror(errno));
  return std::nullopt;
}

}  // namespace controls
