#include "device/discovery.h"

#include "device/KorvexAPI.h"
#include "device/adapter.h"
#include "device/library_state.h"
#include "device/transport.h"
#include "platform/settings.h"

#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace device {
namespace {

constexpr size_t kCallerBufferBytes = 60;
constexpr char kNoDescription[] = "No NIC description available";
constexpr char kNoName[] = "No NIC name available";
constexpr char kNothingFound[] = "NULL Description";

// The product's adapter text less its last three letters, and the adapter chip's own text.
constexpr std::array<std::string_view, 2> kAdapterPrefixes = {"Korvex Ethernet Adap",
                                                              "USB2.0 to Gigabit Ethernet Adapter"};

// Copies text cut to fit size bytes with its terminating zero.
void copy_text(char* to, size_t size, std::string_view text) {
  const size_t n = text.size() < size ? text.size() : size - 1;
  std::memcpy(to, text.data(), n);
  to[n] = '\0';
}

bool is_tester_adapter(std::string_view description) {
  for (std::string_view prefix : kAdapterPrefixes)
    if (description.substr(0, prefix.size()) == prefix) return true;
  return false;
}

void fill_table(Library& l, const std::vector<AdapterListing>& listed) {
  l.adapter_count = 0;
  for (const AdapterListing& a : listed) {
    if (l.adapter_count == kMaxAdapters) break;
    // A cut name would open another interface, if any.
    if (is_pseudo_device(a.name) || a.name.size() >= kAdapterTextBytes) continue;
    AdapterEntry& e = l.adapters[l.adapter_count++];
    copy_text(e.description, sizeof e.description,
              a.description.empty() ? kNoDescription : a.description);
    copy_text(e.name, sizeof e.name, a.name.empty() ? kNoName : a.name);
  }
}

// The adapter the user names in the settings wins; otherwise the first one whose description
// begins with one of the tester's adapter texts.
int choose(const Library& l) {
  const auto named = platform::setting("ADAPTER");
  for (int i = 0; i < l.adapter_count; ++i) {
    const AdapterEntry& e = l.adapters[i];
    if (named ? *named == e.name : is_tester_adapter(e.description)) return i;
  }
  return -1;
}

// "eth0 (its description), veth1 (...)": what the user can compare with the adapter's name.
std::string adapters_looked_at(const Library& l) {
  std::string text;
  for (int i = 0; i < l.adapter_count; ++i) {
    if (i) text += ", ";
    text += std::string(l.adapters[i].name) + " (" + l.adapters[i].description + ")";
  }
  return text.empty() ? "none" : text;
}

}  // namespace

bool is_pseudo_device(const std::string& name) {
  static constexpr std::array<std::string_view, 5> kPrefixes = {"nflog", "nfqueue", "dbus",
                                                                "bluetooth", "usbmon"};
  if (name == "any") return true;
  for (std::string_view p : kPrefixes)
    if (std::string_view(name).substr(0, p.size()) == p) return true;
  return false;
}

}  // namespace device

using namespace device;

extern "C" KORVEXAPI RavikResult Ravik_SYS_DetectRavikDevice(char* description) {
  Library& l = lib();
  l.chosen = -1;
  l.device_mode = kModeNone;
  std::vector<AdapterListing> listed;
  if (!backend().list(listed)) {
    set_start_failure(RAVIK_START_NO_ADAPTER_LIST, backend().last_failure().text);
    return 0;
  }
  fill_table(l, listed);
  if (description) copy_text(description, kCallerBufferBytes, kNothingFound);
  l.chosen = choose(l);
  if (l.chosen < 0) {
    set_start_failure(RAVIK_START_NO_TESTER_ADAPTER, adapters_looked_at(l));
    return 0;
  }
  set_start_failure(RAVIK_START_OK);
  if (description) copy_text(description, kCallerBufferBytes, l.adapters[l.chosen].description);
  return 1;
}
