#pragma once
// Which screen record fields belong to which filter's controls, for the two directions between
// the frame and the record.

#include "app/core/capture_screen_record.h"

#include <array>
#include <cstdint>
#include <string>

namespace portsetup {

using ScreenRecord = Ravik_StartRxCapture_GUI_T;

struct TemplateFields {
  std::array<uint8_t ScreenRecord::*, 6> rbTemplate;
  uint8_t ScreenRecord::*rbAllUserDefined;
  uint8_t ScreenRecord::*SelectSIP;
  uint8_t ScreenRecord::*SelectDIP;
  uint8_t (ScreenRecord::*SIP)[4];
  uint8_t (ScreenRecord::*DIP)[4];
  uint8_t ScreenRecord::*SelectSrcPort;
  uint8_t ScreenRecord::*SelectDstPort;
  uint16_t ScreenRecord::*SrcPort;
  uint16_t ScreenRecord::*DstPort;
  uint8_t ScreenRecord::*VLAN;
};

// Index filter - 1.
inline constexpr std::array<TemplateFields, 2> kTemplateFields{{
    {{&ScreenRecord::rbTemplateA1, &ScreenRecord::rbTemplateA2, &ScreenRecord::rbTemplateA3,
      &ScreenRecord::rbTemplateA4, &ScreenRecord::rbTemplateA5, &ScreenRecord::rbTemplateA6},
     &ScreenRecord::rbAllUserDefinedA, &ScreenRecord::SelectSIPA, &ScreenRecord::SelectDIPA,
     &ScreenRecord::SIPA, &ScreenRecord::DIPA, &ScreenRecord::SelectSrcPortA,
     &ScreenRecord::SelectDstPortA, &ScreenRecord::SrcPortA, &ScreenRecord::DstPortA,
     &ScreenRecord::VLANA},
    {{&ScreenRecord::rbTemplateB1, &ScreenRecord::rbTemplateB2, &ScreenRecord::rbTemplateB3,
      &ScreenRecord::rbTemplateB4, &ScreenRecord::rbTemplateB5, &ScreenRecord::rbTemplateB6},
     &ScreenRecord::rbAllUserDefinedB, &ScreenRecord::SelectSIPB, &ScreenRecord::SelectDIPB,
     &ScreenRecord::SIPB, &ScreenRecord::DIPB, &ScreenRecord::SelectSrcPortB,
     &ScreenRecord::SelectDstPortB, &ScreenRecord::SrcPortB, &ScreenRecord::DstPortB,
     &ScreenRecord::VLANB},
}};

struct StationPairFields {
  std::string ScreenRecord::*Station1;
  uint8_t ScreenRecord::*Direction;
  std::string ScreenRecord::*Station2;
};

// The layer-2 grid's pairs, then the layer-3 grid's.
inline constexpr std::array<StationPairFields, 2> kLayer2Pairs{{
    {&ScreenRecord::Station1_T1, &ScreenRecord::Direction_T1, &ScreenRecord::Station2_T1},
    {&ScreenRecord::Station1_T2, &ScreenRecord::Direction_T2, &ScreenRecord::Station2_T2},
}};
inline constexpr std::array<StationPairFields, 2> kLayer3Pairs{{
    {&ScreenRecord::Station1L3_T1, &ScreenRecord::DirectionL3_T1, &ScreenRecord::Station2L3_T1},
    {&ScreenRecord::Station1L3_T2, &ScreenRecord::DirectionL3_T2, &ScreenRecord::Station2L3_T2},
}};

// Direction cell texts by DirectionCode.
inline constexpr const char* kDirectionTexts[3] = {"--->", "<---", "<--->"};

}  // namespace portsetup
