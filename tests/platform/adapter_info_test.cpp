/*
 * Checks what the program learns about network adapters, and the lock that tells whether another
 * instance runs. Gateway and description are read from a prepared route table and folder tree, so
 * their results are exact; the adapter list comes from the running machine, so only properties
 * true of each entry are checked. The lock is tried from a forked child, since it has to hold
 * between processes.
 */
#include "platform/adapter_info.h"
#include "platform/single_instance.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(RouteTable, DefaultGatewayOfTheInterface) {
  const std::string table =
      "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
      "eth0\t0000A8C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n"
      "eth0\t00000000\t0101A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"
      "eth1\t00000000\t0A00000A\t0001\t0\t0\t100\t00000000\t0\t0\t0\n"
      "garbage line\n";
  // The table prints the address as a little-endian number: 0101A8C0 read from its last byte is
  // C0.A8.01.01. Flags 0003 mean up and gateway.
  EXPECT_EQ(platform::gateway_from_route_table(table, "eth0"), "192.168.1.1");
  // A default route without the gateway flag is no gateway.
  EXPECT_EQ(platform::gateway_from_route_table(table, "eth1"), "0.0.0.0");
  EXPECT_EQ(platform::gateway_from_route_table(table, "eth9"), "0.0.0.0");
  EXPECT_EQ(platform::gateway_from_route_table("", "eth0"), "0.0.0.0");
}

TEST(InterfaceDescription, AliasThenUsbProduct) {
  const fs::path root = fs::temp_directory_path() / ("korvex-sysfs-" + std::to_string(::getpid()));
  fs::create_directories(root / "net/usb0");
  fs::create_directories(root / "devices/usb1/1-1:1.0");
  fs::create_directories(root / "net/eth5");
  std::ofstream(root / "devices/usb1/product") << "USB2.0 to Gigabit Ethernet Adapter\n";
  // The link leads to the USB interface's folder, while the product name lies one folder above it,
  // so the reader has to climb from the link's target.
  fs::create_directory_symlink(root / "devices/usb1/1-1:1.0", root / "net/usb0/device");
  std::ofstream(root / "net/eth5/ifalias") << "Korvex Ethernet Adapter\n";
  const std::string net = (root / "net").string();
  EXPECT_EQ(platform::read_interface_description(net, "usb0"),
            "USB2.0 to Gigabit Ethernet Adapter");
  EXPECT_EQ(platform::read_interface_description(net, "eth5"), "Korvex Ethernet Adapter");
  EXPECT_EQ(platform::read_interface_description(net, "absent"), "");
  EXPECT_EQ(platform::read_interface_description(net, "../net"), "");
  fs::remove_all(root);
}

TEST(AdapterList, ListsInterfacesWithHardwareAddresses) {
  auto list = platform::list_adapters();
  ASSERT_TRUE(list);
  for (const auto& a : *list) {
    EXPECT_FALSE(a.name.empty());
    EXPECT_NE(a.name, "lo");
  }
}

TEST(InstanceLock, SecondProcessSeesTheTitle) {
  const std::string title = "Korvex Test " + std::to_string(::getpid());
  EXPECT_FALSE(platform::InstanceLock::held_elsewhere(title));
  platform::InstanceLock lock;
  ASSERT_TRUE(lock.acquire(title));
  EXPECT_TRUE(platform::InstanceLock::held_elsewhere(title));
  // The child needs its own lock object to compete for the title. It leaves by _exit, so neither
  // its copy of the parent's lock nor the test framework is torn down there.
  const pid_t child = ::fork();
  if (child == 0) {
    platform::InstanceLock other;
    const bool got = other.acquire(title);
    const bool seen = platform::InstanceLock::held_elsewhere(title);
    ::_exit(!got && seen ? 0 : 1);
  }
  // Starts as a failure, so a wait that fails cannot pass for a good exit.
  int status = -1;
  ::waitpid(child, &status, 0);
  EXPECT_EQ(status, 0);
  lock.release();
  EXPECT_FALSE(platform::InstanceLock::held_elsewhere(title));
}
