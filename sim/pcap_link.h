#pragma once
// The simulator's end of the wire: one interface opened through libpcap for quick answers
// (immediate mode, large buffer), tester EtherTypes only, inbound only, read without blocking.

#include "sim/tester.h"

#include <functional>
#include <memory>
#include <string>

struct pcap;

namespace sim {

class PcapLink : public FrameOut {
 public:
  // Nothing, and the reason in *error, when the interface cannot be opened as needed.
  static std::unique_ptr<PcapLink> open(const std::string& interface, std::string* error);
  ~PcapLink() override;
  PcapLink(const PcapLink&) = delete;
  PcapLink& operator=(const PcapLink&) = delete;

  int fd() const { return fd_; }
  // Hands every waiting frame to on_frame; false when the link has failed for good.
  bool read_waiting(const std::function<void(ByteView)>& on_frame);
  void send(ByteView frame) override;
  uint64_t send_failures() const { return send_failures_; }

 private:
  PcapLink(struct pcap* handle, int fd) : handle_(handle), fd_(fd) {}
  struct pcap* handle_;
  int fd_;
  uint64_t send_failures_ = 0;
};

}  // namespace sim
