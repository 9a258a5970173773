/*
 * Cuts a payload into lines of escaped text, each with the byte range it came from, and helps the
 * decoders pick such texts apart. CutTextLines feeds single bytes to a LineCutter, which follows
 * the protocol's rules for CR, LF, NUL and backslash; Finish then settles what becomes of the
 * bytes after the last line end. Dropped and escaped bytes change a line's text but still count in
 * its range.
 */
#include "decode/app/text_lines.h"

namespace decode {

namespace {

constexpr uint8_t kCr = 0x0D;
constexpr uint8_t kLf = 0x0A;
constexpr uint8_t kNul = 0x00;
constexpr uint8_t kBackslash = 0x5C;

class LineCutter {
 public:
  LineCutter(const TextLineRules& rules, uint64_t from) : rules_(rules), start_(from) {}

  bool Full() const { return lines_.size() >= kMaxTextLines; }

  void Take(uint8_t byte, uint64_t at) {
    if (byte == kLf) return Close(rules_.lfText, at + 1);
    if (byte == kCr) {
      if (rules_.cr == CrRule::kEscapeClose) return Close("\\r", at + 1);
      if (rules_.cr == CrRule::kEscapeOpen) Escape("\\r");
      return;
    }
    // Under kEndsText a backslash passes as an ordinary character. The flag is set before Append
    // runs, so the NUL itself is left out too.
    if (rules_.nul == NulRule::kEndsText) {
      if (byte == kNul) textEnded_ = true;
    } else if (byte == kNul) {
      return Escape("\\000");
    } else if (byte == kBackslash) {
      return Escape("\\");
    }
    Append(std::string_view(reinterpret_cast<const char*>(&byte), 1));
    pending_ = true;
  }

  std::vector<TextLine> Finish(uint64_t end) {
    if (pending_ && rules_.tail != TailRule::kDropped && !Full()) {
      if (rules_.tail == TailRule::kKeptWithNul) text_.push_back('\0');
      lines_.push_back({std::move(text_), start_, end});
    }
    return std::move(lines_);
  }

 private:
  // An escape ends the run of pending characters.
  void Escape(std::string_view escape) {
    Append(escape);
    pending_ = false;
  }

  // Only the line's own characters are bounded; its line end is always kept.
  void Append(std::string_view piece) {
    // A piece goes in whole or not at all: with 1,497 characters kept, the four of "\000" no
    // longer fit, but a single character after them still does.
    if (textEnded_ || ownChars_ + piece.size() > kMaxLineChars) return;
    ownChars_ += piece.size();
    text_.append(piece);
  }

  void Close(std::string_view lineEnd, uint64_t end) {
    text_.append(lineEnd);
    lines_.push_back({std::move(text_), start_, end});
    // A moved-from string has no specified content, so it is cleared before the next line.
    text_.clear();
    start_ = end;
    ownChars_ = 0;
    pending_ = false;
    textEnded_ = false;
  }

  const TextLineRules& rules_;
  std::vector<TextLine> lines_;
  std::string text_;
  uint64_t start_;
  size_t ownChars_ = 0;
  bool pending_ = false;    // characters since the last escape
  bool textEnded_ = false;  // a NUL ended this line's text (kEndsText)
};

}  // namespace

std::vector<TextLine> CutTextLines(const FrameReader& frame, uint64_t from,
                                   const TextLineRules& rules) {
  LineCutter cutter(rules, from);
  const uint64_t end = frame.Length();
  for (uint64_t at = from; at < end && !cutter.Full(); ++at) cutter.Take(frame.Byte(at), at);
  return cutter.Finish(end);
}

std::string_view ShownText(std::string_view text) { return text.substr(0, text.find('\0')); }

// CharsFrom("USER bob", 6, 3) starts at index 5 and gives "bob"; a count of 10 gives the same, as
// substr stops at the text's end.
std::string CharsFrom(std::string_view text, int64_t position, int64_t count) {
  if (count <= 0 || position < 1 || position > TextLength(text)) return {};
  return std::string(text.substr(static_cast<size_t>(position - 1), static_cast<size_t>(count)));
}

// "220-Hi" builds up 2, 22, 220. What follows the third digit is not looked at.
std::optional<uint32_t> ThreeDigitCode(std::string_view text) {
  if (text.size() < 3) return std::nullopt;
  uint32_t code = 0;
  for (const char c : text.substr(0, 3)) {
    if (c < '0' || c > '9') return std::nullopt;
    code = code * 10 + static_cast<uint32_t>(c - '0');
  }
  return code;
}

}  // namespace decode
