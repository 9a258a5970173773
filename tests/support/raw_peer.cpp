/*
 * Exchanges raw Ethernet frames with the simulator through a non-blocking pcap handle. The
 * constructor configures and filters the capture, then keeps its descriptor so that receive() can
 * poll it between reads. receive_code() and drain() are both loops over receive(), and the
 * big-endian helpers at the end build and decode the frames.
 */
#include "tests/support/raw_peer.h"

#include "platform/clock.h"

#include <pcap/pcap.h>
#include <poll.h>
#include <stdexcept>

namespace testsupport {

RawPeer::RawPeer(const std::string& interface) {
  char message[PCAP_ERRBUF_SIZE] = {};
  handle_ = pcap_create(interface.c_str(), message);
  if (!handle_) throw std::runtime_error(message);
  // The snapshot length, timeout, immediate mode and buffer size only count if they are set before
  // pcap_activate.
  pcap_set_snaplen(handle_, 65536);
  pcap_set_promisc(handle_, 1);
  pcap_set_timeout(handle_, 150);
  pcap_set_immediate_mode(handle_, 1);
  pcap_set_buffer_size(handle_, 32 << 20);
  bpf_program program{};
  if (pcap_activate(handle_) < 0 || pcap_setdirection(handle_, PCAP_D_IN) != 0 ||
      pcap_compile(handle_, &program, "ether proto 0xffac or ether proto 0xffad", 1,
                   PCAP_NETMASK_UNKNOWN) != 0) {
    // The error text belongs to the handle, so it is copied before the handle is closed. Closing
    // is needed here because the destructor does not run when a constructor throws.
    const std::string why = pcap_geterr(handle_);
    pcap_close(handle_);
    throw std::runtime_error(interface + ": " + why);
  }
  const int filtered = pcap_setfilter(handle_, &program);
  pcap_freecode(&program);
  if (filtered != 0 || pcap_setnonblock(handle_, 1, message) != 0 ||
      (fd_ = pcap_get_selectable_fd(handle_)) < 0) {
    pcap_close(handle_);
    throw std::runtime_error(interface + ": cannot set up the capture");
  }
}

RawPeer::~RawPeer() { pcap_close(handle_); }

bool RawPeer::send(const Frame& frame) {
  return pcap_inject(handle_, frame.data(), frame.size()) >= 0;
}

std::optional<Frame> RawPeer::receive(int timeout_ms) {
  const uint64_t deadline = platform::tick_ms() + static_cast<uint64_t>(timeout_ms);
  for (;;) {
    pcap_pkthdr* header = nullptr;
    const u_char* data = nullptr;
    // On the non-blocking handle, 0 means nothing is waiting and a negative value is an error. The
    // read comes before the deadline check, so a timeout of 0 still returns a frame already
    // buffered.
    const int rc = pcap_next_ex(handle_, &header, &data);
    if (rc == 1) return Frame(data, data + header->caplen);
    if (rc < 0) return std::nullopt;
    const uint64_t now = platform::tick_ms();
    if (now >= deadline) return std::nullopt;
    pollfd fd{fd_, POLLIN, 0};
    ::poll(&fd, 1, static_cast<int>(deadline - now));
  }
}

std::optional<Frame> RawPeer::receive_code(uint16_t code, int timeout_ms) {
  const uint64_t deadline = platform::tick_ms() + static_cast<uint64_t>(timeout_ms);
  for (;;) {
    const uint64_t now = platform::tick_ms();
    if (now >= deadline) return std::nullopt;
    // Frames passed over use up the same deadline, so each new wait gets only the time left.
    auto frame = receive(static_cast<int>(deadline - now));
    if (!frame) return std::nullopt;
    if (be16(*frame, 14) == code) return frame;
  }
}

std::vector<Frame> RawPeer::drain(int quiet_ms) {
  // Each frame starts the quiet period afresh; the loop ends after quiet_ms without one, or on a
  // capture error.
  std::vector<Frame> frames;
  while (auto frame = receive(quiet_ms)) frames.push_back(std::move(*frame));
  return frames;
}

// The length must be at least 16 to hold both addresses, the EtherType and the code.
Frame command_frame(uint16_t code, size_t length) {
  Frame frame(length, 0);
  for (size_t i = 0; i < 6; ++i) {
    frame[i] = 0xFF;
    frame[6 + i] = 0x11;
  }
  set_be16(frame, 12, 0xFFAC);
  set_be16(frame, 14, code);
  return frame;
}

uint16_t be16(const Frame& f, size_t at) {
  // Reading past the end gives 0 instead of failing, so a frame too short to hold a code counts as
  // code 0.
  return at + 2 <= f.size() ? static_cast<uint16_t>(f[at] << 8 | f[at + 1]) : 0;
}
uint32_t be32(const Frame& f, size_t at) {
  return static_cast<uint32_t>(be16(f, at)) << 16 | be16(f, at + 2);
}
uint64_t be64(const Frame& f, size_t at) {
  return static_cast<uint64_t>(be32(f, at)) << 32 | be32(f, at + 4);
}
void set_be16(Frame& f, size_t at, uint16_t v) {
  // Unlike the readers, at() throws std::out_of_range when the offset lies past the end.
  f.at(at) = static_cast<uint8_t>(v >> 8);
  f.at(at + 1) = static_cast<uint8_t>(v);
}
void set_be32(Frame& f, size_t at, uint32_t v) {
  set_be16(f, at, static_cast<uint16_t>(v >> 16));
  set_be16(f, at + 2, static_cast<uint16_t>(v));
}

}  // namespace testsupport
