#pragma once
// Joining capture files held as bytes, the work of the merge without the file system: the
// first file taken gives the output its header, each file's frame records follow in turn, their
// times counted from the first file's date in its time unit.

#include "capfile/enc_format.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace encio {

class EncJoin {
 public:
  // Appends the frame records of one file; false when the file is not one to take, which ends
  // the join (the files taken before it stay).
  bool append(std::span<const uint8_t> file);
  // Once, after the last append: the joined file with its end record; nullopt when no file
  // was taken.
  std::optional<std::vector<uint8_t>> finish();

 private:
  std::optional<EncHeader> header_;
  std::vector<uint8_t> out_;
};

}  // namespace encio
