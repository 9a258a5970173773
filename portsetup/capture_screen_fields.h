#pragma once
// The screen record's fields of each wizard grid row, and the direction texts, for both
// directions between the frame and the record.

#include "core/capture_screen_record.h"

#include <array>
#include <cstdint>
#include <string>

namespace portsetup {

using ScreenRecord = Ravik_StartRxCapture_GUI_T;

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
