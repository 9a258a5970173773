#pragma once
// The real device library connected to the tester simulator over a veth pair, once per test
// process (the library connects once and ends only with its process). Each test reaches the
// simulator through its control socket and sees what the library hands its frame callback.

#include "device/KorvexAPI.h"
#include "platform/clock.h"
#include "tests/support/sim_process.h"
#include "tests/support/veth_pair.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace e2e {

struct Delivered {
  std::vector<uint8_t> bytes;
  int32_t seconds = 0;
  int32_t microseconds = 0;
  std::thread::id thread;
  uint16_t be16(size_t at) const {
    return at + 2 <= bytes.size() ? static_cast<uint16_t>(bytes[at] << 8 | bytes[at + 1]) : 0;
  }
  uint32_t be32(size_t at) const { return static_cast<uint32_t>(be16(at)) << 16 | be16(at + 2); }
  uint16_t code() const { return be16(14); }
};

// Everything the library passed to the frame callback.
class Callbacks {
 public:
  static void on_frame(const unsigned char* frame, int32_t length, int32_t seconds,
                       int32_t microseconds);
  static void clear();
  static std::vector<Delivered> all();
  // The first delivery since the last clear() that matches, waiting at most timeout_ms.
  static std::optional<Delivered> wait_for(const std::function<bool(const Delivered&)>& match,
                                           int timeout_ms);
  // The next delivery first holds the receive thread this long, as a slow host would.
  static void stall_next(int ms);
  // Deliveries since the last clear() that match.
  static size_t count(const std::function<bool(const Delivered&)>& match);
  static std::optional<Delivered> wait_code(uint16_t code, int timeout_ms) {
    return wait_for([code](const Delivered& d) { return d.code() == code; }, timeout_ms);
  }
};

class DeviceLink : public ::testing::Environment {
 public:
  static constexpr const char* kDefaultOptions[] = {"--settle", "200", "--capture-window", "1"};

  void SetUp() override;
  void TearDown() override;

  static DeviceLink& get() { return *instance_; }
  // Why the tests cannot run, or nothing.
  const std::optional<std::string>& unavailable() const { return unavailable_; }
  testsupport::SimProcess& sim() { return *sim_; }
  const testsupport::VethPair& pair() { return *pair_; }
  // A fresh simulator on the same link, with the default options plus these; the library
  // stays connected and does not notice.
  void restart_sim(const std::vector<std::string>& extra = {});

  RavikResult detect_result = 0;
  RavikResult connect_result = 0;
  std::string description;

 private:
  static inline DeviceLink* instance_ = nullptr;
  std::optional<std::string> unavailable_;
  std::unique_ptr<testsupport::VethPair> pair_;
  std::unique_ptr<testsupport::SimProcess> sim_;
};

// Base of every end-to-end test: skips without root, resets the simulator's faults and
// statistics and the callback record, prints the simulator's log when a test fails.
class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  testsupport::SimProcess& sim() { return DeviceLink::get().sim(); }
  // A fresh simulator for this test (DeviceLink::restart_sim); its log starts empty.
  void restart_sim(const std::vector<std::string>& extra) {
    DeviceLink::get().restart_sim(extra);
    frames_before_ = 0;
  }
  // Milliseconds an export took.
  template <typename F>
  static uint64_t timed(F&& call) {
    const uint64_t start = platform::tick_ms();
    call();
    return platform::tick_ms() - start;
  }
  // The frames of `code` the simulator received, or sent, since this test began.
  std::vector<testsupport::LoggedFrame> received(uint16_t code) { return logged(false, code); }
  std::vector<testsupport::LoggedFrame> sent(uint16_t code) { return logged(true, code); }
  // Waits until the simulator's statistic reaches the value; its last value.
  long long wait_stat(const std::string& name, long long value, int timeout_ms = 1500);

 private:
  std::vector<testsupport::LoggedFrame> logged(bool sent, uint16_t code);
  size_t frames_before_ = 0;
};

// A DeviceTest that runs in PG mode and goes back to TAP mode at its end.
class PgModeTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_EQ(Ravik_SYS_ChangeToPGMode(), 1);
  }
  void TearDown() override {
    if (!IsSkipped()) Ravik_SYS_ChangeToTAPMode();
    DeviceTest::TearDown();
  }
};

}  // namespace e2e
