/*
 * Checks how the library picks its adapter and where an interface's description comes from. The
 * DeviceTest cases set the fake tester's adapter list, run init and detection, and often connect
 * to see which adapter was really opened. Connecting relies on the choice detection made, so the
 * order of calls matters. The SysfsTree cases need no library state: they build a small directory
 * tree and pass its path to interface_description.
 */
#include "device/discovery.h"
#include "device/interface_description.h"
#include "tests/device/device_fixture.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace devicetest;

namespace {

// One adapter list and its outcome. found serves as the expected result of both detection and
// connection, since connecting fails when nothing was chosen.
struct DetectCase {
  const char* what;
  std::vector<device::AdapterListing> adapters;
  RavikResult found;
  std::string description;  // what the caller's buffer holds afterwards
  std::string opened;       // the adapter connect opens, "" when none is chosen
};

class Detect : public DeviceTest, public ::testing::WithParamInterface<DetectCase> {};

TEST_P(Detect, ChoosesTheFirstAdapterWhoseDescriptionBeginsWithAnAdapterText) {
  const DetectCase& c = GetParam();
  tester.adapters = c.adapters;
  Ravik_SYS_Init(record_host_call);
  char buffer[60];
  // Leaves no terminator in the buffer, so the string comparison below holds only if the library
  // writes one.
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(Ravik_SYS_DetectRavikDevice(buffer), c.found);
  EXPECT_EQ(std::string(buffer), c.description);
  EXPECT_EQ(Ravik_SYS_ConnectToRavikDevice(), c.found);
  EXPECT_EQ(tester.opened_name(), c.opened);
}

const std::string kLong(2000, 'k');

// The two texts are matched differently. The product text counts up to "Korvex Ethernet Adap", its
// first 20 letters, so "Adapxyz" passes, while the chip text fails when its last letter is
// missing. List order decides between them, not which text matched. The long description has 24
// characters before the run of k, so the 59 that fit keep 35 of them.
INSTANTIATE_TEST_SUITE_P(
    Adapters, Detect,
    ::testing::Values(
        DetectCase{"product text",
                   {{"eth0", "Intel"}, {"k0", "Korvex Ethernet Adapter"}},
                   1,
                   "Korvex Ethernet Adapter",
                   "k0"},
        DetectCase{"text continues",
                   {{"k1", "Korvex Ethernet Adapter #2"}},
                   1,
                   "Korvex Ethernet Adapter #2",
                   "k1"},
        DetectCase{"last three letters may differ",
                   {{"k2", "Korvex Ethernet Adapxyz"}},
                   1,
                   "Korvex Ethernet Adapxyz",
                   "k2"},
        DetectCase{"chip text",
                   {{"u0", "USB2.0 to Gigabit Ethernet Adapter"}},
                   1,
                   "USB2.0 to Gigabit Ethernet Adapter",
                   "u0"},
        DetectCase{"chip text cut",
                   {{"u1", "USB2.0 to Gigabit Ethernet Adapte"}},
                   0,
                   "NULL Description",
                   ""},
        DetectCase{
            "text in front", {{"k3", "My Korvex Ethernet Adapter"}}, 0, "NULL Description", ""},
        DetectCase{
            "first listed wins whichever text",
            {{"u2", "USB2.0 to Gigabit Ethernet Adapter"}, {"k4", "Korvex Ethernet Adapter"}},
            1,
            "USB2.0 to Gigabit Ethernet Adapter",
            "u2"},
        DetectCase{"no description", {{"eth1", ""}}, 0, "NULL Description", ""},
        DetectCase{"pseudo-devices are never picked",
                   {{"any", "Korvex Ethernet Adapter"},
                    {"nflog", "Korvex Ethernet Adapter"},
                    {"dbus-system", "Korvex Ethernet Adapter"},
                    {"bluetooth-monitor", "Korvex Ethernet Adapter"},
                    {"k5", "Korvex Ethernet Adapter 5"}},
                   1,
                   "Korvex Ethernet Adapter 5",
                   "k5"},
        DetectCase{"long description is cut for the caller",
                   {{"k6", "Korvex Ethernet Adapter " + kLong}},
                   1,
                   ("Korvex Ethernet Adapter " + kLong).substr(0, 59),
                   "k6"}),
    [](const auto& param) { return "case" + std::to_string(param.index); });

// A failed listing differs from a list without a match, which writes "NULL Description" into the
// buffer.
TEST_F(DeviceTest, ListingFailureLeavesTheBufferAlone) {
  tester.list_fails = true;
  Ravik_SYS_Init(record_host_call);
  char buffer[60] = "untouched";
  EXPECT_EQ(Ravik_SYS_DetectRavikDevice(buffer), 0);
  EXPECT_STREQ(buffer, "untouched");
  EXPECT_EQ(Ravik_SYS_ConnectToRavikDevice(), 0);
}

// The call is given no buffer size, so callers must provide 60 bytes: 59 characters and the
// terminator. The 20 spare bytes here reveal a write beyond that.
TEST_F(DeviceTest, NeverWritesPastTheCallerBuffer) {
  tester.adapters = {{"k0", "Korvex Ethernet Adapter" + std::string(5000, 'z')}};
  Ravik_SYS_Init(record_host_call);
  char buffer[80];
  std::memset(buffer, 'x', sizeof buffer);
  EXPECT_EQ(Ravik_SYS_DetectRavikDevice(buffer), 1);
  EXPECT_EQ(std::strlen(buffer), 59u);
  for (size_t i = 60; i < sizeof buffer; ++i) EXPECT_EQ(buffer[i], 'x');
}

TEST_F(DeviceTest, OnlyTheFirstTwentyAdaptersAreConsidered) {
  tester.adapters.clear();
  // Fills places 0 to 19, which leaves the matching adapter as the twenty-first and out of reach.
  for (int i = 0; i < 20; ++i) tester.adapters.push_back({"eth" + std::to_string(i), "other"});
  tester.adapters.push_back({"k0", "Korvex Ethernet Adapter"});
  Ravik_SYS_Init(record_host_call);
  char buffer[60];
  EXPECT_EQ(Ravik_SYS_DetectRavikDevice(buffer), 0);
}

// The named adapter wins although its description matches neither text and a matching one is
// listed before it.
TEST_F(DeviceTest, AdapterSettingNamesTheAdapterOutright) {
  tester.adapters = {{"k0", "Korvex Ethernet Adapter"}, {"veth1", "plain"}};
  setenv("KORVEX_ADAPTER", "veth1", 1);
  Ravik_SYS_Init(record_host_call);
  char buffer[60];
  EXPECT_EQ(Ravik_SYS_DetectRavikDevice(buffer), 1);
  EXPECT_STREQ(buffer, "plain");
  EXPECT_EQ(Ravik_SYS_ConnectToRavikDevice(), 1);
  EXPECT_EQ(tester.opened_name(), "veth1");

  // A name that is not listed fails outright; there is no fallback to k0, which would match by
  // description.
  setenv("KORVEX_ADAPTER", "missing0", 1);
  EXPECT_EQ(Ravik_SYS_DetectRavikDevice(buffer), 0);
  EXPECT_STREQ(buffer, "NULL Description");

  // Naming a pseudo-device in the setting does not get round the rule against picking one, even
  // when it is listed.
  setenv("KORVEX_ADAPTER", "any", 1);
  tester.adapters.push_back({"any", "Pseudo-device that captures on all interfaces"});
  EXPECT_EQ(Ravik_SYS_DetectRavikDevice(buffer), 0);
  unsetenv("KORVEX_ADAPTER");
}

// Beside the results 0, the library tells why a start failed, for the host to say what to mend.
TEST_F(DeviceTest, AFailedStartSaysWhy) {
  Ravik_SYS_Init(record_host_call);
  char detail[256];
  tester.list_fails = true;
  // Detection accepts a null buffer when the caller does not want the description.
  EXPECT_EQ(Ravik_SYS_DetectRavikDevice(nullptr), 0);
  EXPECT_EQ(Ravik_SYS_GetStartFailure(detail, sizeof detail),
            uint32_t{RAVIK_START_NO_ADAPTER_LIST});
  tester.list_fails = false;

  // With no match, the detail lists what was seen as name and description, with a substitute text
  // for an empty description.
  tester.adapters = {{"eth0", "Intel"}, {"eth1", ""}};
  EXPECT_EQ(Ravik_SYS_DetectRavikDevice(nullptr), 0);
  EXPECT_EQ(Ravik_SYS_GetStartFailure(detail, sizeof detail),
            uint32_t{RAVIK_START_NO_TESTER_ADAPTER});
  EXPECT_EQ(std::string(detail), "eth0 (Intel), eth1 (No NIC description available)");
  // Cut to the caller's buffer, terminated.
  std::memset(detail, 'x', sizeof detail);
  // Five bytes hold four characters and the terminator, which is exactly "eth0".
  Ravik_SYS_GetStartFailure(detail, 5);
  EXPECT_EQ(std::string(detail), "eth0");

  tester.adapters = {{"k0", "Korvex Ethernet Adapter"}};
  ASSERT_EQ(Ravik_SYS_DetectRavikDevice(nullptr), 1);
  // The successful detection has replaced the earlier reason. A null buffer of size 0 is accepted
  // when only the reason is wanted.
  EXPECT_EQ(Ravik_SYS_GetStartFailure(nullptr, 0), uint32_t{RAVIK_START_OK});
  tester.open_fails = true;
  EXPECT_EQ(Ravik_SYS_ConnectToRavikDevice(), 0);
  EXPECT_EQ(Ravik_SYS_GetStartFailure(detail, sizeof detail), uint32_t{RAVIK_START_OPEN_FAILED});
  EXPECT_EQ(std::string(detail), "k0");
  tester.open_fails = false;

  // The adapter now opens, but command 0x8018 gets no reply. The detail is again the adapter name,
  // so only the reason separates this from a failed open.
  tester.ignore(0x8018);
  EXPECT_EQ(Ravik_SYS_ConnectToRavikDevice(), 0);
  EXPECT_EQ(Ravik_SYS_GetStartFailure(detail, sizeof detail), uint32_t{RAVIK_START_NO_ANSWER});
  EXPECT_EQ(std::string(detail), "k0");
}

// libpcap lists capture sources such as these beside real interfaces. The loopback interface lo is
// a real one and must not be caught.
TEST(PseudoDevice, Names) {
  for (const char* name : {"any", "nflog", "nfqueue", "dbus-system", "dbus-session", "bluetooth0",
                           "bluetooth-monitor", "usbmon1"})
    EXPECT_TRUE(device::is_pseudo_device(name)) << name;
  for (const char* name : {"eth0", "enx00e04c680001", "veth-korvex", "lo", "wlan0"})
    EXPECT_FALSE(device::is_pseudo_device(name)) << name;
}

// A scratch copy of the sysfs layout. The process id in its name keeps test processes running side
// by side apart, and SetUp first removes whatever an earlier process with the same id left.
class SysfsTree : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("korvex-sysfs-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "class/net");
  }
  void TearDown() override { fs::remove_all(root); }
  static void write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  fs::path net() const { return root / "class/net"; }
  fs::path root;
};

TEST_F(SysfsTree, AliasComesFirst) {
  // Sysfs values end in a newline, which must not become part of the description.
  write(net() / "veth0/ifalias", "Korvex Ethernet Adapter\n");
  EXPECT_EQ(device::interface_description("veth0", net()), "Korvex Ethernet Adapter");
}

TEST_F(SysfsTree, UsbProductStringWhenThereIsNoAlias) {
  const fs::path usb_device = root / "devices/usb1/1-1";
  write(usb_device / "idProduct", "8153\n");
  write(usb_device / "product", "USB2.0 to Gigabit Ethernet Adapter\n");
  fs::create_directories(usb_device / "1-1:1.0");
  // An alias holding just a newline counts as none. This write also creates the enx1 directory,
  // which must exist before the link is made in it.
  write(net() / "enx1/ifalias", "\n");
  // The link leads to the USB interface directory, while the product text lies in the device
  // directory above it.
  fs::create_directory_symlink(usb_device / "1-1:1.0", net() / "enx1/device");
  EXPECT_EQ(device::interface_description("enx1", net()), "USB2.0 to Gigabit Ethernet Adapter");
}

TEST_F(SysfsTree, NothingDescribesAPciCardOrAStrangeName) {
  const fs::path pci = root / "devices/pci0000:00/0000:00:03.0";
  // A PCI device has a vendor number but no product text to read, so the result is empty.
  write(pci / "vendor", "0x8086\n");
  fs::create_directories(net() / "eth0");
  fs::create_directory_symlink(pci, net() / "eth0/device");
  EXPECT_EQ(device::interface_description("eth0", net()), "");
  EXPECT_EQ(device::interface_description("missing", net()), "");
  // The file really exists where "../secret" would lead, so the empty result shows that the name
  // was refused, not that nothing was found.
  write(root / "class/secret/ifalias", "not an interface");
  EXPECT_EQ(device::interface_description("../secret", net()), "");
  EXPECT_EQ(device::interface_description("..", net()), "");
  EXPECT_EQ(device::interface_description("", net()), "");
}

}  // namespace
