#pragma once
// The screen form of one port's capture settings: every choice the capture setup offers, kept
// so the setup can be shown again as the user left it. The capture filter file stores it one
// key per field, the key being the field's name.

#include "device/KorvexAPI.h"

#include <cstdint>
#include <string>

// Station-pair direction as the wizard's direction cell gives it.
enum DirectionCode : uint8_t { DirectionForward = 0, DirectionBackward = 1, DirectionBoth = 2 };

// A fresh record is all zero and empty: what a port holds before its filter file is first read.
struct Ravik_StartRxCapture_GUI_T {
  uint8_t mode = 0;  // AppMode when the setup window was opened
  uint8_t rbCaptureAll = 0;
  uint8_t rbWizard = 0;
  uint8_t rbAdvanced = 0;
  uint8_t rbCap_Size = 0;
  uint8_t chkFilter1 = 0;
  uint8_t chkFilter2 = 0;
  uint8_t chkCap_CRC = 0;
  uint8_t chkCap_Align = 0;
  uint8_t chkCap_Dribble = 0;
  uint8_t chkCap_SerNum = 0;
  uint8_t chkCap_DI = 0;
  uint8_t rbCapSize_SmallLower = 0;
  uint8_t rbCapSize_BiggerUpper = 0;
  uint8_t rbCapSize_BtwLowerUpper = 0;
  uint16_t UpperCapuredPktSize = 0;
  uint16_t LowerCapuredPktSize = 0;
  std::string FilePath;    // capture folder of the chunk files
  std::string FilePrefix;  // file-name prefix of the chunk files

  // Filter 1 template.
  uint8_t rbTemplateA1 = 0, rbTemplateA2 = 0, rbTemplateA3 = 0;  // TCP, ARP, ICMP
  uint8_t rbTemplateA4 = 0, rbTemplateA5 = 0, rbTemplateA6 = 0;  // IGMP, IP, UDP
  uint8_t rbAllUserDefinedA = 0;
  uint8_t SelectSIPA = 0;
  uint8_t SelectDIPA = 0;
  uint8_t SIPA[4] = {};  // first octet first
  uint8_t DIPA[4] = {};
  uint8_t SelectSrcPortA = 0;
  uint8_t SelectDstPortA = 0;
  uint16_t SrcPortA = 0;
  uint16_t DstPortA = 0;
  uint8_t VLANA = 0;

  // Filter 2 template.
  uint8_t rbTemplateB1 = 0, rbTemplateB2 = 0, rbTemplateB3 = 0;
  uint8_t rbTemplateB4 = 0, rbTemplateB5 = 0, rbTemplateB6 = 0;
  uint8_t rbAllUserDefinedB = 0;
  uint8_t SelectSIPB = 0;
  uint8_t SelectDIPB = 0;
  uint8_t SIPB[4] = {};
  uint8_t DIPB[4] = {};
  uint8_t SelectSrcPortB = 0;
  uint8_t SelectDstPortB = 0;
  uint16_t SrcPortB = 0;
  uint16_t DstPortB = 0;
  uint8_t VLANB = 0;

  // Both filters' user-defined rows as typed (Port and the size bounds are not used here).
  Ravik_StartRxCapture_T UserDefinedFilters{};

  uint8_t Layer = 0;  // station wizard: 0 layer 2, 1 layer 3
  std::string Station1_T1;
  uint8_t Direction_T1 = DirectionForward;
  std::string Station2_T1;
  std::string Station1_T2;
  uint8_t Direction_T2 = DirectionForward;
  std::string Station2_T2;
  std::string Station1L3_T1;
  uint8_t DirectionL3_T1 = DirectionForward;
  std::string Station2L3_T1;
  std::string Station1L3_T2;
  uint8_t DirectionL3_T2 = DirectionForward;
  std::string Station2L3_T2;
};

// One filter's template fields, so that code can treat filter 1 (the A fields) and filter 2
// (the B fields) alike.
struct CaptureTemplateFields {
  char set;                                           // the letter that ends the fields' names
  uint8_t Ravik_StartRxCapture_GUI_T::*templates[6];  // rbTemplate<set>1 ... 6
  uint8_t Ravik_StartRxCapture_GUI_T::*all_user_defined;
  uint8_t Ravik_StartRxCapture_GUI_T::*select_sip;
  uint8_t Ravik_StartRxCapture_GUI_T::*select_dip;
  uint8_t (Ravik_StartRxCapture_GUI_T::*sip)[4];
  uint8_t (Ravik_StartRxCapture_GUI_T::*dip)[4];
  uint8_t Ravik_StartRxCapture_GUI_T::*select_src_port;
  uint8_t Ravik_StartRxCapture_GUI_T::*select_dst_port;
  uint16_t Ravik_StartRxCapture_GUI_T::*src_port;
  uint16_t Ravik_StartRxCapture_GUI_T::*dst_port;
  uint8_t Ravik_StartRxCapture_GUI_T::*vlan;
};

// Index: filter - 1.
inline constexpr CaptureTemplateFields kCaptureTemplateFields[2] = {
    {'A',
     {&Ravik_StartRxCapture_GUI_T::rbTemplateA1, &Ravik_StartRxCapture_GUI_T::rbTemplateA2,
      &Ravik_StartRxCapture_GUI_T::rbTemplateA3, &Ravik_StartRxCapture_GUI_T::rbTemplateA4,
      &Ravik_StartRxCapture_GUI_T::rbTemplateA5, &Ravik_StartRxCapture_GUI_T::rbTemplateA6},
     &Ravik_StartRxCapture_GUI_T::rbAllUserDefinedA,
     &Ravik_StartRxCapture_GUI_T::SelectSIPA,
     &Ravik_StartRxCapture_GUI_T::SelectDIPA,
     &Ravik_StartRxCapture_GUI_T::SIPA,
     &Ravik_StartRxCapture_GUI_T::DIPA,
     &Ravik_StartRxCapture_GUI_T::SelectSrcPortA,
     &Ravik_StartRxCapture_GUI_T::SelectDstPortA,
     &Ravik_StartRxCapture_GUI_T::SrcPortA,
     &Ravik_StartRxCapture_GUI_T::DstPortA,
     &Ravik_StartRxCapture_GUI_T::VLANA},
    {'B',
     {&Ravik_StartRxCapture_GUI_T::rbTemplateB1, &Ravik_StartRxCapture_GUI_T::rbTemplateB2,
      &Ravik_StartRxCapture_GUI_T::rbTemplateB3, &Ravik_StartRxCapture_GUI_T::rbTemplateB4,
      &Ravik_StartRxCapture_GUI_T::rbTemplateB5, &Ravik_StartRxCapture_GUI_T::rbTemplateB6},
     &Ravik_StartRxCapture_GUI_T::rbAllUserDefinedB,
     &Ravik_StartRxCapture_GUI_T::SelectSIPB,
     &Ravik_StartRxCapture_GUI_T::SelectDIPB,
     &Ravik_StartRxCapture_GUI_T::SIPB,
     &Ravik_StartRxCapture_GUI_T::DIPB,
     &Ravik_StartRxCapture_GUI_T::SelectSrcPortB,
     &Ravik_StartRxCapture_GUI_T::SelectDstPortB,
     &Ravik_StartRxCapture_GUI_T::SrcPortB,
     &Ravik_StartRxCapture_GUI_T::DstPortB,
     &Ravik_StartRxCapture_GUI_T::VLANB},
};
