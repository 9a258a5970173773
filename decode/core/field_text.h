#pragma once
// Shared text pieces of the decoders' lines: numbers, addresses, bytes and escaped text.
// Frame bytes come through FrameReader, so past the frame's end they read as zeros. The Append
// forms write the same text onto the end of out (lines built in place in the model's texts).

#include <cstdint>
#include <string>
#include <string_view>

#include "decode/core/frame_reader.h"

namespace decode {

// The upper-case hex digits, indexed by their value.
inline constexpr char kHexDigits[] = "0123456789ABCDEF";

// The value in upper-case hex, zero-filled on the left to at least minDigits digits (a wider
// value shows all its digits).
std::string HexText(uint64_t value, uint32_t minDigits);
void AppendHexText(uint64_t value, uint32_t minDigits, std::string& out);
std::string DecimalText(uint64_t value);
void AppendDecimalText(uint64_t value, std::string& out);
std::string SignedDecimalText(int64_t value);
void AppendSignedDecimalText(int64_t value, std::string& out);
// HexText + " ( " + decimal: the middle of every numeric line, before its closing literal.
std::string HexDecimalText(uint64_t value, uint32_t minDigits);

// Four bytes as dotted decimal ("192.168.0.1").
std::string IpToText(const FrameReader& frame, uint64_t offset);
void AppendIpText(const FrameReader& frame, uint64_t offset, std::string& out);
// Six bytes as colon-separated hex pairs ("00:1A:2B:3C:4D:5E").
std::string MacToText(const FrameReader& frame, uint64_t offset);
void AppendMacText(const FrameReader& frame, uint64_t offset, std::string& out);
// count bytes as hex pairs without separators.
std::string HexPairsText(const FrameReader& frame, uint64_t offset, uint64_t count);
void AppendHexPairsText(const FrameReader& frame, uint64_t offset, uint64_t count,
                        std::string& out);
// Sixteen bytes as hex pairs each followed by a blank (48 characters).
std::string HexBytesText16(const FrameReader& frame, uint64_t offset);
// The non-zero bytes of exactly 64 (128) bytes from offset, in order; a zero does not end it.
std::string FixedText64(const FrameReader& frame, uint64_t offset);
std::string FixedText128(const FrameReader& frame, uint64_t offset);

// Escape text of a control character 1..31 ("\001", "\0a", "\t" ...); empty for any other.
std::string_view ControlCharToText(uint8_t c);
// The text with every control character 1..31 but CR and LF replaced by its escape text.
std::string EscapeControlChars(std::string_view text);
bool IsLetter(uint8_t c);

// Bytes of a FrameHexText: its length / 3, rounded down.
uint64_t HexTextByteCount(std::string_view text);

// Name of a well-known TCP/UDP port; "Unknown Port" for any other.
std::string PortToServiceName(uint32_t port);

}  // namespace decode
