/*
 * Loads, parses, builds and replaces key-value settings files. A load reads the whole file into
 * memory, splits it into lines and passes each key and value to the caller's store function until
 * the end line. A save goes the other way: SettingsText gathers the bytes, and write_whole_file
 * puts them in a temporary file and renames it over the target. Problems found while loading are
 * shown in a message box, while the write and copy functions only return false.
 */
#include "app/settings/settings_file.h"

#include "app/settings/number_text.h"
#include "platform/message_box.h"
#include "platform/ui_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

namespace settings {

namespace fs = std::filesystem;

namespace {

// Settings files are a few kilobytes; anything far larger is not one of them.
constexpr uintmax_t kMaxSettingsFileBytes = 16u << 20;

// Keeps a missing file apart from an unreadable one: exists with no text means the read failed and
// error says why. An empty file has a text of length zero.
struct FileText {
  bool exists = false;
  std::optional<std::string> text;  // empty when the file could not be read
  std::string error;
};

FileText read_whole_file(const fs::path& file) {
  FileText result;
  std::error_code ec;
  result.exists = fs::exists(file, ec);
  if (!result.exists) return result;
  // Opened without waiting and read only when it is a regular file: a pipe or a device at the
  // path would keep the reader waiting for an end that never comes.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0) {
    result.error = std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return result;
  }
  if (!S_ISREG(st.st_mode)) {
    result.error = S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : "Not a regular file";
    ::close(fd);
    return result;
  }
  // From here the stream owns the descriptor and fclose closes both; until then each early return
  // has to close fd itself.
  std::FILE* f = ::fdopen(fd, "rb");
  if (!f) {
    result.error = std::strerror(errno);
    ::close(fd);
    return result;
  }
  std::string text;
  char buf[8192];
  size_t n = 0;
  bool too_large = false;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
    text.append(buf, n);
    // The limit is tested as the text grows, so memory use stays bounded even if the file grows
    // during the read.
    if (text.size() > kMaxSettingsFileBytes) {
      too_large = true;
      break;
    }
  }
  // fread returns 0 both at the end and on an error; only ferror tells them apart.
  const bool failed = std::ferror(f) != 0;
  // Saved before fclose, which may change errno.
  const int read_errno = errno;
  std::fclose(f);
  if (too_large) {
    result.error = "File too large";
  } else if (failed) {
    result.error = std::strerror(read_errno);
  } else {
    result.text = std::move(text);
  }
  return result;
}

// A name beside `file` that no other writer of this process is using at the same moment.
fs::path temporary_sibling(const fs::path& file) {
  static unsigned counter = 0;
  fs::path name = file;
  name += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
  return name;
}

bool write_new_file(const fs::path& file, std::string_view bytes) {
  // The "x" makes fopen fail if the name already exists, so another file is not overwritten.
  std::FILE* f = std::fopen(file.c_str(), "wbx");
  if (!f) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose writes out what is still buffered, so a full disk may show only here; the result counts
  // as much as that of fwrite.
  const bool closed = std::fclose(f) == 0;
  return written && closed;
}

}  // namespace

std::string_view setting_key(std::string_view line) {
  const size_t eq = line.find('=');
  return eq == std::string_view::npos ? std::string_view() : line.substr(0, eq);
}

std::string_view setting_value(std::string_view line) {
  const size_t eq = line.find('=');
  return eq == std::string_view::npos ? line : line.substr(eq + 1);
}

// The lines are views into `text`, which must outlive them. Empty lines are kept, but a break at
// the very end adds no empty line after it.
std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  // The next CR and the next LF, each looked for again only once passed.
  size_t cr = text.find('\r');
  size_t lf = text.find('\n');
  while (start < text.size()) {
    // npos is never below start, so a kind of break that no longer occurs is not searched for
    // again, and the work stays linear in the text length.
    if (cr < start) cr = text.find('\r', start);
    if (lf < start) lf = text.find('\n', start);
    // npos is the largest value, so min picks whichever break exists and gives npos only when
    // neither does.
    const size_t brk = std::min(cr, lf);
    if (brk == std::string_view::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, brk - start));
    start = brk + 1;
    // CR LF counts as one break. In "a\r\nb" the CR is at 1 and start becomes 2; the LF there
    // moves it to 3, so "b" follows "a" with no empty line between.
    if (text[brk] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  return lines;
}

LoadResult apply_settings(std::string_view text, std::string_view end_line,
                          const SettingStore& store) {
  try {
    for (const std::string_view line : split_lines(text)) {
      // The end line must match exactly; a blank after it would make it an ordinary line, and
      // reading would go on.
      if (line == end_line) break;
      // A line without "=" arrives with an empty key and the whole line as its value, so a store
      // function has to ignore the empty key or handle it.
      store(setting_key(line), setting_value(line));
    }
  } catch (const ::ConversionError& e) {
    platform::message_box(e.what(), KorvexText::tr("Error"), platform::Buttons::Ok,
                          platform::Icon::Error);
    return LoadResult::BadValue;
  }
  return LoadResult::Loaded;
}

LoadResult load_settings(const fs::path& file, std::string_view end_line,
                         const SettingStore& store) {
  const FileText content = read_whole_file(file);
  // Returns without a box; a caller that needs the file can show one with warn_missing_file.
  if (!content.exists) return LoadResult::Missing;
  if (!content.text) {
    platform::message_box(platform::fill_text(KorvexText::tr("Cannot open file \"%1\". %2"),
                                              {file.string(), content.error}),
                          KorvexText::tr("Error"), platform::Buttons::Ok, platform::Icon::Error);
    return LoadResult::Unreadable;
  }
  return apply_settings(*content.text, end_line, store);
}

void warn_missing_file(const fs::path& file) {
  platform::message_box(
      platform::fill_text(KorvexText::tr("File %1 doesn't exist!"), {file.string()}),
      KorvexText::tr("warning"), platform::Buttons::Ok, platform::Icon::Warning);
}

SettingsText& SettingsText::line(std::string_view text) {
  bytes_.append(text);
  bytes_.append("\r\n");
  return *this;
}

SettingsText& SettingsText::setting(std::string_view key, std::string_view value) {
  // One growth for the whole line: the files hold hundreds of them.
  const size_t at = bytes_.size();
  // The 1 is for "=" and the 2 for CR LF: "LangID" with "0" takes 6 + 1 + 1 + 2 = 10 bytes. The
  // writes below must fill exactly this room.
  bytes_.resize(at + key.size() + 1 + value.size() + 2);
  char* out = bytes_.data() + at;
  out += key.copy(out, key.size());
  *out++ = '=';
  out += value.copy(out, value.size());
  *out++ = '\r';
  *out = '\n';
  return *this;
}

SettingsText& SettingsText::unterminated(std::string_view text) {
  bytes_.append(text);
  return *this;
}

bool write_whole_file(const fs::path& file, std::string_view bytes) {
  const fs::path temp = temporary_sibling(file);
  std::error_code ec;
  if (write_new_file(temp, bytes)) {
    // The temporary file lies in the same folder, so the rename stays on one file system and
    // replaces the old file in a single step; readers see either the old or the new content.
    fs::rename(temp, file, ec);
    if (!ec) return true;
  }
  // Reached when the write or the rename failed; a partly written temporary file must not stay
  // behind.
  fs::remove(temp, ec);
  return false;
}

bool copy_file_replacing(const fs::path& from, const fs::path& to) {
  const FileText content = read_whole_file(from);
  // The source is in memory before the target is touched, and the size limit for settings files
  // applies to copies too.
  return content.text && write_whole_file(to, *content.text);
}

}  // namespace settings
