#pragma once
// One port's Ethernet PHY (clause 22 registers). Registers 0, 1, 4 and 5 behave like a real
// PHY against a link partner with fixed abilities; the others only keep what was written.

#include <array>
#include <cstddef>
#include <cstdint>

namespace sim {

namespace phyreg {
inline constexpr int kBmcr = 0, kBmsr = 1, kAnar = 4, kAnlpar = 5;
inline constexpr uint16_t kReset = 0x8000, kSpeed100 = 0x2000, kAutoNeg = 0x1000,
                          kRestartAutoNeg = 0x0200, kFullDuplex = 0x0100;
inline constexpr uint16_t kLinkUp = 0x0004, kAutoNegComplete = 0x0020;
// 100 full and half, 10 full and half, auto-negotiation ability, extended registers.
inline constexpr uint16_t kStatusAbilities = 0x7809;
inline constexpr uint16_t kDefaultBmcr = 0x3100, kDefaultAnar = 0x01E1;
inline constexpr uint16_t kAbilityBits = 0x01E0, k100Bits = 0x0180, k10Bits = 0x0060;
}  // namespace phyreg

class Phy {
 public:
  explicit Phy(uint16_t partner_abilities);

  uint16_t read(int reg) const { return regs_[static_cast<std::size_t>(reg & 0x1F)]; }
  // A write; true when it changes the link so that a link-change event is due after settling.
  bool write(int reg, uint16_t value);
  // Ends the settling after a control write: the link comes up (or stays down) as the
  // registers and the partner allow.
  void settle();
  // Sets the four link registers outright (a scripted link change).
  void force(uint16_t bmcr, uint16_t bmsr, uint16_t anar, uint16_t anlpar);

 private:
  void reset();
  std::array<uint16_t, 32> regs_{};
  uint16_t partner_;
};

}  // namespace sim
