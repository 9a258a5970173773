/*
 * Turns a filter's chosen template and ticked boxes into pattern rows, each with a frame offset, a
 * value and a mask in hex text. ApplyTemplateFilter resets the grid and calls BuildTemplateFilter,
 * which writes the tag and protocol rows and passes its row count to the ARP or IP builder. That
 * builder adds the address and port rows and sets cbLogicCtrl1 from the final count. Every row
 * goes through SetPatternRow, which throws when a seventh is asked for; rows written before that
 * stay.
 */
#include "portsetup/capture_filter_rows.h"

#include "controls/convert_error.h"
#include "platform/ui_text.h"
#include "portsetup/capture_patterns.h"

#include <cstdio>

namespace portsetup {
namespace {

// Frame positions that move by the four bytes of a VLAN tag.
struct TemplateOffsets {
  int etherType, protocol, ipSource, ipDestination, sourcePort, destinationPort, arpSender,
      arpTarget;
};
TemplateOffsets OffsetsFor(bool vlan) {
  const int tag = vlan ? 4 : 0;
  // The port positions assume an IPv4 header without options: 14 Ethernet bytes plus 20 make 34,
  // or 38 with a tag.
  return {12 + tag, 23 + tag, 26 + tag, 30 + tag, 34 + tag, 36 + tag, 28 + tag, 38 + tag};
}

std::string HexByte(unsigned value) {
  // Two digits, a space and the terminating null fill the four chars exactly; the 0xFF mask keeps
  // larger values to two digits.
  char text[4];
  std::snprintf(text, sizeof text, "%02X ", value & 0xFFu);
  return text;
}

std::string PortHexText(const Edit& edit) {
  const uint16_t port = PortFromText(edit.Text);
  // High byte first, as in the frame: port 8080 gives "1F 90 ".
  return HexByte(port >> 8u) + HexByte(port);
}

constexpr const char* kAddressMask = "FF FF FF FF ";
constexpr const char* kPairMask = "FF FF ";

}  // namespace

void SetPatternRow(CaptureSetupFrame& frame, int filter, int row, int length, int offset,
                   std::string value, std::string mask) {
  // ICMP or IGMP with VLAN and all four boxes ticked gets here with row 7: tag, EtherType,
  // protocol, two addresses and two ports.
  if (row < 1 || row > 6)
    throw controls::EConvertError(
        KORVEX_TEXT_NOOP("KorvexText", "Filter %1 has room for six rows only: untick VLAN, SIP, "
                                       "DIP, Src Port or Dst Port"),
        {std::to_string(filter)});
  // A byte takes three characters. Shorter value and mask texts are filled up with zero bytes,
  // while length is passed on as given.
  const std::size_t width = 3 * RowWidth(row);
  while (value.size() < width) value += "00 ";
  while (mask.size() < width) mask += "00 ";
  WritePatternRow(*frame.Filter(filter).AdvString1, row, length, offset, std::move(value),
                  std::move(mask));
}

namespace {

// The rows of the ticked address boxes after `rows` rows; the number of rows then.
int AddressRows(CaptureSetupFrame& frame, int filter, int rows, int sourceOffset,
                int destinationOffset) {
  // rows counts the rows already filled, so ++rows is the next free one, numbered from 1; an
  // unticked box leaves no gap.
  const FilterControls f = frame.Filter(filter);
  if (f.chkSIP->Checked())
    SetPatternRow(frame, filter, ++rows, 4, sourceOffset, DottedIpToHexText(f.VMIPedtSIP->GetIP()),
                  kAddressMask);
  if (f.chkDIP->Checked())
    SetPatternRow(frame, filter, ++rows, 4, destinationOffset,
                  DottedIpToHexText(f.VMIPedtDIP->GetIP()), kAddressMask);
  return rows;
}

}  // namespace

void ApplyTemplateFilter(CaptureSetupFrame& frame, int filter) {
  const bool vlan = frame.Filter(filter).chkVLAN->Checked();
  // The builders write just the rows they need, so the reset comes first, before any row of the
  // new template.
  ResetPatternGrid(frame, filter);
  BuildTemplateFilter(frame, filter, vlan);
}

void BuildTemplateFilter(CaptureSetupFrame& frame, int filter, bool vlan) {
  const FilterControls f = frame.Filter(filter);
  const TemplateOffsets at = OffsetsFor(vlan);
  int rows = 0;
  // The tag takes offset 12, where an untagged frame has its EtherType; at.etherType is then 16.
  if (vlan) SetPatternRow(frame, filter, ++rows, 2, 12, "81 00 ", kPairMask);
  const auto chosen = [&f](TemplateIndex t) { return f.rbTemplate[t]->Checked(); };
  const auto protocol_row = [&](const char* value) {
    SetPatternRow(frame, filter, ++rows, 1, at.protocol, value, "FF ");
  };
  const auto ip_row = [&] {
    SetPatternRow(frame, filter, ++rows, 2, at.etherType, "08 00 ", kPairMask);
  };
  if (chosen(TemplateARP)) {
    SetPatternRow(frame, filter, ++rows, 2, at.etherType, "08 06 ", kPairMask);
    BuildArpAddressRows(frame, filter, rows, vlan);
  } else if (chosen(TemplateIP)) {
    ip_row();
    BuildIpAddressPortRows(frame, filter, rows, vlan, false);
  } else if (chosen(TemplateICMP) || chosen(TemplateIGMP)) {
    ip_row();
    protocol_row(chosen(TemplateICMP) ? "01 " : "02 ");
    BuildIpAddressPortRows(frame, filter, rows, vlan, false);
  } else {
    protocol_row(chosen(TemplateTCP) ? "06 " : "11 ");  // UDP also when none is chosen
    BuildIpAddressPortRows(frame, filter, rows, vlan, true);
  }
}

void BuildArpAddressRows(CaptureSetupFrame& frame, int filter, int rows, bool vlan) {
  const TemplateOffsets at = OffsetsFor(vlan);
  rows = AddressRows(frame, filter, rows, at.arpSender, at.arpTarget);
  // The count includes the rows made by the caller: a tag, the EtherType and both addresses make
  // four, so index 3 is selected.
  frame.Filter(filter).cbLogicCtrl1->SetItemIndex(rows - 1);
}

void BuildIpAddressPortRows(CaptureSetupFrame& frame, int filter, int rows, bool vlan,
                            bool etherTypeLast) {
  const FilterControls f = frame.Filter(filter);
  const TemplateOffsets at = OffsetsFor(vlan);
  rows = AddressRows(frame, filter, rows, at.ipSource, at.ipDestination);
  if (f.chkTCPSrcPort->Checked())
    SetPatternRow(frame, filter, ++rows, 2, at.sourcePort, PortHexText(*f.edtTCPSrcPort),
                  kPairMask);
  if (f.chkTCPDstPort->Checked())
    SetPatternRow(frame, filter, ++rows, 2, at.destinationPort, PortHexText(*f.edtTCPDstPort),
                  kPairMask);
  // For TCP and UDP this row comes last because it can be left out: VLAN with all four boxes
  // ticked already fills six rows, and one more would throw. Without VLAN it becomes the sixth.
  if (etherTypeLast && rows < 6)
    SetPatternRow(frame, filter, ++rows, 2, at.etherType, "08 00 ", kPairMask);
  f.cbLogicCtrl1->SetItemIndex(rows - 1);
}

std::string DottedIpToHexText(std::string_view text) {
  // The error quotes the whole address, whichever part failed.
  const auto refuse = [text] {
    return controls::EConvertError(KORVEX_TEXT_NOOP("KorvexText", "'%1' is not a valid IP address"),
                                   {text});
  };
  const auto octet = [&refuse](std::string_view part) {
    const auto value = controls::parse_decimal_int(part);
    if (!value || *value < 0 || *value > 255) throw refuse();
    return HexByte(unsigned(*value));
  };
  std::string hex;
  std::string_view rest = text;
  for (int part = 0; part < 3; ++part) {
    const std::size_t dot = rest.find('.');
    if (dot == std::string_view::npos) throw refuse();
    hex += octet(rest.substr(0, dot));
    rest.remove_prefix(dot + 1);
  }
  return hex + octet(rest);
}

uint16_t PortFromText(const std::string& text) {
  const int32_t port = controls::decimal_int_or_throw(text);
  // Checked before the cast, which would otherwise wrap 65536 to port 0.
  if (port < 0 || port > 65535)
    throw controls::EConvertError(KORVEX_TEXT_NOOP("KorvexText", "'%1' is not a valid port number"),
                                  {text});
  return static_cast<uint16_t>(port);
}

}  // namespace portsetup
