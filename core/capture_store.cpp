#include "core/capture_store.h"

#include "core/byte_order.h"
#include "core/capture_chunk_files.h"
#include "core/capture_chunk_writer.h"
#include "core/device_events.h"
#include "core/program_state.h"
#include "core/station_tallies.h"
#include "platform/ui_text.h"

#include <cstring>
#include <memory>
#include <mutex>

namespace {

struct PortCaptureStore {
  std::mutex mutex;
  CapBufInfo_T info;
  CapTimeStamp_Ctrl_T stamp;
  std::tm startTime{};  // of the capture's first frame
  // The chunk being filled; none while every buffer waits for the writer (frames are then not
  // stored until one comes back).
  std::unique_ptr<CaptureChunk> chunk;
  // Chunk names of the running capture, taken from the port's settings at Start.
  std::string folder;
  std::string prefix;
  // Set once the store stopped taking frames of the running capture.
  CaptureHalt halt = CaptureHalt::None;
  std::string failure;
  uint64_t notStored = 0;
};

PortCaptureStore stores[2];
std::atomic<CaptureWallClock> wall_clock{nullptr};

std::tm LocalNow() {
  const CaptureWallClock clock = wall_clock.load();
  const std::time_t now = clock ? clock() : std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

// Records the halt; true when it is the capture's first. The store's lock is held.
bool SetHalt(PortCaptureStore& store, CaptureHalt reason, const std::string& failure) {
  if (store.halt != CaptureHalt::None) return false;
  store.halt = reason;
  store.failure = failure;
  return true;
}

// Hands the first count slots to the chunk writer as the next chunk; a refused name, or no
// buffer left for the next chunk, halts the capture. Returns whether it was halted now. The
// store's lock is held.
bool FlushCaptureChunk(PortCaptureStore& store, int port, uint32_t count) {
  store.info.ChunkNo += 1;
  if (store.folder.empty() || !IsPlainChunkPrefix(store.prefix)) {
    return SetHalt(store, CaptureHalt::WriteFailed, ChunkPathErrorText);
  }
  ChunkJob job;
  job.port = port;
  job.count = count;
  job.base = ChunkFileBase(store.folder, store.prefix, store.info.ChunkNo);
  job.withTyp = CurrentMode.load() == ModePg;
  job.chunk = std::move(store.chunk);
  job.chunk->frames[0].StartTime = store.startTime;
  QueueCaptureChunk(std::move(job));
  store.chunk = TakeChunkBuffer();
  return !store.chunk && SetHalt(store, CaptureHalt::QueueFull, {});
}

// Counts the frame just put into the current slot; a full buffer becomes a chunk. Returns
// whether the capture was halted now.
bool CountStoredFrame(PortCaptureStore& store, int port) {
  store.info.StoredFrames += 1;
  store.info.SlotIndex += 1;
  if (store.info.SlotIndex < CaptureSlots) return false;
  const bool halted = FlushCaptureChunk(store, port, CaptureSlots);
  store.info.SlotIndex = 0;
  return halted;
}

// The chunk the next frame of a running capture goes into, or nullptr when the frame is not
// stored (halted, too long, or past the most a capture keeps), which is counted. No buffer for
// it halts the capture (*halted then tells whether it was halted now). The store's lock is held.
CaptureChunk* ChunkForFrame(PortCaptureStore& store, uint32_t length, bool* halted) {
  if (store.halt == CaptureHalt::None && !store.chunk && !(store.chunk = TakeChunkBuffer()))
    *halted = SetHalt(store, CaptureHalt::QueueFull, {});
  if (store.info.StoredFrames >= MaxCaptureFrames || store.halt != CaptureHalt::None ||
      length == 0 || length > MaxStoredFrameBytes) {
    store.notStored += 1;
    return nullptr;
  }
  return store.chunk.get();
}

// Puts a device-captured frame into the current slot and counts it; true when that halted
// the capture. The store's lock is held.
bool StoreDeviceFrame(PortCaptureStore& store, CaptureChunk& chunk, const uint8_t* report,
                      uint32_t captured, int port) {
  const uint32_t i = store.info.SlotIndex;
  CapFrameSlot_T& slot = chunk.frames[i];
  const uint32_t stamp = ReadBE32(report + CapturedReportStamp);
  const auto previous = static_cast<uint32_t>(store.stamp.PrevStamp);
  uint32_t delta = 0;
  if (store.info.StoredFrames == 0) {
    store.startTime = LocalNow();
  } else if (stamp > previous) {
    delta = stamp - previous;
  } else if (stamp < previous) {
    delta = stamp - 1u - previous;  // the tester's clock wrapped
  }
  FormatDeviceDelta(delta, chunk.DtsText[i]);
  store.stamp.PrevStamp = stamp;
  FormatWhole(ReadBE16(report + CapturedReportStatus), chunk.TypText[i]);
  std::memcpy(slot.Data, report + CapturedReportHeader, captured);
  slot.Length = static_cast<uint16_t>(captured);
  store.info.CaptureTimeUs += delta * 0.4;
  slot.TimeUs = store.info.CaptureTimeUs;
  return CountStoredFrame(store, port);
}

// Puts an adapter frame with its receive time into the current slot and counts it; true when
// that halted the capture. The store's lock is held.
bool StoreAdapterSlot(PortCaptureStore& store, CaptureChunk& chunk, const uint8_t* frame,
                      int32_t length, int32_t seconds, int32_t microseconds, int port) {
  const uint32_t i = store.info.SlotIndex;
  CapFrameSlot_T& slot = chunk.frames[i];
  std::memcpy(slot.Data, frame, static_cast<size_t>(length));
  slot.Length = static_cast<uint16_t>(length);
  const int64_t t = int64_t{seconds} * 1000000 + microseconds;
  int64_t delta = 0;
  if (store.info.StoredFrames == 0) {
    store.startTime = LocalNow();
  } else {
    delta = t - static_cast<int64_t>(store.stamp.PrevStamp);
  }
  FormatWhole(delta, chunk.DtsText[i]);
  store.stamp.PrevStamp = static_cast<uint64_t>(t);
  store.info.CaptureTimeUs += static_cast<double>(delta);
  slot.TimeUs = store.info.CaptureTimeUs;
  return CountStoredFrame(store, port);
}

void TellHalted(bool halted, int port) {
  if (halted) ReportCaptureHalted(port);
}

}  // namespace

void StoreDeviceCapturedFrame(const uint8_t* report, int32_t length, int port) {
  if (!IsPort(port) || length < static_cast<int32_t>(CapturedReportHeader)) return;
  const uint32_t captured = ReadBE32(report + CapturedReportLength);
  // A report shorter than the length it announces is not a frame of the capture.
  if (captured > static_cast<uint32_t>(length) - CapturedReportHeader) return;
  PortCaptureStore& store = stores[port - 1];
  bool halted = false;
  {
    std::lock_guard lock(store.mutex);
    if (!PgCaptureOn[port - 1].load()) return;
    CaptureChunk* chunk = ChunkForFrame(store, captured, &halted);
    if (chunk) halted = StoreDeviceFrame(store, *chunk, report, captured, port);
  }
  TellHalted(halted, port);
}

void StoreAdapterFrame(const uint8_t* frame, int32_t length, int32_t seconds, int32_t microseconds,
                       int port, const std::atomic<uint16_t>& captureFlag) {
  if (!IsPort(port) || length <= 0) return;
  PortCaptureStore& store = stores[port - 1];
  bool halted = false;
  {
    std::lock_guard lock(store.mutex);
    if (!captureFlag.load()) return;
    CaptureChunk* chunk = ChunkForFrame(store, static_cast<uint32_t>(length), &halted);
    if (chunk) halted = StoreAdapterSlot(store, *chunk, frame, length, seconds, microseconds, port);
  }
  TellHalted(halted, port);
}

void StartCapture(int port, std::atomic<uint16_t>& captureFlag) {
  if (!IsPort(port)) return;
  PortCaptureStore& store = stores[port - 1];
  const Ravik_StartRxCapture_GUI_T& settings = PortSettings[port - 1].RxCaptureGUI;
  // The new capture numbers from chunk 1 again: older chunks of the same names go first.
  WaitForChunkFiles(port);
  ResetChunkFiles(port);
  std::lock_guard lock(store.mutex);
  ReturnChunkBuffer(std::move(store.chunk));
  store.halt = CaptureHalt::None;
  store.failure.clear();
  store.notStored = 0;
  store.stamp.PrevStamp = 0;
  store.info.StoredFrames = 0;
  store.info.SlotIndex = 0;
  store.info.ChunkNo = 0;
  store.info.PageNo = 0;
  store.info.CaptureTimeUs = 0;
  store.folder = settings.FilePath;
  store.prefix = settings.FilePrefix;
  captureFlag.store(1);
}

void ResetCaptureStore(int port) {
  if (!IsPort(port)) return;
  PortCaptureStore& store = stores[port - 1];
  WaitForChunkFiles(port);
  ResetChunkFiles(port);
  std::lock_guard lock(store.mutex);
  ReturnChunkBuffer(std::move(store.chunk));
  store.info = {};
  store.stamp = {};
  store.startTime = {};
  store.folder.clear();
  store.prefix.clear();
  store.halt = CaptureHalt::None;
  store.failure.clear();
  store.notStored = 0;
}

void StopCapture(int port, std::atomic<uint16_t>& captureFlag) {
  if (!IsPort(port)) return;
  PortCaptureStore& store = stores[port - 1];
  bool halted = false;
  {
    std::lock_guard lock(store.mutex);
    captureFlag.store(0);
    // The last chunk needs no buffer after it.
    if (store.info.SlotIndex != 0) halted = FlushCaptureChunk(store, port, store.info.SlotIndex);
    if (halted && store.halt == CaptureHalt::QueueFull) {
      store.halt = CaptureHalt::None;
      halted = false;
    }
    store.info.SlotIndex = 0;
    // The next capture takes a buffer with its first frame.
    ReturnChunkBuffer(std::move(store.chunk));
  }
  TellHalted(halted, port);
  WaitForChunkFiles(port);
  const ChunkFilesOutcome files = ReadChunkFiles(port);
  {
    std::lock_guard lock(store.mutex);
    // Frames of chunks that could not be written are not counted as captured, and the pages
    // end with the last chunk that is whole.
    if (store.halt == CaptureHalt::WriteFailed && store.info.StoredFrames > files.frames) {
      store.notStored += store.info.StoredFrames - files.frames;
      store.info.StoredFrames = static_cast<uint32_t>(files.frames);
      store.info.ChunkNo = files.chunks;
    }
  }
  FlushStationTallies();
}

void HaltCapture(int port, CaptureHalt reason, const std::string& failure) {
  if (!IsPort(port) || reason == CaptureHalt::None) return;
  PortCaptureStore& store = stores[port - 1];
  bool halted = false;
  {
    std::lock_guard lock(store.mutex);
    halted = SetHalt(store, reason, failure);
  }
  TellHalted(halted, port);
}

CaptureEnd ReadCaptureEnd(int port) {
  if (!IsPort(port)) return {};
  PortCaptureStore& store = stores[port - 1];
  std::lock_guard lock(store.mutex);
  return {store.halt, store.failure, store.info.StoredFrames, store.notStored};
}

std::string CaptureHaltText(const CaptureEnd& end) {
  if (end.halt == CaptureHalt::None) return {};
  const std::string why =
      end.halt == CaptureHalt::QueueFull
          ? KorvexText::tr("The capture files could not be written as fast as the frames came.")
          : end.failure;
  return platform::fill_text(
      KorvexText::tr("%1\nThe capture was stopped; its files hold %2 frames."),
      {why, std::to_string(end.storedFrames)});
}

CapBufInfo_T ReadCaptureStatus(int port) {
  if (!IsPort(port)) return {};
  PortCaptureStore& store = stores[port - 1];
  std::lock_guard lock(store.mutex);
  return store.info;
}

void SetCapturePage(int port, uint32_t pageNo, std::string encFile) {
  if (!IsPort(port)) return;
  PortCaptureStore& store = stores[port - 1];
  std::lock_guard lock(store.mutex);
  store.info.PageNo = pageNo;
  store.info.PageEncFile = std::move(encFile);
}

void ClearCapturedCount(int port) {
  if (!IsPort(port)) return;
  PortCaptureStore& store = stores[port - 1];
  std::lock_guard lock(store.mutex);
  store.info.StoredFrames = 0;
  store.info.CaptureTimeUs = 0;
}

std::string CapturePageBase(int port, uint32_t chunk) {
  if (!IsPort(port)) return {};
  PortCaptureStore& store = stores[port - 1];
  std::lock_guard lock(store.mutex);
  if (store.folder.empty() && store.prefix.empty()) {
    const Ravik_StartRxCapture_GUI_T& settings = PortSettings[port - 1].RxCaptureGUI;
    return ChunkFileBase(settings.FilePath, settings.FilePrefix, chunk);
  }
  return ChunkFileBase(store.folder, store.prefix, chunk);
}

void SetCaptureWallClock(CaptureWallClock clock) { wall_clock.store(clock); }
