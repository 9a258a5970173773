#include "device/interface_description.h"

#include <fstream>
#include <system_error>

namespace device {
namespace {

namespace fs = std::filesystem;

// Longer texts are cut when they enter the adapter table anyway.
constexpr std::streamsize kMaxTextBytes = 1024;
// A network interface sits at most this far below the USB device that carries it
// (device -> USB interface -> USB device).
constexpr int kUsbLevels = 3;

std::string first_line(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  std::string text(static_cast<size_t>(kMaxTextBytes), '\0');
  in.read(text.data(), kMaxTextBytes);
  text.resize(static_cast<size_t>(in.gcount()));
  const size_t end = text.find_first_of("\r\n");
  if (end != std::string::npos) text.resize(end);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
  return text;
}

// A name from the adapter list becomes one path component and nothing else.
bool plain_component(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

std::string usb_product(const fs::path& interface_dir) {
  std::error_code ec;
  fs::path dir = fs::canonical(interface_dir / "device", ec);
  if (ec) return {};
  for (int level = 0; level < kUsbLevels && dir.has_relative_path(); ++level) {
    // Only a USB device node has both files; a PCI function has neither.
    if (fs::exists(dir / "idProduct", ec) && fs::exists(dir / "product", ec))
      return first_line(dir / "product");
    dir = dir.parent_path();
  }
  return {};
}

}  // namespace

std::string interface_description(const std::string& interface_name, const fs::path& class_net) {
  if (!plain_component(interface_name)) return {};
  const fs::path dir = class_net / interface_name;
  std::string text = first_line(dir / "ifalias");
  if (text.empty()) text = usb_product(dir);
  return text;
}

}  // namespace device
