#pragma once
// A bare libpcap peer on the host end of a veth pair: sends tester commands and reads what the
// simulator sends back, with no device library in between.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct pcap;

namespace testsupport {

using Frame = std::vector<uint8_t>;

class RawPeer {
 public:
  // Opens the interface like the device library does (immediate mode, tester EtherTypes,
  // inbound only). Throws std::runtime_error when it cannot.
  explicit RawPeer(const std::string& interface);
  ~RawPeer();
  RawPeer(const RawPeer&) = delete;
  RawPeer& operator=(const RawPeer&) = delete;

  bool send(const Frame& frame);
  // The next frame within timeout_ms, or nothing.
  std::optional<Frame> receive(int timeout_ms);
  // The next frame with this code within timeout_ms; frames of other codes are passed over.
  std::optional<Frame> receive_code(uint16_t code, int timeout_ms);
  // Reads and forgets whatever arrives within quiet_ms.
  std::vector<Frame> drain(int quiet_ms);

 private:
  struct pcap* handle_;
  int fd_;
};

// A host command: broadcast destination, source 11:11:11:11:11:11, EtherType 0xFFAC, the code,
// zeros up to `length`.
Frame command_frame(uint16_t code, size_t length = 60);
uint16_t be16(const Frame& frame, size_t offset);
uint32_t be32(const Frame& frame, size_t offset);
uint64_t be64(const Frame& frame, size_t offset);
void set_be16(Frame& frame, size_t offset, uint16_t value);
void set_be32(Frame& frame, size_t offset, uint32_t value);

}  // namespace testsupport
