/*
 * Creates a uniquely named folder on construction and deletes its tree on destruction, with
 * helpers that move whole files as raw bytes.
 */
#include "tests/support/temp_folder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace testsupport {

TempFolder::TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "korvex-test-XXXXXX").string();
  // mkdtemp replaces the six X's in place, so pattern holds the real folder name afterwards.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // Removal needs the owner's rights on the folder back first; passing ec keeps both calls from
  // throwing out of the destructor.
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(path_, ec);
}

fs::path TempFolder::write(std::string_view relative, std::string_view bytes) const {
  // An absolute `relative` would replace path_ here; "a/b.txt" gets folder a made first.
  const fs::path file = path_ / relative;
  fs::create_directories(file.parent_path());
  WriteFile(file, bytes);
  return file;
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteFile(const fs::path& file, std::string_view bytes) {
  // The temporary stream closes at the end of this statement, so the bytes are flushed before
  // returning.
  std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

}  // namespace testsupport
