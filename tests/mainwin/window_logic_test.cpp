// What the main window shows, computed without windows: link texts, menu states, the counter
// dump and the adapter properties.

#include "core/adapter_properties.h"
#include "core/counter_dump.h"
#include "core/link_display.h"
#include "core/mode_menu_state.h"
#include "core/program_state.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <utility>

// Checks the texts, picture numbers and speed derived from a link code. No window is needed,
// because LinkDisplayFor returns them all in one record.
TEST(LinkDisplay, EveryCode) {
  struct Case {
    uint16_t code;
    const char* text;
    int tree, button;
    const char *link, *duplex, *speed;
    int mbps;
  };
  // Codes 0 to 3 and 4 to 7 show the same things. In both groups bit 0 means full duplex and bit 1
  // means 100: code 5 is binary 101, so 10 Full, and code 6 is 110, so 100 Half. Code 8, the first
  // one past the range, is shown as Link Down just like 255.
  const Case cases[] = {
      {0, "Port A 10 Half", 22, 25, "Link Up", "Half", "10", 10},
      {4, "Port A 10 Half", 22, 25, "Link Up", "Half", "10", 10},
      {1, "Port A 10 Full", 22, 25, "Link Up", "Full", "10", 10},
      {5, "Port A 10 Full", 22, 25, "Link Up", "Full", "10", 10},
      {2, "Port A 100 Half", 19, 19, "Link Up", "Half", "100", 100},
      {6, "Port A 100 Half", 19, 19, "Link Up", "Half", "100", 100},
      {3, "Port A 100 Full", 19, 19, "Link Up", "Full", "100", 100},
      {7, "Port A 100 Full", 19, 19, "Link Up", "Full", "100", 100},
      {255, "Port A Link Down", 23, 26, "Link Down", "-", "-", 0},
      {8, "Port A Link Down", 23, 26, "Link Down", "-", "-", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const LinkDisplay d = LinkDisplayFor(1, c.code);
    EXPECT_EQ(d.tree_text, c.text);
    EXPECT_EQ(d.tree_picture, c.tree);
    EXPECT_EQ(d.tool_button_picture, c.button);
    EXPECT_EQ(d.LinkText, c.link);
    EXPECT_EQ(d.DuplexText, c.duplex);
    EXPECT_EQ(d.SpeedText, c.speed);
    EXPECT_EQ(d.SpeedMbps, c.mbps);
  }
  // The port number only chooses the letter, so one code is enough to check port 2.
  EXPECT_EQ(LinkDisplayFor(2, 7).tree_text, "Port B 100 Full");
}

TEST(ModeMenuState, TablePerMode) {
  // A mode that is not set has no menu state at all, so callers must test the result before they
  // read through it, as the lines below do for known modes.
  EXPECT_FALSE(MenuStateForMode(ModeNotSet));
  const ModeMenuState tap = *MenuStateForMode(ModeTap);
  EXPECT_FALSE(tap.MatrixSetup || tap.DTrailer || tap.FlowControl || tap.RxBERT1);
  EXPECT_FALSE(tap.ViewCapturePG_visible);
  EXPECT_TRUE(tap.ViewCaptureWindowTAP_visible);
  // An empty value is not the same as false here: TAP says nothing about the port A items, while
  // the NIC modes say true or false.
  EXPECT_FALSE(tap.ViewCapturePortA.has_value());
  EXPECT_FALSE(tap.tbPortA_down.has_value());
  const ModeMenuState pg = *MenuStateForMode(ModePg);
  EXPECT_TRUE(pg.MatrixSetup && pg.DTrailer && pg.FlowControl && pg.RxBERT1 && pg.padding_enabled);
  EXPECT_TRUE(pg.miSetMediaTypePG_visible);
  EXPECT_FALSE(pg.miSetMediaTypeTAP_visible);
  // Visible and enabled are separate. In PG the TAP item is hidden but enabled; in NIC A, further
  // down, it is visible but disabled.
  EXPECT_TRUE(pg.miSetMediaTypeTAP_enabled);
  const ModeMenuState a = *MenuStateForMode(ModeNicA);
  const ModeMenuState b = *MenuStateForMode(ModeNicB);
  EXPECT_EQ(a.ViewCapturePortA, true);
  EXPECT_EQ(a.ViewCapturePortB, false);
  EXPECT_EQ(b.ViewCapturePortA, false);
  EXPECT_TRUE(a.tbPortA_enabled && !a.tbPortB_enabled && *a.tbPortA_down && !*a.tbPortB_down);
  EXPECT_TRUE(!b.tbPortA_enabled && b.tbPortB_enabled && !*b.tbPortA_down && *b.tbPortB_down);
  EXPECT_FALSE(a.CaptureSetup || a.miSetMediaTypeTAP_enabled);
  EXPECT_TRUE(a.miSetMediaTypeTAP_visible);
  EXPECT_STREQ(a.status_text, "Mode: NIC mode");
  EXPECT_STREQ(b.status_text, "Mode: NIC mode");
}

TEST(CounterDump, TwoBlocksOf51Lines) {
  PortCounters_T a, b;
  a.Counter[Rx] = 255;
  a.Counter[BERTErr] = 99;
  b.Counter[LateCol] = 0x1122334455667788ull;
  // The clock is passed in and fixed at one year after the epoch. Date and time are still checked
  // only by their length, 10 and 8 characters after the nine of the tag.
  const std::string text = CounterDumpText(a, b, [] { return std::time_t{86400 * 365}; });
  std::vector<std::string> lines;
  size_t start = 0;
  // Cuts the text at each CR LF and moves start two characters past it. Text after the last line
  // end would leave start short of the size, which the next check catches.
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  EXPECT_EQ(start, text.size());  // every line ends in CR LF
  ASSERT_EQ(lines.size(), 102u);
  EXPECT_EQ(lines[0], "#Remark");
  EXPECT_EQ(lines[1].rfind("@SysDate ", 0), 0u);
  EXPECT_EQ(lines[1].size(), 9u + 10u);
  EXPECT_EQ(lines[2].size(), 9u + 8u);
  EXPECT_EQ(lines[3], "@RecSN 19");
  EXPECT_EQ(lines[4], "PortID   1");
  EXPECT_EQ(lines[5], "Rx, 0x00000000000000FF");
  EXPECT_EQ(lines[7], "RxCap, 0x0000000000000000");
  EXPECT_EQ(text.find("99"), std::string::npos);  // no BERT line
  EXPECT_EQ(lines[50], "");
  EXPECT_EQ(lines[55], "PortID   2");
  EXPECT_EQ(lines[100], "LateCol, 0x1122334455667788");
}

TEST(CounterDump, PathIsASettingInsideOrTheProgramFolder) {
  AppDir.set("/opt/korvex");
  ::unsetenv("KORVEX_COUNTER_DUMP");
  EXPECT_EQ(CounterDumpPath(), "/opt/korvex/counter.txt");
  // The setting never leads out of the program folder.
  const std::pair<const char*, const char*> cases[] = {
      {"dump.txt", "/opt/korvex/dump.txt"},
      {"/tmp/dump.txt", "/opt/korvex/tmp/dump.txt"},
      {"../../etc/passwd", "/opt/korvex/etc/passwd"},
      {"Log/../../x.txt", "/opt/korvex/Log/x.txt"},
  };
  // Parts that are ".." are dropped rather than resolved: "Log/../../x.txt" becomes Log/x.txt and
  // not x.txt. A leading slash is dropped too, so an absolute path lands below the program folder.
  for (const auto& [setting, path] : cases) {
    ::setenv("KORVEX_COUNTER_DUMP", setting, 1);
    EXPECT_EQ(CounterDumpPath(), path) << setting;
  }
  ::unsetenv("KORVEX_COUNTER_DUMP");
}

TEST(AdapterProperties, FirstTesterAdapterInSystemOrder) {
  ::unsetenv("KORVEX_ADAPTER");
  // The first adapter is no tester, while the other two both qualify, so finding usb0 shows that
  // the search takes the first match in list order.
  std::vector<platform::AdapterInfo> list(3);
  list[0] = {"eth0", "Intel", {1, 2, 3, 4, 5, 6}, "10.0.0.2", "255.0.0.0", "10.0.0.1"};
  list[1] = {"usb0",
             "ASIX AX88178 USB2.0 to Gigabit Eth",
             {0xAA, 0xBB, 0xCC, 0x01, 0x02, 0x03},
             "192.168.1.5",
             "255.255.255.0",
             "192.168.1.1"};
  list[2] = {"usb1", "Korvex Ethernet Adapter #2", {}, "0.0.0.0", "0.0.0.0", "0.0.0.0"};
  RavikDeviceInfo_T info;
  ASSERT_EQ(ReadAdapterInfo(list, info), 1);
  // The description shown is the product's own text and not the one the system gave for usb0.
  EXPECT_EQ(AdapterPropertyLines(info),
            (std::vector<std::string>{"Adapter Name: usb0", "Description: Korvex Ethernet Adapter",
                                      "MAC Address: AA-BB-CC-01-02-03", "IP Address: 192.168.1.5",
                                      "IP Mask: 255.255.255.0", "Gateway IP: 192.168.1.1"}));
  // The setting names the adapter outright.
  ::setenv("KORVEX_ADAPTER", "usb1", 1);
  // The named adapter wins although usb0 still comes first in the list.
  ASSERT_EQ(ReadAdapterInfo(list, info), 1);
  EXPECT_EQ(info.AdapterName, "usb1");
  ::unsetenv("KORVEX_ADAPTER");
  // Not found: the record keeps its texts.
  std::vector<platform::AdapterInfo> none(1, list[0]);
  // With only eth0 in the list the result is 0, and info still holds usb1 from the read before.
  // Callers must go by the return value, since the record alone looks valid.
  EXPECT_EQ(ReadAdapterInfo(none, info), 0);
  EXPECT_EQ(info.AdapterName, "usb1");
}
