/*
 * Finds the network adapter that leads to the tester and turns its data into display lines. The
 * one-argument ReadAdapterInfo fetches the system's list and passes it to the two-argument one,
 * which fills the record from the first match; AdapterPropertyLines formats such a record.
 */
#include "core/adapter_properties.h"

#include "platform/settings.h"
#include "platform/ui_text.h"

#include <cstdio>
#include <string_view>

namespace {

bool IsTesterAdapter(const std::string& description) {
  // The second form is the first 34 characters of the adapter chip's own description.
  static const std::string_view kForms[] = {
      "Korvex Ethernet Adapter",
      std::string_view("ASIX AX88178 USB2.0 to Gigabit Ethernet Adapter", 34)};
  for (std::string_view form : kForms)
    if (description.compare(0, form.size(), form) == 0) return true;
  return false;
}

}  // namespace

uint16_t ReadAdapterInfo(const std::vector<platform::AdapterInfo>& adapters,
                         RavikDeviceInfo_T& info) {
  const auto named = platform::setting("ADAPTER");
  for (const platform::AdapterInfo& a : adapters) {
    // A set ADAPTER replaces the description test altogether: when no interface has exactly that
    // name, the result is 0, without falling back to the descriptions.
    if (named ? a.name != *named : !IsTesterAdapter(a.description)) continue;
    char mac[18];
    std::snprintf(mac, sizeof mac, "%02X-%02X-%02X-%02X-%02X-%02X", a.mac[0], a.mac[1], a.mac[2],
                  a.mac[3], a.mac[4], a.mac[5]);
    // The description is this fixed text even when the adapter matched by the chip's form or by
    // name.
    info = {a.name, "Korvex Ethernet Adapter", mac, a.ip, a.mask, a.gateway};
    return 1;
  }
  return 0;
}

uint16_t ReadAdapterInfo(RavikDeviceInfo_T& info) {
  const auto adapters = platform::list_adapters();
  return adapters ? ReadAdapterInfo(*adapters, info) : 0;
}

std::vector<std::string> AdapterPropertyLines(const RavikDeviceInfo_T& info) {
  // The pattern is translated before the value goes in, so the lookup uses the constant text with
  // its %1.
  const auto line = [](const char* pattern, const std::string& value) {
    return platform::fill_text(KorvexText::tr(pattern), {value});
  };
  return {line(KORVEX_TEXT_NOOP("KorvexText", "Adapter Name: %1"), info.AdapterName),
          line(KORVEX_TEXT_NOOP("KorvexText", "Description: %1"), info.Description),
          line(KORVEX_TEXT_NOOP("KorvexText", "MAC Address: %1"), info.MacAddress),
          line(KORVEX_TEXT_NOOP("KorvexText", "IP Address: %1"), info.IpAddress),
          line(KORVEX_TEXT_NOOP("KorvexText", "IP Mask: %1"), info.IpMask),
          line(KORVEX_TEXT_NOOP("KorvexText", "Gateway IP: %1"), info.Gateway)};
}
