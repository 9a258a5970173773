// Frame states and the exact device records GetParameter builds from them.
#include "tests/capturesetup/capture_setup_fixture.h"

#include <functional>

namespace capturesetup_test {
namespace {

using portsetup::CaptureSetupFrame;
using portsetup::TemplateIndex;

// These strings serve as wanted bytes, and the MAC ones also as the text of a wizard cell. The MAC
// strings end in a space, which HexBytes skips.
constexpr const char* kSip = "C0 A8 01 0A";  // 192.168.1.10
constexpr const char* kDip = "0A 00 00 01";  // 10.0.0.1
constexpr const char* kMacA = "00 11 22 33 44 55 ";
constexpr const char* kMacB = "AA BB CC DD EE FF ";

// The cases fill this by position, so the order of the fields matters: {true, false, true} means
// VLAN and destination address.
struct TemplateOptions {
  bool vlan = false, sip = false, dip = false, src = false, dst = false;
};

// "Advanced" with the filter ticked, its template chosen and then its option boxes ticked.
void UseTemplate(CaptureSetupFrame& f, int filter, TemplateIndex t, TemplateOptions o) {
  f.rbAdvanced.SetChecked(true);
  (filter == 1 ? f.chkFilter1 : f.chkFilter2).SetChecked(true);
  // The controls come as pointers into the frame, so setting them through this const copy changes
  // the frame itself.
  const portsetup::FilterControls c = f.Filter(filter);
  c.rbTemplate[t]->SetChecked(true);
  // Addresses and ports are filled in for each template, ticked or not. A case without the option
  // boxes thus also shows that unticked values stay out of the record.
  c.VMIPedtSIP->Fields = {"192", "168", "1", "10"};
  c.VMIPedtDIP->Fields = {"10", "0", "0", "1"};
  c.edtTCPSrcPort->Text = "80";
  c.edtTCPDstPort->Text = "40000";
  c.chkVLAN->SetChecked(o.vlan);
  c.chkSIP->SetChecked(o.sip);
  c.chkDIP->SetChecked(o.dip);
  c.chkTCPSrcPort->SetChecked(o.src);
  c.chkTCPDstPort->SetChecked(o.dst);
}

// The given pair of the layer's grid; the other pair writes nothing at layer 2 (no direction)
// and the EtherType row at layer 3 (Any to Any), where every pair writes rows.
void UseWizard(CaptureSetupFrame& f, int layer, int pair, std::string s1, std::string direction,
               std::string s2) {
  f.rbWizard.SetChecked(true);
  // Item 0 is layer 2 and item 1 is layer 3, the same numbering that picks the grid below.
  f.cbWizard_Layer.SetItemIndex(layer);
  portsetup::WizardGrid& grid = layer == 0 ? f.AdvStringGridWizard : f.AdvStringGridWizardL3;
  // With pairs numbered 1 and 2, 2 - pair is the index of the other one: pair 1 gives index 1,
  // pair 2 gives index 0.
  grid.Pairs[std::size_t(2 - pair)] =
      layer == 0 ? portsetup::StationPair{} : portsetup::StationPair{"Any", "--->", "Any"};
  grid.Pairs[std::size_t(pair - 1)] = {std::move(s1), std::move(direction), std::move(s2)};
}

// Length 2 at offset 12 covers the EtherType, 08 00 for IPv4. The zeros after it equal what a
// zeroed record holds there anyway.
const RowSpec kAnyEther{1, 2, 12, "08 00 00 00 00 00", "FF FF 00 00 00 00"};
const FilterSpec kAnyIp{{kAnyEther}, 0x01, 0};

// One frame state and the record it must give. A case that names no second filter still checks it,
// since the default stands for a filter with zero rows, enable and logic.
struct Case {
  const char* name;
  std::function<void(CaptureSetupFrame&)> setup;
  // The parts add up: filter 1 gives 1, filter 2 gives 2, the serial number and DI boxes together
  // 12, and the CRC, dribble and align boxes together 112. With everything ticked that makes 1 + 2
  // + 12 + 112 = 127.
  uint32_t ctrl;
  FilterSpec filter1;
  FilterSpec filter2 = {};
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// Failures then show the case name instead of a dump of the object.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The tag's type sits at offset 12, where an untagged frame has its EtherType, which moves to 16.
// It takes row 1 in each VLAN case and pushes the other rows down by one.
const RowSpec kVlanRow{1, 2, 12, "81 00", "FF FF"};

// In each filter spec the enable byte has bit n - 1 set for row n, so rows 1 to 3 give 0x07 and
// rows 1, 2, 4 and 5 give 0x1B. For the templates the logic number is one less than the number of
// rows: four rows give 0x0F and 3. The two-way wizard cases differ, with logic 8 at layer 2 and 1
// or 6 at layer 3 once an address is given.
std::vector<Case> Cases() {
  // The inner lambda runs long after this call has returned, so it holds its own copies of the
  // template and options.
  const auto tmpl = [](TemplateIndex t, TemplateOptions o) {
    return [t, o](CaptureSetupFrame& f) { UseTemplate(f, 1, t, o); };
  };
  const TemplateOptions alone;
  const TemplateOptions vlan{true};
  const TemplateOptions addresses{false, true, true};
  const TemplateOptions ports{false, false, false, true, true};
  const TemplateOptions all{true, true, true, true, true};
  const TemplateOptions all_but_vlan{false, true, true, true, true};
  // The row is a parameter because the templates place the EtherType differently: TCP and UDP put
  // it last, ICMP, IGMP and IP ahead of the protocol and addresses.
  const auto ether = [](int row, uint32_t off) { return RowSpec{row, 2, off, "08 00", "FF FF"}; };
  // The protocol is byte 9 of the IPv4 header, which follows 14 bytes of Ethernet: 14 + 9 = 23, or
  // 27 behind a VLAN tag. The values are hex, so UDP's 17 is "11".
  const auto proto = [](int row, uint32_t off, const char* p) {
    return RowSpec{row, 1, off, p, "FF"};
  };
  // In IPv4 the source address is at 14 + 12 = 26 and the destination at 14 + 16 = 30. In ARP the
  // sender's address is at 14 + 14 = 28 and the target's at 14 + 24 = 38.
  const auto addr = [](int row, uint32_t off, const char* a) {
    return RowSpec{row, 4, off, a, "FF FF FF FF"};
  };
  // The source port is at 14 + 20 = 34 and the destination port at 36, which holds for an IPv4
  // header without options. Ports are in network byte order: 80 is 00 50 and 40000 is 9C 40.
  const auto port = [](int row, uint32_t off, const char* p) {
    return RowSpec{row, 2, off, p, "FF FF"};
  };
  using portsetup::TemplateARP, portsetup::TemplateICMP, portsetup::TemplateIGMP,
      portsetup::TemplateIP, portsetup::TemplateTCP, portsetup::TemplateUDP;

  // Fills pair 1, whose rows land in filter 1. Forward wants the second station at offset 0
  // (destination) and the first at 6 (source), and backward swaps them. Two-way takes the backward
  // rows as rows 1 and 2, then the forward match split into 2 + 4 bytes: offsets 0 and 2 for the
  // destination, 6 and 8 for the source.
  const auto l2 = [](std::string s1, std::string d, std::string s2) {
    return [=](CaptureSetupFrame& f) { UseWizard(f, 0, 1, s1, d, s2); };
  };
  // Forward wants the first station at 26 and the second at 30, and backward swaps them. Two-way
  // between two addresses puts both at 26 in rows 1 and 2 and both at 30 in rows 4 and 5, leaving
  // row 3 and the EtherType out. An empty direction gives the same form of rows as two-way. Filter
  // 2 holds the EtherType row from the untouched "Any" pair.
  const auto l3 = [](std::string s1, std::string d, std::string s2) {
    return [=](CaptureSetupFrame& f) { UseWizard(f, 1, 1, s1, d, s2); };
  };
  const char* ff6 = "FF FF FF FF FF FF";
  // A layer-2 "Any" still takes an enabled row, with value and mask zero. At layer 3 an "Any"
  // address gets no row of its own.
  const char* z6 = "00 00 00 00 00 00";
  const char* z4 = "00 00 00 00";
  const RowSpec any_ether = kAnyEther;
  // An address is four bytes, padded here to six with zeros that the mask m6 leaves out. The
  // length of these rows stays 4.
  const char* sip6 = "C0 A8 01 0A 00 00";
  const char* dip6 = "0A 00 00 01 00 00";
  const char* m6 = "FF FF FF FF 00 00";

  return {
      // Templates alone.
      {"tcp", tmpl(TemplateTCP, alone), 1, {{proto(1, 23, "06"), ether(2, 12)}, 0x03, 1}},
      {"arp", tmpl(TemplateARP, alone), 1, {{{1, 2, 12, "08 06", "FF FF"}}, 0x01, 0}},
      {"icmp", tmpl(TemplateICMP, alone), 1, {{ether(1, 12), proto(2, 23, "01")}, 0x03, 1}},
      {"igmp", tmpl(TemplateIGMP, alone), 1, {{ether(1, 12), proto(2, 23, "02")}, 0x03, 1}},
      {"ip", tmpl(TemplateIP, alone), 1, {{ether(1, 12)}, 0x01, 0}},
      {"udp", tmpl(TemplateUDP, alone), 1, {{proto(1, 23, "11"), ether(2, 12)}, 0x03, 1}},
      // With a VLAN tag every position from the EtherType on moves by four.
      {"tcp_vlan",
       tmpl(TemplateTCP, vlan),
       1,
       {{kVlanRow, proto(2, 27, "06"), ether(3, 16)}, 0x07, 2}},
      {"arp_vlan", tmpl(TemplateARP, vlan), 1, {{kVlanRow, {2, 2, 16, "08 06", "FF FF"}}, 0x03, 1}},
      {"icmp_vlan",
       tmpl(TemplateICMP, vlan),
       1,
       {{kVlanRow, ether(2, 16), proto(3, 27, "01")}, 0x07, 2}},
      {"igmp_vlan",
       tmpl(TemplateIGMP, vlan),
       1,
       {{kVlanRow, ether(2, 16), proto(3, 27, "02")}, 0x07, 2}},
      {"ip_vlan", tmpl(TemplateIP, vlan), 1, {{kVlanRow, ether(2, 16)}, 0x03, 1}},
      {"udp_vlan",
       tmpl(TemplateUDP, vlan),
       1,
       {{kVlanRow, proto(2, 27, "11"), ether(3, 16)}, 0x07, 2}},
      // Source and destination address.
      {"tcp_sip_dip",
       tmpl(TemplateTCP, addresses),
       1,
       {{proto(1, 23, "06"), addr(2, 26, kSip), addr(3, 30, kDip), ether(4, 12)}, 0x0F, 3}},
      {"arp_sip_dip",
       tmpl(TemplateARP, addresses),
       1,
       {{{1, 2, 12, "08 06", "FF FF"}, addr(2, 28, kSip), addr(3, 38, kDip)}, 0x07, 2}},
      {"arp_sip_dip_vlan",
       tmpl(TemplateARP, {true, true, true}),
       1,
       {{kVlanRow, {2, 2, 16, "08 06", "FF FF"}, addr(3, 32, kSip), addr(4, 42, kDip)}, 0x0F, 3}},
      {"icmp_sip_dip",
       tmpl(TemplateICMP, addresses),
       1,
       {{ether(1, 12), proto(2, 23, "01"), addr(3, 26, kSip), addr(4, 30, kDip)}, 0x0F, 3}},
      {"igmp_dip_vlan",
       tmpl(TemplateIGMP, {true, false, true}),
       1,
       {{kVlanRow, ether(2, 16), proto(3, 27, "02"), addr(4, 34, kDip)}, 0x0F, 3}},
      {"ip_sip_dip",
       tmpl(TemplateIP, addresses),
       1,
       {{ether(1, 12), addr(2, 26, kSip), addr(3, 30, kDip)}, 0x07, 2}},
      {"udp_sip",
       tmpl(TemplateUDP, {false, true}),
       1,
       {{proto(1, 23, "11"), addr(2, 26, kSip), ether(3, 12)}, 0x07, 2}},
      // Ports (80 and 40000).
      {"tcp_ports",
       tmpl(TemplateTCP, ports),
       1,
       {{proto(1, 23, "06"), port(2, 34, "00 50"), port(3, 36, "9C 40"), ether(4, 12)}, 0x0F, 3}},
      {"udp_ports_vlan",
       tmpl(TemplateUDP, {true, false, false, true, true}),
       1,
       {{kVlanRow, proto(2, 27, "11"), port(3, 38, "00 50"), port(4, 40, "9C 40"), ether(5, 16)},
        0x1F,
        4}},
      // Six rows leave no room for the EtherType row.
      {"tcp_everything_vlan",
       tmpl(TemplateTCP, all),
       1,
       {{kVlanRow, proto(2, 27, "06"), addr(3, 30, kSip), addr(4, 34, kDip), port(5, 38, "00 50"),
         port(6, 40, "9C 40")},
        0x3F,
        5}},
      {"tcp_everything",
       tmpl(TemplateTCP, all_but_vlan),
       1,
       {{proto(1, 23, "06"), addr(2, 26, kSip), addr(3, 30, kDip), port(4, 34, "00 50"),
         port(5, 36, "9C 40"), ether(6, 12)},
        0x3F,
        5}},
      {"udp_everything_vlan",
       tmpl(TemplateUDP, all),
       1,
       {{kVlanRow, proto(2, 27, "11"), addr(3, 30, kSip), addr(4, 34, kDip), port(5, 38, "00 50"),
         port(6, 40, "9C 40")},
        0x3F,
        5}},
      {"no_template_is_udp",
       [](CaptureSetupFrame& f) {
         // No template is chosen here, and the wanted record equals that of the "udp" case.
         f.rbAdvanced.SetChecked(true);
         f.chkFilter1.SetChecked(true);
       },
       1,
       {{proto(1, 23, "11"), ether(2, 12)}, 0x03, 1}},
      {"filter2_only_icmp_vlan",
       [](CaptureSetupFrame& f) { UseTemplate(f, 2, TemplateICMP, {true}); },
       2,
       {},
       {{kVlanRow, ether(2, 16), proto(3, 27, "01")}, 0x07, 2}},
      // Filter 1 from the rows the user typed: lower-case hex packs like upper case, and an
      // unticked row still packs everything but its enable bit.
      {"all_user_defined",
       [](CaptureSetupFrame& f) {
         f.rbAdvanced.SetChecked(true);
         f.chkFilter1.SetChecked(true);
         f.rbAllUserDefinedA.SetChecked(true);
         // Cells are ticked, length, offset, value and mask. Indexes 0, 2 and 5 become rows 1, 3
         // and 6, and with row 3 unticked the enable byte is 0x01 + 0x20 = 0x21.
         f.AdvStringA.Rows[0] = {true, "6", "0", "ff ff ff ff ff ff ", "Ab cD eF 01 02 03 "};
         f.AdvStringA.Rows[2] = {false, "2", "1500", "12 34 56 78 ", "FF FF 00 00 "};
         // Five value bytes are typed but four are wanted in the record, while length 9 and offset
         // 2047 go through as typed.
         f.AdvStringA.Rows[5] = {true, "9", "2047", "de ad be ef 99 ", "0f f0 00 11 "};
         // The chosen item index is itself the logic number, so 7 is wanted whatever rows are
         // ticked.
         f.cbLogicCtrlA.SetItemIndex(7);
       },
       1,
       {{{1, 6, 0, "FF FF FF FF FF FF", "AB CD EF 01 02 03"},
         {3, 2, 1500, "12 34 56 78", "FF FF 00 00"},
         {6, 9, 2047, "DE AD BE EF", "0F F0 00 11"}},
        0x21,
        7}},
      {"both_filters_and_every_error",
       [](CaptureSetupFrame& f) {
         // The two filters get different templates, so a mix-up between them would show in the
         // EtherType: 08 06 for filter 1, 08 00 for filter 2.
         UseTemplate(f, 1, TemplateARP, {});
         UseTemplate(f, 2, TemplateIP, {});
         for (portsetup::CheckBox* box :
              {&f.chkCap_SerNum, &f.chkCap_DI, &f.chkCap_CRC, &f.chkCap_Dribble, &f.chkCap_Align})
           box->SetChecked(true);
       },
       127,
       {{{1, 2, 12, "08 06", "FF FF"}}, 0x01, 0},
       {{ether(1, 12)}, 0x01, 0}},
      {"errors_without_filters",
       [](CaptureSetupFrame& f) {
         // Neither filter is ticked, so the control value holds just the error part, 112, and both
         // filters must stay zero.
         f.rbAdvanced.SetChecked(true);
         f.chkCap_CRC.SetChecked(true);
         f.chkCap_Dribble.SetChecked(true);
         f.chkCap_Align.SetChecked(true);
       },
       112,
       {}},
      {"hidden_pg_error_flags",
       [](CaptureSetupFrame& f) {
         // These two flags count without a filter as well, and the control value is 12.
         f.rbAdvanced.SetChecked(true);
         f.chkCap_SerNum.SetChecked(true);
         f.chkCap_DI.SetChecked(true);
       },
       12,
       {}},
      {"advanced_nothing_ticked",
       [](CaptureSetupFrame& f) { f.rbAdvanced.SetChecked(true); },
       0,
       {}},
      // Layer-2 wizard.
      {"l2_forward",
       l2(kMacA, "--->", kMacB),
       3,
       {{{1, 6, 0, kMacB, ff6}, {2, 6, 6, kMacA, ff6}}, 0x03, 1}},
      {"l2_backward",
       l2(kMacA, "<---", kMacB),
       3,
       {{{1, 6, 0, kMacA, ff6}, {2, 6, 6, kMacB, ff6}}, 0x03, 1}},
      {"l2_both",
       l2(kMacA, "<--->", kMacB),
       3,
       {{{1, 6, 0, kMacA, ff6},
         {2, 6, 6, kMacB, ff6},
         {3, 2, 0, "AA BB 00 00", "FF FF 00 00"},
         {4, 4, 2, "CC DD EE FF", "FF FF FF FF"},
         {5, 2, 6, "00 11 00 00", "FF FF 00 00"},
         {6, 4, 8, "22 33 44 55", "FF FF FF FF"}},
        0x3F,
        8}},
      {"l2_forward_from_any",
       l2("Any", "--->", kMacB),
       3,
       {{{1, 6, 0, kMacB, ff6}, {2, 6, 6, z6, z6}}, 0x03, 1}},
      {"l2_backward_to_any",
       l2(kMacA, "<---", "Any"),
       3,
       {{{1, 6, 0, kMacA, ff6}, {2, 6, 6, z6, z6}}, 0x03, 1}},
      {"l2_both_any_any",
       l2("Any", "<--->", "Any"),
       3,
       {{{1, 6, 0, z6, z6},
         {2, 6, 6, z6, z6},
         {3, 2, 0, z4, z4},
         {4, 4, 2, z4, z4},
         {5, 2, 6, z4, z4},
         {6, 4, 8, z4, z4}},
        0x3F,
        8}},
      {"l2_no_direction", l2(kMacA, "", kMacB), 3, {}},
      {"l2_pair2_into_filter2",
       [=](CaptureSetupFrame& f) { UseWizard(f, 0, 2, kMacA, "--->", "Any"); },
       3,
       {},
       {{{1, 6, 0, z6, z6}, {2, 6, 6, kMacA, ff6}}, 0x03, 1}},
      // Layer-3 wizard: X = 192.168.1.10, Y = 10.0.0.1.
      {"l3_forward_any_to_y",
       l3("Any", "--->", "10.0.0.1"),
       3,
       {{{1, 4, 30, dip6, m6}, {2, 2, 12, any_ether.value, any_ether.mask}}, 0x03, 1},
       kAnyIp},
      {"l3_forward_any_any", l3("Any", "--->", "Any"), 3, kAnyIp, kAnyIp},
      {"l3_forward_x_to_y",
       l3("192.168.1.10", "--->", "10.0.0.1"),
       3,
       {{{1, 4, 26, sip6, m6}, {2, 4, 30, dip6, m6}, {3, 2, 12, "08 00 00 00", "FF FF 00 00"}},
        0x07,
        2},
       kAnyIp},
      {"l3_forward_x_to_any",
       l3("192.168.1.10", "--->", "Any"),
       3,
       {{{1, 4, 26, sip6, m6}, {2, 2, 12, any_ether.value, any_ether.mask}}, 0x03, 1},
       kAnyIp},
      {"l3_backward_any_y",
       l3("Any", "<---", "10.0.0.1"),
       3,
       {{{1, 4, 26, dip6, m6}, {2, 2, 12, any_ether.value, any_ether.mask}}, 0x03, 1},
       kAnyIp},
      {"l3_backward_any_any", l3("Any", "<---", "Any"), 3, kAnyIp, kAnyIp},
      {"l3_backward_x_y",
       l3("192.168.1.10", "<---", "10.0.0.1"),
       3,
       {{{1, 4, 26, dip6, m6}, {2, 4, 30, sip6, m6}, {3, 2, 12, "08 00 00 00", "FF FF 00 00"}},
        0x07,
        2},
       kAnyIp},
      {"l3_backward_x_any",
       l3("192.168.1.10", "<---", "Any"),
       3,
       {{{1, 4, 30, sip6, m6}, {2, 2, 12, any_ether.value, any_ether.mask}}, 0x03, 1},
       kAnyIp},
      {"l3_both_any_y",
       l3("Any", "<--->", "10.0.0.1"),
       3,
       {{any_ether, {2, 4, 30, dip6, m6}, {3, 4, 26, kDip, "FF FF FF FF"}}, 0x07, 1},
       kAnyIp},
      {"l3_both_any_any", l3("Any", "<--->", "Any"), 3, kAnyIp, kAnyIp},
      {"l3_both_x_y",
       l3("192.168.1.10", "<--->", "10.0.0.1"),
       3,
       {{{1, 4, 26, sip6, m6},
         {2, 4, 26, dip6, m6},
         {4, 4, 30, kSip, "FF FF FF FF"},
         {5, 4, 30, kDip, "FF FF FF FF"}},
        0x1B,
        6},
       kAnyIp},
      {"l3_empty_direction_x_any",
       l3("192.168.1.10", "", "Any"),
       3,
       {{any_ether, {2, 4, 30, sip6, m6}, {3, 4, 26, kSip, "FF FF FF FF"}}, 0x07, 1},
       kAnyIp},
      {"l3_pair2_into_filter2",
       [](CaptureSetupFrame& f) { UseWizard(f, 1, 2, "10.0.0.1", "<---", "Any"); },
       3,
       kAnyIp,
       {{{1, 4, 30, dip6, m6}, {2, 2, 12, any_ether.value, any_ether.mask}}, 0x03, 1}},
      // Capture by size and all packets.
      {"size_bigger",
       [](CaptureSetupFrame& f) {
         // The choice shows in the control value alone: 128 here, 256 and 512 in the next two
         // cases. The bounds stay 1518 and 64 in each, and without a choice the value is 0.
         f.rbCap_Size.SetChecked(true);
         f.rbCapSize_BiggerUpper.SetChecked(true);
       },
       128,
       {}},
      {"size_smaller",
       [](CaptureSetupFrame& f) {
         f.rbCap_Size.SetChecked(true);
         f.rbCapSize_SmallLower.SetChecked(true);
       },
       256,
       {}},
      {"size_between",
       [](CaptureSetupFrame& f) {
         f.rbCap_Size.SetChecked(true);
         f.rbCapSize_BtwLowerUpper.SetChecked(true);
       },
       512,
       {}},
      {"size_none_chosen", [](CaptureSetupFrame& f) { f.rbCap_Size.SetChecked(true); }, 0, {}},
      {"all_packets", [](CaptureSetupFrame& f) { f.rbCaptureAll.SetChecked(true); }, 1024, {}},
      {"no_kind_chosen", [](CaptureSetupFrame&) {}, 1024, {}},
  };
}

// Takes its frames from the fixture, which is built anew for each case, so no ticked box carries
// over to the next.
class DeviceRecordTest : public CaptureSetupTest, public ::testing::WithParamInterface<Case> {};

TEST_P(DeviceRecordTest, GivesTheExactRecord) {
  const Case& c = GetParam();
  c.setup(frameA());
  // The bounds are those of BaselineScreen, which the fixture loaded into the frame. Changing them
  // there means changing them here.
  const Ravik_StartRxCapture_T want = DeviceRecord(1, c.ctrl, 1518, 64, c.filter1, c.filter2);
  EXPECT_TRUE(SameBytes(DeviceOfA(), want));
}

// The case name becomes part of the test name, so it has to be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Table, DeviceRecordTest, ::testing::ValuesIn(Cases()),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace capturesetup_test
