#pragma once
// The files of one capture chunk. Each writer replaces its file whole (a spare renamed into
// place); on failure it returns false and puts the text for the user into *error.

#include "core/capture_store.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class FileReplacement;
}

// Text shown when a chunk name is refused or a capture file cannot be created.
inline constexpr const char* ChunkPathErrorText = "File name or path error!";

// A chunk's files as one set: the .dts, the .typ when asked for and the .enc are each written
// whole into a spare beside its place before any of them is put there, so a chunk has all its
// files or none, and a failure leaves the older files of those names as they were.
class ChunkFileSet {
 public:
  // Writes the spares of the first count slots of chunk under base (<folder>/<prefix>_<n>).
  ChunkFileSet(const std::string& base, const CaptureChunk& chunk, uint32_t count, bool withTyp);
  ~ChunkFileSet();
  ChunkFileSet(const ChunkFileSet&) = delete;
  ChunkFileSet& operator=(const ChunkFileSet&) = delete;

  // Empty while every spare is whole; else the text for the user.
  const std::string& failure() const { return failure_; }
  // Puts the files in their places; false (failure() set) when the set could not be finished.
  bool Commit();

 private:
  std::string base_;
  std::vector<std::unique_ptr<platform::FileReplacement>> files_;  // the .enc first
  std::string failure_;
};

// The first count lines, each ended by CR LF (.dts and .typ files).
bool WriteChunkLines(const std::string& fileName, const SlotLine* lines, uint32_t count,
                     std::string* error);

// count stored frames from frames[0] as a capture file (.enc); the times count from the local
// midnight of frames[0].StartTime. The file's name must end in ".enc", its first ".enc".
bool WriteCaptureChunkEnc(const CapFrameSlot_T* frames, uint32_t count, const std::string& fileName,
                          std::string* error);

// The path of chunk n's files without their extension: <folder>/<prefix>_<n>.
std::string ChunkFileBase(const std::string& folder, const std::string& prefix, uint32_t chunk);
// A chunk prefix is a plain file name: no "/" and no "..".
bool IsPlainChunkPrefix(const std::string& prefix);

// The .dts line of a device frame: ticks of 0.4 us as microseconds, shortest form ("0", "1.2").
void FormatDeviceDelta(uint32_t ticks, SlotLine& line);
// A whole number of microseconds (adapter frames; negative when the clock stepped back), or a
// status word.
void FormatWhole(int64_t value, SlotLine& line);
