#pragma once
// A fake adapter backend with a scripted tester behind it: records every frame the library
// sends, answers commands the way the tester does, and feeds frames to the receive thread.

#include "device/adapter.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace devicetest {

using Bytes = std::vector<uint8_t>;

// A tester message: header with the given EtherType and code, zeros up to length.
Bytes message(uint16_t code, size_t length, uint16_t ether_type = 0xFFAC);
void set16(Bytes& b, size_t at, uint16_t v);
void set32(Bytes& b, size_t at, uint32_t v);
uint16_t get16(const Bytes& b, size_t at);
uint16_t code_of(const Bytes& frame);

class FakeTester : public device::AdapterBackend {
 public:
  FakeTester();
  ~FakeTester() override;
  FakeTester(const FakeTester&) = delete;
  FakeTester& operator=(const FakeTester&) = delete;

  // Backend.
  bool list(std::vector<device::AdapterListing>& adapters) override;
  std::unique_ptr<device::Adapter> open(const std::string& name) override;

  // What the system lists; listing fails when list_fails is set.
  std::vector<device::AdapterListing> adapters{{"eth0", "Intel Ethernet"},
                                               {"korvex0", "Korvex Ethernet Adapter"}};
  bool list_fails = false;
  bool open_fails = false;
  bool send_fails = false;
  // What the adapter reports as dropped before the library read it.
  std::atomic<uint64_t> kernel_drops{0};

  // The tester stays silent to these command codes (and always to capture acknowledgements).
  void ignore(uint16_t command_code);
  void answer_everything();
  // PHY register values the tester reports, per port (index port - 1) and register.
  void set_phy(int port, int reg, uint16_t value);
  // Runs for every sent frame after the tester's own answer; may inject frames.
  std::function<void(const Bytes&)> on_send;

  // Queues a frame for the receive thread.
  void inject(const Bytes& frame);
  // Waits until every injected frame has been dispatched.
  void wait_idle();

  std::vector<Bytes> sent() const;
  std::vector<Bytes> sent_with_code(uint16_t code) const;
  void clear_sent();
  std::string opened_name() const;
  int open_count() const;
  bool adapter_open() const;

 private:
  class Link;
  void answer(const Bytes& frame);
  bool record_send(const uint8_t* frame, size_t length);
  device::ReceiveStatus next_frame(uint8_t* buffer, size_t capacity, device::ReceivedFrame& out,
                                   int timeout_ms);
  void link_closed();

  mutable std::mutex mutex_;
  std::condition_variable cv_;
  std::deque<Bytes> queue_;
  bool receiver_waiting_ = false;
  std::vector<Bytes> sent_;
  std::set<uint16_t> ignored_;
  uint16_t phy_[2][32] = {};
  std::string opened_name_;
  int open_count_ = 0;
  bool open_ = false;
};

}  // namespace devicetest
