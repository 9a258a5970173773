#pragma once
// The export's frame table and the writer that turns it into a capture file. The table is
// library-wide: the export fills it, the writer and the export dialog's Save read it.

#include "capfile/encio.h"

#include <cstdint>
#include <string>
#include <vector>

namespace encio {

class FrameTable {
 public:
  // Takes the first count frames (at most EncMaxFrames); frames without bytes are left out.
  void fill(const EncFrame_T* frames, int32_t count);
  // The whole capture file.
  std::vector<uint8_t> build_file() const;

 private:
  std::vector<EncFrame_T> frames_;  // calendar fields only; texts are not kept
  std::vector<size_t> ends_;        // end of each frame's bytes in bytes_
  std::vector<uint8_t> bytes_;
};

FrameTable& frame_table();

// A name is accepted when its first ".enc" ends it.
bool enc_name_accepted(const std::string& name);

// Writes the frame table to name. A refused name or a file that cannot be written shows
// "File name or path error!" and gives false.
bool WriteEncFile(const std::string& name);

}  // namespace encio
