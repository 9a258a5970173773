#pragma once
// A simulator on a veth pair shared by the tests of one binary, restarted for each test, with a
// bare libpcap peer on the host end.

#include "tests/support/raw_peer.h"
#include "tests/support/sim_process.h"
#include "tests/support/veth_pair.h"

#include <gtest/gtest.h>

#include <iostream>
#include <memory>

namespace testsupport {

class SimLinkTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!veth_unavailable()) pair_ = new VethPair;
  }
  static void TearDownTestSuite() {
    delete pair_;
    pair_ = nullptr;
  }
  void SetUp() override {
    if (auto why = veth_unavailable()) GTEST_SKIP() << *why;
  }
  void TearDown() override {
    if (!sim_) return;
    if (HasFailure()) std::cerr << "simulator log:\n" << sim_->log_tail();
    peer_.reset();
    EXPECT_EQ(sim_->stop(), 0) << "the simulator did not end cleanly";
    sim_.reset();
  }
  void start(const std::vector<std::string>& options = {}) {
    sim_ = std::make_unique<SimProcess>(*pair_, options);
    peer_ = std::make_unique<RawPeer>(pair_->host_end());
  }
  // Sends the frame and returns the next frame of `reply` within the time.
  std::optional<Frame> ask(const Frame& command, uint16_t reply, int timeout_ms = 1000) {
    EXPECT_TRUE(peer_->send(command));
    return peer_->receive_code(reply, timeout_ms);
  }
  // Puts the simulator into PG mode with capture on for port 1 (port_bit 0) or 2 (0x0100).
  void capture_in_pg_mode(uint16_t port_bit) {
    Frame system = command_frame(0x8018);
    system[16] = 0x83;
    ASSERT_TRUE(ask(system, 0x4018));
    Frame control = command_frame(static_cast<uint16_t>(0x8005 | port_bit), 248);
    set_be16(control, 16, 0x8000 | 0x1000);
    ASSERT_TRUE(ask(control, static_cast<uint16_t>(0x4005 | port_bit)));
  }

  static inline VethPair* pair_ = nullptr;
  std::unique_ptr<SimProcess> sim_;
  std::unique_ptr<RawPeer> peer_;
};

}  // namespace testsupport
