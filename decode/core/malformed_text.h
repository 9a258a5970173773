#pragma once
// The malformed line a decoder shows when the bytes left do not hold its header:
//   "[ Malformed X packet. Remaining bytes don't fit an X packet. Possibly due to bad decoding ]"
// built at compile time, so a decoder's constant tables can hold it as a std::string_view. A few
// decoders have always shown a slip of the pen in it (another name after "fit an", no blank
// before the second "packet", no full stops); those are written out as template arguments so
// that every text stays as users and saved dumps know it.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace decode {

// A protocol's name as a template argument: kMalformedText<"ARP">.
template <size_t N>
struct PacketName {
  consteval PacketName(const char (&name)[N]) { std::copy_n(name, N, chars); }
  constexpr std::string_view View() const { return {chars, N - 1}; }
  char chars[N] = {};
};

enum class MalformedWording : uint8_t {
  kCommon,
  kNoBlankBeforeSecondPacket,  // "... fit an VLANpacket. ..."
  kNoFullStops,                // "[ Malformed LDP packet Remaining ... LDP packet Possibly ... ]"
};

namespace malformed_detail {

template <PacketName kName, PacketName kNameAfterFit, MalformedWording kWording>
consteval auto Compose() {
  constexpr std::string_view stop = kWording == MalformedWording::kNoFullStops ? "" : ".";
  constexpr std::string_view blank =
      kWording == MalformedWording::kNoBlankBeforeSecondPacket ? "" : " ";
  constexpr std::array<std::string_view, 9> parts = {
      "[ Malformed ",       kName.View(), " packet", stop, " Remaining bytes don't fit an ",
      kNameAfterFit.View(), blank,        "packet",  stop};
  constexpr std::string_view tail = " Possibly due to bad decoding ]";
  constexpr size_t size = [&] {
    size_t total = tail.size();
    for (std::string_view part : parts) total += part.size();
    return total;
  }();
  std::array<char, size> text{};
  auto out = text.begin();
  for (std::string_view part : parts) out = std::copy(part.begin(), part.end(), out);
  std::copy(tail.begin(), tail.end(), out);
  return text;
}

template <PacketName kName, PacketName kNameAfterFit, MalformedWording kWording>
inline constexpr auto kStorage = Compose<kName, kNameAfterFit, kWording>();

}  // namespace malformed_detail

template <PacketName kName, PacketName kNameAfterFit = kName,
          MalformedWording kWording = MalformedWording::kCommon>
inline constexpr std::string_view kMalformedText{
    malformed_detail::kStorage<kName, kNameAfterFit, kWording>.data(),
    malformed_detail::kStorage<kName, kNameAfterFit, kWording>.size()};

}  // namespace decode
