/*
 * Runs the bounded file reader over one folder holding a file, a link, a folder, a pipe and a
 * missing name, and compares status, error number and bytes for each. A refusal to open carries an
 * errno value, while a file over the limit is a status of its own with error 0.
 */
#include "platform/file_open.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <string>

namespace fs = std::filesystem;
using platform::BoundedRead;
using platform::Links;

// Every kind of thing at a path, with the one limit: what the reader gives and how it fails.
TEST(BoundedRead, ReadsRegularFilesUpToTheLimitAndRefusesTheRestAtOnce) {
  testsupport::TempFolder dir;
  const std::string full(70000, 'x');  // more than one read's chunk
  dir.write("full", full);
  // One byte over the limit, which is the size of "full": 70000 bytes are read and 70001 refused.
  dir.write("over", full + "y");
  dir.write("empty", "");
  fs::create_symlink(dir.path() / "full", dir.path() / "link");
  fs::create_directory(dir.path() / "folder");
  ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
  const struct {
    const char* name;
    Links links;
    BoundedRead::Status status;
    int error;
    std::string bytes;
  } cases[] = {
      {"full", Links::Refuse, BoundedRead::Status::Read, 0, full},
      {"empty", Links::Refuse, BoundedRead::Status::Read, 0, ""},
      {"over", Links::Follow, BoundedRead::Status::TooLarge, 0, ""},
      {"link", Links::Follow, BoundedRead::Status::Read, 0, full},
      {"link", Links::Refuse, BoundedRead::Status::NotOpened, ELOOP, ""},
      {"folder", Links::Follow, BoundedRead::Status::NotOpened, EISDIR, ""},
      {"pipe", Links::Follow, BoundedRead::Status::NotOpened, EINVAL, ""},  // not waited on
      {"none", Links::Follow, BoundedRead::Status::NotOpened, ENOENT, ""},
  };
  for (const auto& c : cases) {
    // Filled beforehand, so a case expecting no bytes shows that the reader emptied the string.
    std::string bytes = "left from before";
    const BoundedRead read =
        platform::read_bounded_file(dir.file(c.name), full.size(), c.links, bytes);
    EXPECT_EQ(read.status, c.status) << c.name;
    EXPECT_EQ(read.error, c.error) << c.name;
    EXPECT_EQ(bytes, c.bytes) << c.name;
  }
}
