// decode-dump [--ranges] [--at OFFSET] [FILE]: prints the decode tree of every frame of FILE
// (.pcap, .pcapng, .enc) or of every line of frame text on standard input.
#include <charconv>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <variant>

#include "decode/core/decode_frame.h"
#include "decode/core/dump_text.h"
#include "decode/dump/frame_sources.h"

namespace {

// Exit status for wrong arguments as well as for input that cannot be read.
constexpr int kBadInput = 2;

int Fail(const std::string& message) {
  std::cerr << "decode-dump: " << message << "\n";
  return kBadInput;
}

// The length test comes first because the subtraction would wrap for a text shorter than the
// ending. Case counts, so ".PCAP" does not match ".pcap".
bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The whole text has to be a decimal number that fits 64 bits: "0x10" stops at the x and is
// refused, as are "-5" and an empty text.
bool ParseOffset(std::string_view text, uint64_t& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  decode::DumpOptions options;
  std::string file;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--ranges") {
      options.ranges = true;
    } else if (arg == "--at") {
      uint64_t offset = 0;
      if (i + 1 >= argc || !ParseOffset(argv[i + 1], offset)) {
        return Fail("--at needs a byte offset (a decimal number)");
      }
      options.at = offset;
      // Steps over the offset, which would otherwise be taken for FILE.
      ++i;
    } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
      return Fail("unknown option " + std::string(arg) +
                  "; usage: decode-dump [--ranges] [--at OFFSET] [FILE]");
    } else if (file.empty()) {
      file = arg;
    } else {
      return Fail("only one FILE may be given");
    }
  }

  decode::DecodeModel model;
  std::string out;
  uint64_t number = 0;
  // Every source feeds this one sink, which decodes into the shared model and appends the dump to
  // out before the next frame comes. Bytes and frame text differ only in the decode call.
  const FrameSink dump = [&](SourceFrame frame) {
    if (const auto* bytes = std::get_if<std::span<const uint8_t>>(&frame)) {
      decode::DecodeFrameBytes(*bytes, model);
    } else {
      decode::DecodeFrame(std::get<std::string_view>(frame), model);
    }
    out += "# frame " + std::to_string(++number) + "\n";
    decode::AppendDump(model, options, out);
    // Output is gathered and written in blocks of at least 65536 bytes; the remainder is left for
    // the write after the sources are done.
    if (out.size() >= (1u << 16)) {
      std::fwrite(out.data(), 1, out.size(), stdout);
      out.clear();
    }
  };

  std::string error;
  bool ok = true;
  if (file.empty() || file == "-") {
    ReadTextLines(std::cin, dump);
  } else if (EndsWith(file, ".pcap") || EndsWith(file, ".pcapng")) {
    ok = ReadPcapFile(file, dump, error);
  } else if (EndsWith(file, ".enc")) {
    ok = ReadEncFile(file, dump, error);
  } else {
    return Fail(file + ": not a .pcap, .pcapng or .enc file");
  }
  // Written before ok is tested, so frames read ahead of an error still reach the output.
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
  if (!ok) return Fail(file + ": " + error);
  return 0;
}
