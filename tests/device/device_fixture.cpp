/*
 * Puts the library into a known state around each test and records what it hands back. SetUp
 * resets it and empties both records, detect and connect take it step by step to a working link,
 * and TearDown closes the link before resetting. One mutex guards both records, because callbacks
 * can arrive on the receive thread while a test reads.
 */
#include "tests/device/device_fixture.h"

#include "device/connection.h"
#include "device/library_state.h"
#include "platform/debug_log.h"

#include <algorithm>
#include <mutex>

namespace devicetest {
namespace {
std::mutex calls_mutex;
std::vector<HostCall> calls;
std::vector<std::string> log_lines;
}  // namespace

std::vector<std::string> debug_lines() {
  std::lock_guard lock(calls_mutex);
  return log_lines;
}

std::vector<HostCall> host_calls() {
  std::lock_guard lock(calls_mutex);
  return calls;
}

void clear_host_calls() {
  std::lock_guard lock(calls_mutex);
  calls.clear();
}

void record_host_call(const unsigned char* frame, int32_t length, int32_t seconds,
                      int32_t microseconds) {
  HostCall c{Bytes(frame, frame + length), length, seconds, microseconds,
             std::this_thread::get_id()};
  std::lock_guard lock(calls_mutex);
  calls.push_back(std::move(c));
}

void DeviceTest::SetUp() {
  // A value left in the environment would override the choice by description.
  unsetenv("KORVEX_ADAPTER");
  device::reset_library();
  clear_host_calls();
  {
    std::lock_guard lock(calls_mutex);
    log_lines.clear();
  }
  platform::set_debug_log_hook([](const std::string& line) {
    std::lock_guard lock(calls_mutex);
    log_lines.push_back(line);
  });
}

void DeviceTest::TearDown() {
  device::close_link();
  device::reset_library();
  platform::set_debug_log_hook(nullptr);
}

void DeviceTest::detect() {
  ASSERT_EQ(Ravik_SYS_Init(record_host_call), 2);
  char description[60];
  ASSERT_EQ(Ravik_SYS_DetectRavikDevice(description), 1);
}

void DeviceTest::connect() {
  detect();
  ASSERT_EQ(Ravik_SYS_ConnectToRavikDevice(), 1);
  // Replies to the connect commands must be handled before the records are cleared, or late ones
  // would turn up in the test.
  tester.wait_idle();
  tester.clear_sent();
  clear_host_calls();
}

void DeviceTest::connect_pg() {
  connect();
  ASSERT_EQ(Ravik_SYS_ChangeToPGMode(), 1);
  tester.wait_idle();
  tester.clear_sent();
}

Bytes command(uint16_t code, const Bytes& parameters, size_t length) {
  Bytes b = message(code, length);
  // Destination and source addresses fill bytes 0 to 11; message has already set the EtherType and
  // code in 12 to 15.
  std::fill(b.begin(), b.begin() + 6, 0xFF);
  std::fill(b.begin() + 6, b.begin() + 12, 0x11);
  std::copy(parameters.begin(), parameters.end(), b.begin() + 16);
  return b;
}

}  // namespace devicetest
