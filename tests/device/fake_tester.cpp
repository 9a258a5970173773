/*
 * Stands in for the adapter and the tester behind it, entirely in memory. The constructor
 * registers the object as the backend, and the Link that open returns passes its calls back here.
 * A sent frame is recorded, then answered by queueing a reply, which the receive thread collects
 * through next_frame. mutex_ guards the queue and the records, and cv_ signals both new frames and
 * changes in the receiver's state.
 */
#include "tests/device/fake_tester.h"

#include <chrono>

namespace devicetest {

// Below 16 bytes there is no room for the header, so the frame stays all zeros.
Bytes message(uint16_t code, size_t length, uint16_t ether_type) {
  Bytes b(length, 0);
  if (length >= 16) {
    set16(b, 12, ether_type);
    set16(b, 14, code);
  }
  return b;
}

// Big-endian, as the frames are; at() throws if a test writes past the end.
void set16(Bytes& b, size_t at, uint16_t v) {
  b.at(at) = static_cast<uint8_t>(v >> 8);
  b.at(at + 1) = static_cast<uint8_t>(v);
}

void set32(Bytes& b, size_t at, uint32_t v) {
  set16(b, at, static_cast<uint16_t>(v >> 16));
  set16(b, at + 2, static_cast<uint16_t>(v));
}

uint16_t get16(const Bytes& b, size_t at) {
  return static_cast<uint16_t>(b.at(at) << 8 | b.at(at + 1));
}

// A frame too short to hold a code gives 0xFFFF, which answer does not treat as a command.
uint16_t code_of(const Bytes& frame) { return frame.size() < 16 ? 0xFFFF : get16(frame, 14); }

// Keeps a reference to the tester and reports to it when destroyed, so the tester must outlive
// every link.
class FakeTester::Link : public device::Adapter {
 public:
  explicit Link(FakeTester& tester) : tester_(tester) {}
  ~Link() override { tester_.link_closed(); }
  Link(const Link&) = delete;
  Link& operator=(const Link&) = delete;
  bool send(const uint8_t* frame, size_t length) override {
    return tester_.record_send(frame, length);
  }
  device::ReceiveStatus receive(uint8_t* buffer, size_t capacity, device::ReceivedFrame& frame,
                                int timeout_ms) override {
    return tester_.next_frame(buffer, capacity, frame, timeout_ms);
  }
  uint64_t dropped_frames() override { return tester_.kernel_drops.load(); }

 private:
  FakeTester& tester_;
};

FakeTester::FakeTester() { device::set_backend(this); }
FakeTester::~FakeTester() { device::set_backend(nullptr); }

bool FakeTester::list(std::vector<device::AdapterListing>& out) {
  if (list_fails) return false;
  out = adapters;
  return true;
}

std::unique_ptr<device::Adapter> FakeTester::open(const std::string& name) {
  if (open_fails) return nullptr;
  std::lock_guard lock(mutex_);
  opened_name_ = name;
  ++open_count_;
  open_ = true;
  return std::make_unique<Link>(*this);
}

void FakeTester::ignore(uint16_t command_code) {
  std::lock_guard lock(mutex_);
  ignored_.insert(command_code);
}

void FakeTester::answer_everything() {
  std::lock_guard lock(mutex_);
  ignored_.clear();
}

void FakeTester::set_phy(int port, int reg, uint16_t value) {
  std::lock_guard lock(mutex_);
  phy_[port - 1][reg & 31] = value;
}

bool FakeTester::record_send(const uint8_t* frame, size_t length) {
  if (send_fails) return false;
  const Bytes bytes(frame, frame + length);
  {
    // The lock ends with this block because answer and inject take the same mutex, and on_send may
    // inject too.
    std::lock_guard lock(mutex_);
    sent_.push_back(bytes);
  }
  answer(bytes);
  if (on_send) on_send(bytes);
  return true;
}

void FakeTester::answer(const Bytes& frame) {
  const uint16_t code = code_of(frame);
  // Clears the port bit, so 0x8124 and 0x8024 are handled alike. Codes outside 0x8000 to 0x81FF
  // get no answer.
  const uint16_t base = code & 0xFEFF;
  if ((code & 0xFE00) != 0x8000 || base == 0x801F) return;
  {
    std::lock_guard lock(mutex_);
    // Compares the full code, port bit included: ignoring 0x8018 still leaves 0x8118 answered.
    if (ignored_.count(code)) return;
  }
  if (base == 0x8024) {
    // Junk in the bytes the library must clean before passing the reply on.
    Bytes reply = message(static_cast<uint16_t>(code - 0x2000), 60);
    const int reg = frame[16] & 31;
    {
      std::lock_guard lock(mutex_);
      set16(reply, 16, phy_[(code & 0x100) ? 1 : 0][reg]);
    }
    reply[18] = 0x5A;
    // The register number sits in the low five bits under junk in the top three: register 5 gives
    // 0xE5.
    reply[19] = static_cast<uint8_t>(0xE0 | reg);
    inject(reply);
  } else if (code == 0x8080) {
    Bytes reply = message(0x6080, 60);
    set16(reply, 20, 7);
    reply[22] = 1;
    reply[23] = 2;
    inject(reply);
  } else {
    // The plain reply keeps the port bit: 0x8105 is answered with 0x4105.
    inject(message(static_cast<uint16_t>(code - 0x4000), 60));
  }
}

void FakeTester::inject(const Bytes& frame) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(frame);
  }
  cv_.notify_all();
}

// An empty queue is not enough, since the last frame may still be in the library's hands. It is
// finished once the receiver is back in next_frame, or when no link is open. The wait ends after
// five seconds in any case.
void FakeTester::wait_idle() {
  std::unique_lock lock(mutex_);
  cv_.wait_for(lock, std::chrono::seconds(5),
               [this] { return queue_.empty() && (receiver_waiting_ || !open_); });
}

device::ReceiveStatus FakeTester::next_frame(uint8_t* buffer, size_t capacity,
                                             device::ReceivedFrame& out, int timeout_ms) {
  std::unique_lock lock(mutex_);
  receiver_waiting_ = true;
  cv_.notify_all();
  // Short slices keep closing the link quick; the library simply reads again.
  const bool got = cv_.wait_for(lock, std::chrono::milliseconds(std::min(timeout_ms, 10)),
                                [this] { return !queue_.empty(); });
  // Cleared under the same lock that removes the frame, so wait_idle cannot see an empty queue and
  // a waiting receiver while this frame is still undelivered.
  receiver_waiting_ = false;
  if (!got) return device::ReceiveStatus::Timeout;
  const Bytes frame = std::move(queue_.front());
  queue_.pop_front();
  // A frame larger than the buffer is cut, but wire_length keeps its full size: 2000 bytes into
  // 1514 give 1514 and 2000.
  out.length = std::min(frame.size(), capacity);
  out.wire_length = frame.size();
  std::copy_n(frame.begin(), out.length, buffer);
  // A fixed timestamp, so tests can compare it exactly.
  out.seconds = 1000;
  out.microseconds = 42;
  return device::ReceiveStatus::Frame;
}

void FakeTester::link_closed() {
  {
    std::lock_guard lock(mutex_);
    // Lets wait_idle finish, as no receiver will come back to wait.
    open_ = false;
  }
  cv_.notify_all();
}

std::vector<Bytes> FakeTester::sent() const {
  std::lock_guard lock(mutex_);
  return sent_;
}

std::vector<Bytes> FakeTester::sent_with_code(uint16_t code) const {
  std::vector<Bytes> out;
  // sent() takes the lock and returns a copy, so mutex_ must not be held here.
  for (const Bytes& b : sent())
    if (code_of(b) == code) out.push_back(b);
  return out;
}

void FakeTester::clear_sent() {
  std::lock_guard lock(mutex_);
  sent_.clear();
}

std::string FakeTester::opened_name() const {
  std::lock_guard lock(mutex_);
  return opened_name_;
}

int FakeTester::open_count() const {
  std::lock_guard lock(mutex_);
  return open_count_;
}

bool FakeTester::adapter_open() const {
  std::lock_guard lock(mutex_);
  return open_;
}

}  // namespace devicetest
