#pragma once
// Public interface of the capture file library: Sniffer (DOS) capture files (.enc), read into
// and written from arrays of EncFrame_T. Everything runs on the caller's GUI thread.

#include "platform/export.h"

#include <cstdint>
#include <string>

// The most records one read fills; callers pass an array of at least this many.
inline constexpr int32_t EncMaxFrames = 10000;

// One frame as it crosses the library boundary.
struct EncFrame_T {
  uint8_t time_bytes[6];  // the frame record's time stamp as read
  int32_t second;         // local time of day
  int32_t minute;
  int32_t hour;
  int32_t day;           // day of month, 1..31
  int32_t month;         // 1..12
  int32_t year;          // full year
  int32_t weekday;       // not set by the reader, not used by the writer
  int32_t yearday;       // not set by the reader, not used by the writer
  int32_t daylight;      // -1: the C library decides
  int32_t microseconds;  // within the second
  // The frame as hex text, "XX " a byte, upper case, NUL-terminated. The reader allocates it
  // with malloc for every frame it counts; the caller releases it with free.
  char* text;
  int16_t length;  // byte count; read it as unsigned
};

// Reads the frames of file into frames[0..*count-1] (at most EncMaxFrames).
// 1: read, *count set (0 or more). 0 with *count untouched: the file is missing, unreadable,
// not in this format, or has no frame record to reach. 0 with *count set: the file turned out
// damaged part-way; the frames before the damage are delivered (and must be freed).
KORVEX_EXPORT int32_t LoadFromSnifferEnc(EncFrame_T* frames, int32_t* count, std::string file);

// Writes the first count frames (at most EncMaxFrames; texts are FrameHexText or null) as a
// capture file: at once to file when direct is set, otherwise through the export dialog, which
// browses from folder. A name that does not end in its first ".enc" is refused with a warning.
KORVEX_EXPORT void ExportToSnifferENC(const EncFrame_T* frames, int32_t count, bool direct,
                                      std::string file, std::string folder);

// Joins the .enc files of folder whose names start with prefix (in name order) into output.
// 1 when at least one input was joined and output written; 0 when none was (no output made).
KORVEX_EXPORT int32_t MergeEncFile(std::string folder, std::string prefix, std::string output);
