#pragma once
// libpcap describes no Linux interface; the system's own descriptions stand in.

#include <filesystem>
#include <string>

namespace device {

// The interface's alias, else the product string of the USB device behind it, else "".
// class_net is the folder that holds one entry per interface (/sys/class/net).
std::string interface_description(const std::string& interface_name,
                                  const std::filesystem::path& class_net = "/sys/class/net");

}  // namespace device
