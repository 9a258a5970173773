#pragma once
// The device library lands its exports in stages. These are declared weak, so a test of an
// export the library does not have yet skips instead of failing to link.

#include "device/KorvexAPI.h"

#pragma weak Ravik_LC_SetRxCaptureConfiguration
#pragma weak Ravik_LC_StartRxCapture
#pragma weak Ravik_LC_StopRxCapture
#pragma weak Ravik_LC_StartRxUDFCounter
#pragma weak Ravik_LC_StopRxUDFCounter
#pragma weak Ravik_LC_SetRxBERT
#pragma weak Ravik_LC_FillTxPkt
#pragma weak Ravik_LC_StartTxPkt
#pragma weak Ravik_LC_StopTxPkt
#pragma weak Ravik_LC_PauseTxPkt
#pragma weak Ravik_LC_ResumeTxPkt
#pragma weak Ravik_LC_SetMediaType
#pragma weak Ravik_LC_SetFlowControl
#pragma weak Ravik_LC_GetLinkStatus
#pragma weak Ravik_LC_ReadPHY
#pragma weak Ravik_LC_WritePHY
#pragma weak Ravik_LC_SetTxXTrailer
#pragma weak Ravik_LC_SetRxXTrailer
#pragma weak Ravik_LC_GetBoardStatus
#pragma weak Ravik_SYS_DownloadFPGA

#define REQUIRE_EXPORT(name) \
  if (!&name) GTEST_SKIP() << #name " is not in the device library yet"
