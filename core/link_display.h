#pragma once
// How a port's link code shows in the Control Window's tree, on the port tool buttons and in
// the counter window's link members.

#include <cstdint>
#include <string>

struct LinkDisplay {
  std::string tree_text;    // "Port A 100 Full"
  int tree_picture;         // index in the Control Window's image list
  int tool_button_picture;  // index in the main tool bar's image list
  // In English as the statistics file records them; the counter window shows them translated.
  std::string LinkText, DuplexText, SpeedText;
  int SpeedMbps;
};

// port is 1 or 2; a code outside 0..7 shows as link down. While the tester does not answer
// (answering false) the tree says so instead of the port's last known link.
LinkDisplay LinkDisplayFor(int port, uint16_t link_code, bool answering = true);
