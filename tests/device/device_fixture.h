#pragma once
// A connected library on a fake tester, with every host callback recorded.

#include "device/KorvexAPI.h"
#include "tests/device/fake_tester.h"
#include "tests/support/instant_waiter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace devicetest {

struct HostCall {
  Bytes frame;
  int32_t length;
  int32_t seconds;
  int32_t microseconds;
  std::thread::id thread;
};

// Every callback the library made since the last clear.
std::vector<HostCall> host_calls();
void clear_host_calls();
// Every debug line the library logged since the test began.
std::vector<std::string> debug_lines();
void record_host_call(const unsigned char* frame, int32_t length, int32_t seconds,
                      int32_t microseconds);

// Fixed delays return at once, but only once the receive thread has handled everything the
// tester sent: the library reads what a reply left in its cache after such a delay.
class SettlingWaiter : public testsupport::InstantWaiter {
 public:
  SettlingWaiter(FakeTester& tester, int max_event_wait_ms = -1)
      : InstantWaiter(max_event_wait_ms), tester_(tester) {}
  void delay(int ms) override {
    InstantWaiter::delay(ms);
    tester_.wait_idle();
  }

 private:
  FakeTester& tester_;
};

// The library on a fresh fake tester: initialised, detected and connected (unless a test
// asks otherwise). Reply waits are real.
class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Init and detect the fake tester's adapter.
  void detect();
  // Init, detect and connect; the frames they sent are forgotten.
  void connect();
  // Connect, then switch to PG mode; the frames they sent are forgotten.
  void connect_pg();

  FakeTester tester;
  std::unique_ptr<SettlingWaiter> waiter = std::make_unique<SettlingWaiter>(tester);
};

// The 60-byte command frame with the given code and parameter bytes from offset 16.
Bytes command(uint16_t code, const Bytes& parameters = {}, size_t length = 60);

}  // namespace devicetest
