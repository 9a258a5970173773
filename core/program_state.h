#pragma once
// The main program's state: mode, flags, folders, the tester's link codes and board status, and
// the per-port configuration records. Written on the GUI thread except where a comment says
// otherwise; everything the receive thread touches is an atomic or guarded.
//
// The tool-window pointers belong to the main window, which creates those windows.

#include "core/capture_screen_record.h"
#include "core/shared_text.h"
#include "device/KorvexAPI.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

enum AppMode : uint8_t { ModeTap = 0, ModePg = 1, ModeNicA = 2, ModeNicB = 3, ModeNotSet = 255 };

// LinkCode value of a port whose link is down.
inline constexpr uint16_t LinkDown = 255;

using Flag16 = std::atomic<uint16_t>;

extern std::atomic<uint8_t> CurrentMode;  // an AppMode; changed only by the mode switches
extern Flag16 DeviceConnected;
extern Flag16 DebugLogOn;
extern Flag16 TapCaptureOn;
extern Flag16 PgCaptureOn[2];  // index port - 1
extern Flag16 NicCaptureOn[2];
// A NIC capture window's close stopped the port's tester capture that the NIC mode switch had
// started; the window's next Start starts it again.
extern Flag16 NicTesterCaptureStopped[2];
extern Flag16 TxRunning[2];
extern Flag16 FilterResetPending[2];
extern std::atomic<int32_t> CaptureOption;  // 1 Ethereal, anything else WireShark

extern SharedText AppDir;         // program folder, no trailing slash
extern SharedText WorkSpaceName;  // current workspace
extern SharedText WorkSpaceDir;   // AppDir/WorkSpace/<WorkSpaceName>

// The LinkCode of each port's last link-status report, 0 until the first. Written by the
// device event intake only.
extern std::atomic<uint16_t> PortLinkCode[2];

// The first 24 bytes of the last board status reply, the word at 16-19 in host order.
class BoardStatusRecord {
 public:
  using Bytes = std::array<uint8_t, 24>;
  Bytes get() const;
  void set(const Bytes& bytes);
  // FPGA version as the reply carries it: build number (bytes 20-21, big-endian), major (22)
  // and minor (23), all from one reply.
  struct FpgaVersion {
    uint16_t build;
    uint8_t major;
    uint8_t minor;
  };
  FpgaVersion fpga() const;
  uint16_t build() const { return fpga().build; }
  uint8_t major() const { return fpga().major; }
  uint8_t minor() const { return fpga().minor; }

 private:
  mutable std::mutex mutex_;
  Bytes bytes_{};
};
extern BoardStatusRecord BoardStatus;

// The two arguments of Ravik_LC_SetRxBERT.
struct RxBERT_T {
  uint32_t Port = 0;
  uint32_t Enable = 0;
};

// One port's configuration: the source of every record the program sends to the tester.
struct T_OPRavik_Template {
  Ravik_SetMediaType_T MediaType{};
  Ravik_FlowControl_T FlowControl{};
  Ravik_StartRxCapture_T RxCapture{};
  Ravik_StartRxCapture_GUI_T RxCaptureGUI;  // FilePath and FilePrefix name the capture chunks
  Ravik_SetTxXTrailer_T TxXTrailer{};
  Ravik_SetRxXTrailer_T RxXTrailer{};
  RxBERT_T RxBERT;
};

// Index port - 1. GUI thread only: the capture store copies the chunk names when a capture
// starts, so the receive thread never reads these texts.
extern T_OPRavik_Template PortSettings[2];

// The values the main window's creation gives the state: mode not set, every flag clear, both
// filter resets pending, AppDir the current directory.
void InitProgramState();

// Puts every piece of the core's state back as a fresh process has it: InitProgramState, no
// workspace, no board status, default port settings, link codes 0, empty capture stores (after
// their queued chunks are written), zero counters without speed texts, no sequence running,
// no shut-down requested, the tester's contact as at start, no station tally held (after the
// counts made are written). The test hooks (the capture wall clock, the chunk write gate and
// queue bound, the tally write interval) stay as set. GUI thread, with no capture
// running and no sequence guard alive; tests call it between cases. Defined in
// program_reset.cpp.
void ResetProgramState();

// Port number 1 or 2 to the index of the per-port arrays; anything else is no port.
inline bool IsPort(int port) { return port == 1 || port == 2; }
