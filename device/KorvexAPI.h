#pragma once
// Public interface of the device link library: the records the host passes by value and every
// export. Records are laid out exactly as the tester's host interface defines them (host byte
// order); their sizes and offsets are checked below.

#include <stddef.h>
#include <stdint.h>

#ifdef KORVEXAPI_BUILD
#define KORVEXAPI __attribute__((visibility("default")))
#else
#define KORVEXAPI
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Results are 16-bit truth values: 1 done, 0 refused or failed.
typedef uint16_t RavikResult;

// The frame callback: frame bytes (valid only during the call), length, time stamp.
typedef void (*HostCallback)(const unsigned char* frame, int32_t length, int32_t seconds,
                             int32_t microseconds);

// Pattern k (0..5) of a capture filter: its value and mask bytes start at
// RAVIK_UDF_POS[k] in Content / Mask and are RAVIK_UDF_WIDTH[k] bytes wide.
enum { RAVIK_UDF_PATTERNS = 6, RAVIK_UDF_BYTES = 28 };

typedef struct {
  uint8_t Content[RAVIK_UDF_BYTES];  // patterns 1-2: 6 bytes each, 3-6: 4 bytes each
  uint8_t Mask[RAVIK_UDF_BYTES];
  uint32_t Length[RAVIK_UDF_PATTERNS];  // bytes that count (patterns 1-2: 0..6, 3-6: 0..4)
  uint32_t Offset[RAVIK_UDF_PATTERNS];  // position of the pattern in the frame (0..2047)
} Ravik_UDFFilter_T;

// Capture configuration of one port, 228 bytes.
typedef struct {
  uint32_t Port;  // 1 or 2
  Ravik_UDFFilter_T Filter1;
  Ravik_UDFFilter_T Filter2;
  uint16_t UpperBound;  // frame-size bounds, 0..2047
  uint16_t LowerBound;
  uint32_t CaptureCtrl;      // capture-mode bits
  uint8_t EnableFilter1UDF;  // bit k-1: pattern k takes part
  uint8_t EnableFilter2UDF;
  uint16_t Filter1UDFLogic;  // index of the pattern combination
  uint16_t Filter2UDFLogic;
  uint8_t Unused[2];
} Ravik_StartRxCapture_T;

// One transmit block, 2096 bytes.
typedef struct {
  uint32_t Port;
  uint32_t BlockNumber;    // counted from 1 in loading order
  uint32_t LastBlock;      // not 0 on the last block of a load
  uint32_t Preamble;       // 0..15
  uint32_t FrameLength;    // 48..2032
  uint32_t Gap;            // bit times
  uint32_t Tx_Frame_Ctrl;  // error injection and option flags
  uint32_t IPHeaderOffset;
  uint32_t TxCount;
  uint32_t MarkerEnable;
  uint32_t MarkerNumber;  // 1..14
  uint32_t MarkerValue;
  uint32_t TxBERT;
  uint32_t HeaderFlag;
  uint32_t HeaderValue;
  uint32_t MaskWidth;     // at most 10
  uint8_t Pattern[2032];  // the first FrameLength bytes are sent
} Ravik_FillTxPkt_T;

typedef struct {
  uint8_t Port;
  uint8_t MediaType;  // 0..3 forced, 4..7 auto-negotiation
  uint8_t Ability;    // bit 0 10 half, 1 10 full, 2 100 half, 3 100 full
  uint8_t Reserved;
} Ravik_SetMediaType_T;

typedef struct {
  uint8_t Port;
  uint8_t Reserved;
  uint16_t Enable;
} Ravik_FlowControl_T;

typedef struct {
  uint16_t Port;
  uint16_t DIOffset;  // 0..2047
  uint16_t Enable;
  uint16_t ResetSerialNumber;
  uint16_t AppendTimeStamp;
  uint16_t Reserved;
} Ravik_SetTxXTrailer_T;

typedef struct {
  uint16_t Port;
  uint16_t DIOffset;  // 0..2047
  uint16_t Enable;
  uint8_t Options[4];  // copied unchanged into the command
  uint16_t Reserved;
} Ravik_SetRxXTrailer_T;

// Argument of Ravik_LC_WritePHY: port, little-endian value at bytes 3-4, register at byte 5. Not
// the PHY register component's Ravik_WritePHY_T, which lays the same things out otherwise.
typedef struct {
  uint8_t Port;
  uint8_t Unused1[2];
  uint8_t Value[2];
  uint8_t Register;
  uint8_t Unused2[2];
} Ravik_WritePHYArgs_T;

// Why the last detection or connection failed, for the host to tell the user what to mend.
enum {
  RAVIK_START_OK = 0,
  RAVIK_START_NO_ADAPTER_LIST = 1,    // the adapters cannot be listed; detail: the system's words
  RAVIK_START_NO_TESTER_ADAPTER = 2,  // none is the tester's; detail: the adapters looked at
  RAVIK_START_NO_RIGHTS = 3,          // the adapter refuses raw frames to this process; detail: why
  RAVIK_START_OPEN_FAILED = 4,        // the adapter cannot be opened otherwise; detail: why
  RAVIK_START_NO_ANSWER = 5,          // the tester did not answer the connect; detail: the adapter
};

// What the library could not pass on to the host since it was loaded: frames the kernel
// dropped before they were read, frames longer than the receive buffer, split first parts
// dropped without their continuation. The kernel's count is read about once a second.
typedef struct {
  uint64_t KernelDrops;
  uint64_t CutFrames;
  uint64_t DroppedSplitParts;
} Ravik_LinkLosses_T;

KORVEXAPI RavikResult Ravik_SYS_Init(HostCallback callback);
KORVEXAPI RavikResult Ravik_SYS_DetectRavikDevice(char* description /* 60 bytes */);
KORVEXAPI RavikResult Ravik_SYS_ConnectToRavikDevice(void);
KORVEXAPI void Ravik_SYS_TerminateProcess(void) __attribute__((noreturn));
KORVEXAPI char* Ravik_SYS_GetAPIVerNum(char* version /* 8 bytes */);
// Fills *losses; 0 when losses is null.
KORVEXAPI RavikResult Ravik_SYS_GetLinkLosses(Ravik_LinkLosses_T* losses);
KORVEXAPI RavikResult Ravik_SYS_ChangeToTAPMode(void);
KORVEXAPI RavikResult Ravik_SYS_ChangeToPGMode(void);
KORVEXAPI RavikResult Ravik_SYS_ChangeToFNMode(uint32_t port);
KORVEXAPI RavikResult Ravik_SYS_ChangeToPLMode(void);
KORVEXAPI RavikResult Ravik_SYS_SetLocalDeviceAsMaster(void);
KORVEXAPI RavikResult Ravik_SYS_SetLocalDeviceAsSlave(void);
KORVEXAPI RavikResult Ravik_SYS_ConnectToSlave(uint32_t unused);
KORVEXAPI RavikResult Ravik_SYS_DisconnectFromSlave(void);
KORVEXAPI RavikResult Ravik_SYS_DownloadFPGA(const char* path);
KORVEXAPI RavikResult Ravik_LC_SetStreamCounter(uint32_t port_and_value);
KORVEXAPI RavikResult Ravik_LC_SetRxCaptureConfiguration(Ravik_StartRxCapture_T config);
KORVEXAPI RavikResult Ravik_LC_StartRxCapture(uint32_t port);
KORVEXAPI RavikResult Ravik_LC_StopRxCapture(uint32_t port);
KORVEXAPI RavikResult Ravik_LC_StartRxUDFCounter(uint32_t port);
KORVEXAPI RavikResult Ravik_LC_StopRxUDFCounter(uint32_t port);
KORVEXAPI RavikResult Ravik_LC_SetRxBERT(uint32_t port, uint32_t enable);
KORVEXAPI RavikResult Ravik_LC_SetMediaType(Ravik_SetMediaType_T media);
KORVEXAPI RavikResult Ravik_LC_SetFlowControl(Ravik_FlowControl_T flow);
KORVEXAPI RavikResult Ravik_LC_GetLinkStatus(uint32_t port);
KORVEXAPI RavikResult Ravik_LC_ReadPHY(uint32_t port_and_register);
KORVEXAPI RavikResult Ravik_LC_WritePHY(Ravik_WritePHYArgs_T write);
KORVEXAPI RavikResult Ravik_LC_SetTxXTrailer(Ravik_SetTxXTrailer_T trailer);
KORVEXAPI RavikResult Ravik_LC_SetRxXTrailer(Ravik_SetRxXTrailer_T trailer);
KORVEXAPI RavikResult Ravik_LC_StartCounterStatistics(uint32_t port);
KORVEXAPI RavikResult Ravik_LC_StopCounterStatistics(uint32_t port);
KORVEXAPI RavikResult Ravik_LC_ClearCounterStatistics(uint32_t port);
KORVEXAPI RavikResult Ravik_LC_ClearStreamCounterStatistics(uint32_t port);
KORVEXAPI RavikResult Ravik_LC_SetTimeStamp(uint32_t port_mode_value);
KORVEXAPI RavikResult Ravik_LC_GetBoardStatus(void);
KORVEXAPI RavikResult Ravik_LC_FillTxPkt(Ravik_FillTxPkt_T block);
KORVEXAPI RavikResult Ravik_LC_StartTxPkt(uint32_t port);
KORVEXAPI RavikResult Ravik_LC_StopTxPkt(uint32_t port);
KORVEXAPI RavikResult Ravik_LC_PauseTxPkt(uint32_t port);
KORVEXAPI RavikResult Ravik_LC_ResumeTxPkt(uint32_t port);

// Queries beside the exports' results, which stay as they are (a command counts as done when it
// was sent). The failure of the last detection or connection (RAVIK_START_...), its detail
// written into the caller's buffer of `size` bytes, cut to fit.
KORVEXAPI uint32_t Ravik_SYS_GetStartFailure(char* detail, uint32_t size);
// 1 when the tester answered the last command sent, 0 when it went unanswered or was not sent.
KORVEXAPI RavikResult Ravik_SYS_LastCommandAnswered(void);

#ifdef __cplusplus
}  // extern "C"

// Where pattern k (0..5) lies in Content and Mask, and how wide it is.
inline constexpr size_t RAVIK_UDF_POS[RAVIK_UDF_PATTERNS] = {0, 6, 12, 16, 20, 24};
inline constexpr size_t RAVIK_UDF_WIDTH[RAVIK_UDF_PATTERNS] = {6, 6, 4, 4, 4, 4};

static_assert(sizeof(Ravik_UDFFilter_T) == 104);
static_assert(sizeof(Ravik_StartRxCapture_T) == 228);
static_assert(offsetof(Ravik_StartRxCapture_T, Filter1) == 4);
static_assert(offsetof(Ravik_StartRxCapture_T, Filter1) + offsetof(Ravik_UDFFilter_T, Length) ==
              60);
static_assert(offsetof(Ravik_StartRxCapture_T, Filter1) + offsetof(Ravik_UDFFilter_T, Offset) ==
              84);
static_assert(offsetof(Ravik_StartRxCapture_T, Filter2) == 108);
static_assert(offsetof(Ravik_StartRxCapture_T, UpperBound) == 212);
static_assert(offsetof(Ravik_StartRxCapture_T, LowerBound) == 214);
static_assert(offsetof(Ravik_StartRxCapture_T, CaptureCtrl) == 216);
static_assert(offsetof(Ravik_StartRxCapture_T, EnableFilter1UDF) == 220);
static_assert(offsetof(Ravik_StartRxCapture_T, EnableFilter2UDF) == 221);
static_assert(offsetof(Ravik_StartRxCapture_T, Filter1UDFLogic) == 222);
static_assert(offsetof(Ravik_StartRxCapture_T, Filter2UDFLogic) == 224);
static_assert(sizeof(Ravik_FillTxPkt_T) == 2096);
static_assert(offsetof(Ravik_FillTxPkt_T, MaskWidth) == 60);
static_assert(offsetof(Ravik_FillTxPkt_T, Pattern) == 64);
static_assert(sizeof(Ravik_SetMediaType_T) == 4);
static_assert(sizeof(Ravik_FlowControl_T) == 4);
static_assert(offsetof(Ravik_FlowControl_T, Enable) == 2);
static_assert(sizeof(Ravik_SetTxXTrailer_T) == 12);
static_assert(offsetof(Ravik_SetTxXTrailer_T, AppendTimeStamp) == 8);
static_assert(sizeof(Ravik_SetRxXTrailer_T) == 12);
static_assert(offsetof(Ravik_SetRxXTrailer_T, Options) == 6);
static_assert(sizeof(Ravik_WritePHYArgs_T) == 8);
static_assert(offsetof(Ravik_WritePHYArgs_T, Value) == 3);
static_assert(offsetof(Ravik_WritePHYArgs_T, Register) == 5);
#endif
