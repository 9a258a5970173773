/*
 * Runs the real device library against a simulator process over a veth pair and records what the
 * library delivers. Frames enter through Callbacks::on_frame, on whichever thread the library
 * uses, and land in one mutex-guarded vector that the tests search, wait on or clear. DeviceLink
 * builds the link in the order pair, simulator, library, and releases the simulator before the
 * pair it runs on. DeviceTest checks that link before a test and remembers how long the
 * simulator's log already is, so its frame queries start where the test does.
 */
#include "tests/device_e2e/device_link.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <iostream>

namespace e2e {
namespace {

std::mutex callbacks_mutex;
std::condition_variable callbacks_changed;
std::vector<Delivered> delivered;
std::atomic<int> stall_ms{0};

std::vector<std::string> default_options() {
  return {std::begin(DeviceLink::kDefaultOptions), std::end(DeviceLink::kDefaultOptions)};
}

}  // namespace

void Callbacks::on_frame(const unsigned char* frame, int32_t length, int32_t seconds,
                         int32_t microseconds) {
  // exchange() reads and resets the delay in one step, so one stall_next() holds up one delivery.
  // The sleep comes before the lock, so tests can still read the record meanwhile.
  if (const int ms = stall_ms.exchange(0); ms > 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  Delivered d;
  // A null or empty frame is still recorded, without bytes; its code() then reads as 0.
  if (frame && length > 0) d.bytes.assign(frame, frame + length);
  d.seconds = seconds;
  d.microseconds = microseconds;
  d.thread = std::this_thread::get_id();
  {
    std::lock_guard lock(callbacks_mutex);
    delivered.push_back(std::move(d));
  }
  callbacks_changed.notify_all();
}

void Callbacks::stall_next(int ms) { stall_ms.store(ms); }

size_t Callbacks::count(const std::function<bool(const Delivered&)>& match) {
  std::lock_guard lock(callbacks_mutex);
  // match runs under the mutex, here and in wait_for(), so it must not call back into Callbacks:
  // the lock is not recursive.
  return static_cast<size_t>(std::count_if(delivered.begin(), delivered.end(), match));
}

void Callbacks::clear() {
  std::lock_guard lock(callbacks_mutex);
  delivered.clear();
}

std::vector<Delivered> Callbacks::all() {
  std::lock_guard lock(callbacks_mutex);
  return delivered;
}

std::optional<Delivered> Callbacks::wait_for(const std::function<bool(const Delivered&)>& match,
                                             int timeout_ms) {
  std::unique_lock lock(callbacks_mutex);
  std::optional<Delivered> found;
  // The condition is tested before the first sleep, so a delivery already on record is found at
  // once. On a timeout the result stays empty.
  callbacks_changed.wait_for(lock, std::chrono::milliseconds(timeout_ms), [&] {
    for (const Delivered& d : delivered)
      if (match(d)) {
        found = d;
        return true;
      }
    return false;
  });
  return found;
}

void DeviceLink::SetUp() {
  instance_ = this;
  unavailable_ = testsupport::veth_unavailable();
  if (unavailable_) return;
  pair_ = std::make_unique<testsupport::VethPair>();
  sim_ = std::make_unique<testsupport::SimProcess>(*pair_, default_options());
  ::setenv("KORVEX_ADAPTER", pair_->host_end().c_str(), 1);
  Ravik_SYS_Init(&Callbacks::on_frame);
  char buffer[60] = {};
  detect_result = Ravik_SYS_DetectRavikDevice(buffer);
  // strnlen stops at 60 bytes, so a description that fills the buffer without a terminator is
  // still read within bounds.
  description.assign(buffer, strnlen(buffer, sizeof buffer));
  connect_result = Ravik_SYS_ConnectToRavikDevice();
}

void DeviceLink::TearDown() {
  // The library's receive thread keeps its adapter open until the process ends; removing the
  // pair under it only makes its reads fail.
  sim_.reset();
  pair_.reset();
}

void DeviceLink::restart_sim(const std::vector<std::string>& extra) {
  // The old process object goes first, so two simulators never share the pair.
  sim_.reset();
  std::vector<std::string> options = default_options();
  options.insert(options.end(), extra.begin(), extra.end());
  sim_ = std::make_unique<testsupport::SimProcess>(*pair_, options);
}

void DeviceTest::SetUp() {
  if (const auto& why = DeviceLink::get().unavailable()) GTEST_SKIP() << *why;
  ASSERT_EQ(DeviceLink::get().connect_result, 1) << "the library did not connect to the simulator";
  sim().must("clear-faults");
  sim().must("reset-stats");
  frames_before_ = sim().frames().size();
  Callbacks::clear();
}

void DeviceTest::TearDown() {
  // Without a link there is no simulator object, and sim() would dereference null.
  if (DeviceLink::get().unavailable()) return;
  if (HasFailure()) std::cerr << "simulator log:\n" << sim().log_tail(60);
  sim().must("clear-faults");
}

std::vector<testsupport::LoggedFrame> DeviceTest::logged(bool sent, uint16_t code) {
  std::vector<testsupport::LoggedFrame> out;
  const auto all = sim().frames();
  for (size_t i = frames_before_; i < all.size(); ++i)
    if (all[i].sent == sent && all[i].code == code) out.push_back(all[i]);
  return out;
}

long long DeviceTest::wait_stat(const std::string& name, long long value, int timeout_ms) {
  const uint64_t deadline = platform::tick_ms() + static_cast<uint64_t>(timeout_ms);
  long long now = sim().stat(name);
  // Waits for equality, so a statistic that jumps past the value runs to the deadline; the caller
  // then compares the last reading.
  while (now != value && platform::tick_ms() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    now = sim().stat(name);
  }
  return now;
}

// The initializer registers the environment before the tests run; GoogleTest takes ownership of
// it.
const auto* const registered = ::testing::AddGlobalTestEnvironment(new DeviceLink);

}  // namespace e2e
