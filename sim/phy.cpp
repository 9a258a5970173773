#include "sim/phy.h"

namespace sim {
using namespace phyreg;

Phy::Phy(uint16_t partner_abilities) : partner_(partner_abilities) {
  reset();
  settle();
}

void Phy::reset() {
  regs_.fill(0);
  regs_[kBmcr] = kDefaultBmcr;
  regs_[kBmsr] = kStatusAbilities;
  regs_[kAnar] = kDefaultAnar;
}

bool Phy::write(int reg, uint16_t value) {
  reg &= 0x1F;
  if (reg == kBmsr) return false;  // read-only status
  if (reg == kBmcr) {
    if (value & kReset) {
      reset();
    } else {
      // Restart and reset clear themselves; the link drops while it renegotiates.
      regs_[kBmcr] = static_cast<uint16_t>(value & ~(kReset | kRestartAutoNeg));
      regs_[kBmsr] = kStatusAbilities;
      regs_[kAnlpar] = 0;
    }
    return true;
  }
  regs_[static_cast<std::size_t>(reg)] = value;
  return false;
}

void Phy::settle() {
  const uint16_t bmcr = regs_[kBmcr];
  uint16_t anlpar = 0;
  bool up = false;
  if (bmcr & kAutoNeg) {
    up = (regs_[kAnar] & partner_ & kAbilityBits) != 0;
    if (up) anlpar = partner_;
  } else {
    // Forced: the partner detects the speed in parallel; the PHY reports it as that ability.
    const bool fast = bmcr & kSpeed100;
    up = (partner_ & (fast ? k100Bits : k10Bits)) != 0;
    if (up) anlpar = fast ? 0x0080 : 0x0020;
  }
  regs_[kAnlpar] = anlpar;
  regs_[kBmsr] = static_cast<uint16_t>(kStatusAbilities | (up ? kLinkUp : 0) |
                                       ((up && (bmcr & kAutoNeg)) ? kAutoNegComplete : 0));
}

void Phy::force(uint16_t bmcr, uint16_t bmsr, uint16_t anar, uint16_t anlpar) {
  regs_[kBmcr] = bmcr;
  regs_[kBmsr] = bmsr;
  regs_[kAnar] = anar;
  regs_[kAnlpar] = anlpar;
}

}  // namespace sim
