#pragma once
// The files of one capture chunk. Each writer replaces its file whole (a spare renamed into
// place); on failure it returns false and puts the text for the user into *error.

#include "app/core/capture_store.h"

#include <string>

// Text shown when a chunk name is refused or a capture file cannot be created.
inline constexpr const char* ChunkPathErrorText = "File name or path error!";

// The first count lines, each ended by CR LF (.dts and .typ files).
bool WriteChunkLines(const std::string& fileName, const SlotLine* lines, uint32_t count,
                     std::string* error);

// count stored frames from frames[0] as a capture file (.enc); the times count from the local
// midnight of frames[0].StartTime. The file's name must end in ".enc", its first ".enc".
bool WriteCaptureChunkEnc(const CapFrameSlot_T* frames, uint32_t count,
                          const std::string& fileName, std::string* error);

// A chunk prefix is a plain file name: no "/" and no "..".
bool IsPlainChunkPrefix(const std::string& prefix);

// The .dts line of a device frame: ticks of 0.4 us as microseconds, shortest form ("0", "1.2").
void FormatDeviceDelta(uint32_t ticks, SlotLine& line);
// A whole number of microseconds (adapter frames; negative when the clock stepped back), or a
// status word.
void FormatWhole(int64_t value, SlotLine& line);
