#pragma once
// Each port's capture store: 500 slots of captured frames with their delta times and status
// words, written out as a chunk (<folder>/<prefix>_<n>.dts, .typ in PG mode, .enc) whenever
// the slots are full and when a capture stops. Frames are stored on the receive thread; the
// capture window starts, stops and reads on the GUI thread. One lock per port covers the flag
// test, the store and the hand-over of a chunk to the chunk writer's thread, which writes the
// files; Stop and Start wait for that thread, the receive thread never does.

#include <atomic>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

inline constexpr uint32_t CaptureSlots = 500;
inline constexpr uint32_t MaxCaptureFrames = 250000000;
inline constexpr uint32_t MaxStoredFrameBytes = 2032;
inline constexpr size_t SlotDataRoom = 2200;

// Captured-frame report layout.
inline constexpr size_t CapturedReportStatus = 16;
inline constexpr size_t CapturedReportLength = 20;
inline constexpr size_t CapturedReportStamp = 24;
inline constexpr size_t CapturedReportHeader = 28;

struct CapBufInfo_T {
  uint32_t StoredFrames = 0;  // since the capture started
  uint32_t SlotIndex = 0;     // slot of the next frame
  uint32_t ChunkNo = 0;       // last chunk written
  uint32_t PageNo = 0;        // kept by the capture window
  std::string PageEncFile;    // kept by the capture window
  double CaptureTimeUs = 0;   // time of the last stored frame since the first
};

// One line of a chunk's .dts or .typ file, without its line end.
struct SlotLine {
  char text[24] = {};
  uint8_t size = 0;
  std::string_view view() const { return {text, size}; }
};

struct CapTimeStamp_Ctrl_T {
  // Last stored frame: tester ticks (0.4 us) for device frames, microseconds for adapter frames.
  uint64_t PrevStamp = 0;
};

struct CapFrameSlot_T {
  std::tm StartTime{};  // local time of the capture's first frame; slot 0 only
  double TimeUs = 0;    // since the first frame of the capture
  uint16_t Length = 0;
  uint8_t Data[SlotDataRoom] = {};
};

// The slots of one chunk with their .dts and .typ lines. A full chunk goes to the chunk writer
// whole, slot 0 carrying the capture's start time, and the store goes on in another one.
struct CaptureChunk {
  CapFrameSlot_T frames[CaptureSlots];
  SlotLine DtsText[CaptureSlots];
  SlotLine TypText[CaptureSlots];
};

// A CapturedFrameReport of port 1 or 2 (length bytes as received): stored while the port's
// PgCaptureOn is set, when its 28-byte header and captured length L (1..2032) fit in length.
void StoreDeviceCapturedFrame(const uint8_t* report, int32_t length, int port);

// An adapter frame with its receive time: stored in port 1 or 2 while captureFlag is set
// (TapCaptureOn for a TAP capture in port A, or the port's NicCaptureOn).
void StoreAdapterFrame(const uint8_t* frame, int32_t length, int32_t seconds, int32_t microseconds,
                       int port, const std::atomic<uint16_t>& captureFlag);

// The capture window's Start: zeroes the port's store, takes the chunk folder and prefix from
// the port's capture settings, then raises captureFlag.
void StartCapture(int port, std::atomic<uint16_t>& captureFlag);
// Empties the port's store as at program start: no capture, no chunk names, no pages, the
// chunk files counted from nothing. Waits for the port's queued chunks first.
void ResetCaptureStore(int port);
// The capture window's Stop and close: clears captureFlag and hands over the partly filled
// chunk, so no frame is stored between the two; returns once every chunk of the port is in its
// files, and the station tallies too. StoredFrames and ChunkNo stay until the next Start; after
// a failed chunk they count what the files hold.
void StopCapture(int port, std::atomic<uint16_t>& captureFlag);

// Why a port's store stopped taking frames before its capture was stopped.
enum class CaptureHalt : uint8_t {
  None,
  QueueFull,    // every chunk buffer waited for the disk
  WriteFailed,  // a chunk could not be written (its name refused, the disk full, ...)
};
// Stops the port's store taking frames for the rest of the running capture (the first reason
// stays) and tells the GUI thread through DeviceEvents::captureHalted. Any thread.
void HaltCapture(int port, CaptureHalt reason, const std::string& failure);

// How the port's last capture ended, for the capture window once StopCapture returned.
struct CaptureEnd {
  CaptureHalt halt = CaptureHalt::None;
  std::string failure;        // WriteFailed: the text of the chunk that failed
  uint32_t storedFrames = 0;  // in the capture's files
  // Frames that came while the capture ran and are in no file: too long, after a halt, or in
  // a chunk that could not be written.
  uint64_t notStored = 0;
};
CaptureEnd ReadCaptureEnd(int port);
// The one message of a halted capture: why, that it was stopped and how many frames its files
// hold; empty when it was not halted.
std::string CaptureHaltText(const CaptureEnd& end);

// The port's capture state as one consistent copy. Chunks up to ChunkNo may still be on their
// way to the disk while the capture runs: WaitForChunkFiles (capture_chunk_writer.h) first.
CapBufInfo_T ReadCaptureStatus(int port);
// The files of chunk n without their extension, under the folder and prefix the port's last
// capture was started with (before any start: the port's capture settings).
std::string CapturePageBase(int port, uint32_t chunk);
// The page the capture window shows.
void SetCapturePage(int port, uint32_t pageNo, std::string encFile);
// The capture window's Clear: the count of stored frames and the capture time start again.
// StartCapture already does this; call it only while the port's capture is stopped (the next
// frame after it counts as a capture's first and would not go into slot 0).
void ClearCapturedCount(int port);

// The clock whose local time becomes the start of a capture (std::time by default; tests fix it).
using CaptureWallClock = std::time_t (*)();
void SetCaptureWallClock(CaptureWallClock clock);
