/*
 * Turns a port's link code into the texts and numbers that show its state.
 */
#include "app/core/link_display.h"

LinkDisplay LinkDisplayFor(int port, uint16_t link_code) {
  const std::string name = port == 1 ? "Port A" : "Port B";
  if (link_code > 7) return {name + " Link Down", 23, 26, "Link Down", "-", "-", 0};
  // Forced (0..3) and auto-negotiated (4..7) links look the same.
  const int kind = link_code % 4;
  // Code 5 gives kind 1, 10 Full; code 6 gives kind 2, 100 Half. Codes above 7 mean link down.
  const bool fast = kind >= 2;
  const bool full = kind % 2 == 1;
  const std::string speed = fast ? "100" : "10";
  const std::string duplex = full ? "Full" : "Half";
  return {name + " " + speed + " " + duplex, fast ? 19 : 22, fast ? 19 : 25, "Link Up", duplex,
          speed, fast ? 100 : 10};
}
