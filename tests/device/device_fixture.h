#pragma once
// A connected library on a fake tester, with every host callback recorded.

#include "device/KorvexAPI.h"
#include "tests/device/fake_tester.h"
#include "tests/support/instant_waiter.h"

#include <gtest/gtest.h>

#include <memory>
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
void record_host_call(const unsigned char* frame, int32_t length, int32_t seconds,
                      int32_t microseconds);

// The library on a fresh fake tester: initialised, detected and connected (unless a test
// asks otherwise). Fixed delays return at once; reply waits are real.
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
  std::unique_ptr<testsupport::InstantWaiter> waiter =
      std::make_unique<testsupport::InstantWaiter>();
};

// The 60-byte command frame with the given code and parameter bytes from offset 16.
Bytes command(uint16_t code, const Bytes& parameters = {}, size_t length = 60);

}  // namespace devicetest
