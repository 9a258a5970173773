#pragma once
// Filter rows written from a filter's protocol template, and the text forms they are made of.
// Conversion failures throw controls::EConvertError.

#include "portsetup/capture_setup_frame.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace portsetup {

// Writes row (1..6) of the filter's working rows and ticks it: the length and offset as
// decimal, value and mask padded with "00 " pairs to the row's width.
void SetPatternRow(CaptureSetupFrame& frame, int filter, int row, int length, int offset,
                   std::string value, std::string mask);

// The filter's working rows rebuilt from its template controls.
void ApplyTemplateFilter(CaptureSetupFrame& frame, int filter);
void BuildTemplateFilter(CaptureSetupFrame& frame, int filter, bool vlan);
// The address rows of " ARP" after `rows` rows; sets the working logic index.
void BuildArpAddressRows(CaptureSetupFrame& frame, int filter, int rows, bool vlan);
// The address and port rows of the IP templates after `rows` rows, then (etherTypeLast) the
// EtherType row while fewer than six rows exist; sets the working logic index.
void BuildIpAddressPortRows(CaptureSetupFrame& frame, int filter, int rows, bool vlan,
                            bool etherTypeLast);

// "192.168.1.10" gives "C0 A8 01 0A ". Each of four dot-separated parts must be a decimal
// number of 0 to 255.
std::string DottedIpToHexText(std::string_view text);
// A port edit's text: a decimal number of 0 to 65535.
uint16_t PortFromText(const std::string& text);

}  // namespace portsetup
