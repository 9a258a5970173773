#pragma once
// The line cutter of the text protocols (HTTP, FTP and POP3, SMTP, Telnet, RTSP). Each protocol
// makes CR, LF, NUL and backslash bytes visible in its own way and keeps or drops the bytes after
// the last line end; TextLineRules holds those differences, one row a protocol. Line texts are
// the escaped texts: the positions the decoders count are positions in them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "decode/core/frame_reader.h"

namespace decode {

inline constexpr size_t kMaxTextLines = 100;
// Characters a line keeps of its own; the rest of that line is dropped (its end still counts).
inline constexpr size_t kMaxLineChars = 1'499;

enum class CrRule : uint8_t {
  kDropped,      // left out of the text
  kEscapeOpen,   // "\r"; the line stays open
  kEscapeClose,  // "\r"; closes the line
};

enum class NulRule : uint8_t {
  kEndsText,  // the line's text ends before its first NUL; the rest of the line is not shown
  kEscape,    // "\000"; a backslash byte shows as one backslash
};

enum class TailRule : uint8_t {
  kDropped,      // bytes after the last line end form no line
  kKeptWithNul,  // pending characters and one NUL character form one more line
  kKept,         // pending characters form one more line
};

struct TextLineRules {
  CrRule cr;
  std::string_view lfText;  // what an LF byte appends before it closes the line
  NulRule nul;
  TailRule tail;
};

inline constexpr TextLineRules kHttpLines = {CrRule::kDropped, "\\r\\n", NulRule::kEndsText,
                                             TailRule::kDropped};
inline constexpr TextLineRules kFtpPop3Lines = {CrRule::kDropped, "\\r\\n", NulRule::kEscape,
                                                TailRule::kDropped};
inline constexpr TextLineRules kSmtpLines = {CrRule::kEscapeClose, "\\n", NulRule::kEscape,
                                             TailRule::kKeptWithNul};
inline constexpr TextLineRules kTelnetLines = {CrRule::kEscapeOpen, "\\n", NulRule::kEscape,
                                               TailRule::kKeptWithNul};
inline constexpr TextLineRules kRtspLines = {CrRule::kEscapeClose, "\\n", NulRule::kEscape,
                                             TailRule::kKept};

struct TextLine {
  std::string text;  // escaped text; a kept tail ends in a NUL character that is not shown
  uint64_t start;    // the payload bytes the line spans, its line-end bytes included
  uint64_t end;
};

// The lines of the payload bytes [from, frame length), at most kMaxTextLines.
std::vector<TextLine> CutTextLines(const FrameReader& frame, uint64_t from,
                                   const TextLineRules& rules);

// The text as shown: up to its first NUL character.
std::string_view ShownText(std::string_view text);
// At most count characters from position `position` (counted from 1); none when count <= 0 or
// the position lies beyond the text.
std::string CharsFrom(std::string_view text, int64_t position, int64_t count);
// The value of the text's first three characters when they are decimal digits.
std::optional<uint32_t> ThreeDigitCode(std::string_view text);
// The text's length as a signed count, for the decoders' position arithmetic.
inline int64_t TextLength(std::string_view text) { return static_cast<int64_t>(text.size()); }

}  // namespace decode
