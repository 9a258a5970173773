#pragma once
// The one temporary folder of the tests, and whole-file reads and writes.

#include <filesystem>
#include <string>
#include <string_view>

namespace testsupport {

// A fresh folder for one test, removed with everything in it afterwards (also what a test made
// unreadable).
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string str() const { return path_.string(); }
  // The path of `name` in the folder.
  std::string file(std::string_view name) const { return (path_ / name).string(); }
  // Writes `bytes` to `relative` under the folder, making its folders.
  std::filesystem::path write(std::string_view relative, std::string_view bytes) const;

 private:
  std::filesystem::path path_;
};

// The file's bytes; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& file);
// Replaces the file's bytes (its folder must exist).
void WriteFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace testsupport
