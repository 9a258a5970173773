#pragma once
// Where decode-dump takes its frames from: lines of frame text on a stream, a libpcap capture
// file (Ethernet only) or a Sniffer .enc file. Text sources hand every frame as FrameHexText,
// capture files of bytes as the bytes.

#include <cstdint>
#include <functional>
#include <istream>
#include <span>
#include <string>
#include <string_view>
#include <variant>

using SourceFrame = std::variant<std::string_view, std::span<const uint8_t>>;
using FrameSink = std::function<void(SourceFrame frame)>;

// Every line (without its CR LF or LF) is one frame. Always succeeds.
void ReadTextLines(std::istream& in, const FrameSink& sink);
// false with a message in error when the file cannot be read as a capture of Ethernet frames.
bool ReadPcapFile(const std::string& path, const FrameSink& sink, std::string& error);
bool ReadEncFile(const std::string& path, const FrameSink& sink, std::string& error);
