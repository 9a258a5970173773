#pragma once
// Public interface of the hex and pattern utility library: hex text, byte order, configuration
// tokens, Internet checksums, pattern files and the hand-off of a capture file to the external
// analyzer. Plain global names with C++ linkage. Texts are 8-bit strings taken by value; a text
// result is assigned to the caller's string behind the first argument, which is also returned.
// Truth results are 1 or 0.

#include "platform/conversion_error.h"
#include "platform/export.h"

#include <cstdint>
#include <string>

// HexToInt and PatternCheckSum raise ConversionError (platform/conversion_error.h) when a text is
// no number; what() is the message to show.

// ---- Numbers in text --------------------------------------------------------------------------
// Integers: optional sign, then decimal digits, or "$" or "0x" and hex digits; nothing else,
// nothing trailing; 32-bit (hex up to FFFFFFFF, taken as its bit pattern).
KORVEX_EXPORT uint8_t IsStrInt(std::string text);
// Floating point: optional sign, digits with an optional "." fraction, optional exponent.
KORVEX_EXPORT uint8_t IsStrFloat(std::string text);
// The text read as hexadecimal: "0x" is put in front unless the text starts with it.
// Throws ConversionError.
KORVEX_EXPORT int32_t HexToInt(std::string text);

// ---- Byte order of the big-endian fields of device frames -------------------------------------
// The low two bytes swapped; the upper half of the argument is ignored.
KORVEX_EXPORT uint16_t ltob_16(uint32_t value);
KORVEX_EXPORT uint32_t ltob_32(uint32_t value);
KORVEX_EXPORT uint64_t ltob_64(uint64_t value);

// ---- Hex text forms -----------------------------------------------------------------------------
// The bytes as frame hex text: two upper-case digits and a blank a byte. Only the low 16 bits of
// length count; bytes must hold that many.
KORVEX_EXPORT std::string* hex2hex(std::string* result, const uint8_t* bytes, uint32_t length);
// Packed hex ("0A1B") to spaced form ("0A 1B "); the text "0" gives "FFFFFFFFFFFF". The third
// text is not used.
KORVEX_EXPORT std::string* RawDataHexI2HexII(std::string* result, std::string packed,
                                             std::string unused);
// Spaced hex to packed form: every third character goes; the text "0" gives "FFFFFFFFFFFF".
KORVEX_EXPORT std::string* RawDataHexII2HexI(std::string* result, std::string spaced);
// Stores the bytes of a spaced hex text at buffer[*position] on and advances *position. At a pair
// that is no hex number it stops, keeps the bytes stored so far and leaves *position as it was.
// The position never passes 65535: bytes beyond it are not stored. Always returns 1.
KORVEX_EXPORT uint8_t TransferRawData(uint8_t* buffer, std::string spaced, uint16_t* position);

// ---- Configuration lines "key=value" ----------------------------------------------------------
// 1 when the text before the first "=" equals key exactly; a line without "=" has an empty key.
KORVEX_EXPORT uint8_t CheckToken(std::string line, std::string key);
// The text after the first "=", or the whole line when it has none.
KORVEX_EXPORT std::string* ParseToken(std::string* result, std::string line);

// x rounded half up to n decimals, minus 1; 0 when the rounded value is not above 0.
KORVEX_EXPORT double Preise(double x, int32_t n);

// ---- Internet checksum (RFC 1071) ---------------------------------------------------------------
// The checksum value has the first checksum byte of the frame as its low-order byte: stored low
// byte first it puts the two bytes in frame order.
KORVEX_EXPORT uint16_t InternetChecksum(const uint8_t* data, uint16_t length);
KORVEX_EXPORT uint16_t PseudoHeaderChecksum(const uint8_t* pseudo_header, uint16_t pseudo_length,
                                            const uint8_t* segment, uint16_t segment_length);
// The checksum of an IPv4 packet image given as packed hex from the 1-based position first on.
// mode 0: IPv4 header; 1 and 2: ICMP/IGMP-style message after a 20-byte header; 3: TCP header
// with its pseudo header; 4: UDP datagram with its pseudo header; any other mode leaves *result.
// Lengths taken from the image are clipped to the bytes given. Throws ConversionError on a
// character that is no hex digit, before *result is written. Returns 1.
KORVEX_EXPORT uint8_t PatternCheckSum(std::string text, uint8_t mode, uint16_t* result,
                                      uint16_t first);

// ---- Pattern files --------------------------------------------------------------------------
// One frame pattern. FrameText holds hex digits, two a byte, NUL-terminated.
struct VMPatternData_T {
  uint8_t CrcAppend;  // 1: the last four bytes are the frame's CRC
  uint8_t ErrorType;  // carried unchanged; the file keeps one digit of it on reading
  uint8_t PatternId;  // 0..99
  char* FrameText;
};

// Writes count patterns to file (created or emptied). Returns 0, writing nothing, when a pattern
// has an id above 99 or a frame text that is not an even number of hex digits, and 0 when the
// file cannot be written; else 1.
KORVEX_EXPORT uint8_t Quintrel(const VMPatternData_T* patterns, uint16_t count, std::string file);
// Reads a pattern file. Returns 0 when it cannot be opened (after a warning box), else 1 with
// count set; when count is above 0, *patterns is a new array allocated with malloc: the caller
// frees each FrameText and then the array with free.
KORVEX_EXPORT uint8_t LoadQuintrel(VMPatternData_T** patterns, uint16_t& count, std::string file);

// ---- External analyzer ------------------------------------------------------------------------
// Starts the analyzer (setting KORVEX_ETHEREAL, else "ethereal" on PATH) with the capture file's
// absolute path as its only argument and does not wait. Failures are told in a message box.
// Always returns 1.
KORVEX_EXPORT uint8_t InvokeEtherealDecoder(std::string file);
