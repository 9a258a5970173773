/*
 * Keeps the received frames of two ports in memory and hands them to the chunk writer one chunk at
 * a time. Frames from the tester and from the adapter take the same path: check the sizes, take
 * the port's lock, fill the current slot, then count it, which flushes the chunk once its last
 * slot is used. StartCapture resets the counters before it raises the capture flag; StopCapture
 * clears the flag, flushes the partly filled chunk and waits for the files. The failures found
 * here are shown only after the port's lock is released.
 */
#include "app/core/capture_store.h"

#include "app/core/byte_order.h"
#include "app/core/capture_chunk_files.h"
#include "app/core/capture_chunk_writer.h"
#include "app/core/device_events.h"
#include "app/core/program_state.h"
#include "app/core/station_tallies.h"

#include <cstring>
#include <memory>
#include <mutex>

namespace {

// The mutex guards all the other members. A SlotIndex above 0 means that chunk is set, because a
// slot is counted only after CurrentChunk has returned a buffer; FlushCaptureChunk relies on this
// when it writes to frames[0].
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
};

PortCaptureStore stores[2];
// Null means the system clock.
std::atomic<CaptureWallClock> wall_clock{nullptr};

std::tm LocalNow() {
  const CaptureWallClock clock = wall_clock.load();
  const std::time_t now = clock ? clock() : std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

// Hands the first count slots to the chunk writer as the next chunk; returns the text to show
// when the chunk's name is refused, else an empty text (the writer reports its own failures).
// The store's lock is held.
std::string FlushCaptureChunk(PortCaptureStore& store, int port, uint32_t count) {
  store.info.ChunkNo += 1;
  // A refused name still uses up its number, and the buffer stays in the store, so its slots are
  // filled again and the frames in them reach no file.
  if (store.folder.empty() || !IsPlainChunkPrefix(store.prefix)) return ChunkPathErrorText;
  ChunkJob job;
  job.port = port;
  job.count = count;
  job.base = store.folder + "/" + store.prefix + "_" + std::to_string(store.info.ChunkNo);
  job.withTyp = CurrentMode.load() == ModePg;
  job.chunk = std::move(store.chunk);
  // Each chunk carries the start time of the whole capture, because TimeUs runs on from chunk to
  // chunk instead of restarting.
  job.chunk->frames[0].StartTime = store.startTime;
  QueueCaptureChunk(std::move(job));
  store.chunk = TakeChunkBuffer(port);
  return {};
}

// Counts the frame just put into the current slot; a full buffer becomes a chunk.
std::string CountStoredFrame(PortCaptureStore& store, int port) {
  store.info.StoredFrames += 1;
  store.info.SlotIndex += 1;
  if (store.info.SlotIndex < CaptureSlots) return {};
  std::string failure = FlushCaptureChunk(store, port, CaptureSlots);
  // Goes back to 0 after a refused name too, so the next frame's slot stays inside the buffer.
  store.info.SlotIndex = 0;
  return failure;
}

// The chunk the next frame goes into; nullptr when no buffer is free.
CaptureChunk* CurrentChunk(PortCaptureStore& store, int port) {
  if (!store.chunk) store.chunk = TakeChunkBuffer(port);
  return store.chunk.get();
}

// Call it without the store's lock: when no DeviceEvents exists the report opens a message box on
// the calling thread, and the port would be blocked until it is closed.
void ReportFailure(const std::string& failure) {
  if (!failure.empty()) ReportChunkWriteFailure(failure);
}

}  // namespace

// The report is a header with the length, stamp and status fields, followed by the frame's bytes.
// A report that fails the checks, or that finds no free buffer, is dropped without a message.
void StoreDeviceCapturedFrame(const uint8_t* report, int32_t length, int port) {
  if (!IsPort(port) || length < static_cast<int32_t>(CapturedReportHeader)) return;
  const uint32_t captured = ReadBE32(report + CapturedReportLength);
  // The subtraction cannot wrap, as length is at least CapturedReportHeader here. Bytes after the
  // captured frame are allowed and ignored.
  if (captured == 0 || captured > MaxStoredFrameBytes ||
      captured > static_cast<uint32_t>(length) - CapturedReportHeader) {
    return;
  }
  PortCaptureStore& store = stores[port - 1];
  std::string failure;
  {
    std::lock_guard lock(store.mutex);
    // Tested under the lock, where StopCapture clears the flag, so no frame can slip in behind the
    // last partial chunk.
    if (!PgCaptureOn[port - 1].load() || store.info.StoredFrames >= MaxCaptureFrames) return;
    CaptureChunk* chunk = CurrentChunk(store, port);
    if (!chunk) return;
    const uint32_t i = store.info.SlotIndex;
    CapFrameSlot_T& slot = chunk->frames[i];
    const uint32_t stamp = ReadBE32(report + CapturedReportStamp);
    const auto previous = static_cast<uint32_t>(store.stamp.PrevStamp);
    uint32_t delta = 0;
    // The first frame has no predecessor, so its delta stays 0 and the wall clock is read once for
    // the capture.
    if (store.info.StoredFrames == 0) {
      store.startTime = LocalNow();
    } else if (stamp > previous) {
      delta = stamp - previous;
    } else if (stamp < previous) {
      delta = stamp - 1u - previous;  // the tester's clock wrapped
    }
    FormatDeviceDelta(delta, chunk->DtsText[i]);
    store.stamp.PrevStamp = stamp;
    FormatWhole(ReadBE16(report + CapturedReportStatus), chunk->TypText[i]);
    std::memcpy(slot.Data, report + CapturedReportHeader, captured);
    slot.Length = static_cast<uint16_t>(captured);
    // A tick is 0.4 us, so a delta of 3 ticks adds 1.2 us to the running time.
    store.info.CaptureTimeUs += delta * 0.4;
    slot.TimeUs = store.info.CaptureTimeUs;
    failure = CountStoredFrame(store, port);
  }
  ReportFailure(failure);
}

// Unlike a tester frame, this one has no status word, so TypText is left alone. The caller passes
// the flag that governs its capture.
void StoreAdapterFrame(const uint8_t* frame, int32_t length, int32_t seconds,
                       int32_t microseconds, int port, const std::atomic<uint16_t>& captureFlag) {
  if (!IsPort(port) || length <= 0 || static_cast<uint32_t>(length) > MaxStoredFrameBytes) return;
  PortCaptureStore& store = stores[port - 1];
  std::string failure;
  {
    std::lock_guard lock(store.mutex);
    if (!captureFlag.load() || store.info.StoredFrames >= MaxCaptureFrames) return;
    CaptureChunk* chunk = CurrentChunk(store, port);
    if (!chunk) return;
    const uint32_t i = store.info.SlotIndex;
    CapFrameSlot_T& slot = chunk->frames[i];
    std::memcpy(slot.Data, frame, static_cast<size_t>(length));
    slot.Length = static_cast<uint16_t>(length);
    // Widened before multiplying: 3000 s is 3000000000 us, too much for 32 bits. A frame at 10 s 5
    // us that follows one at 9 s 999998 us gets a delta of 7.
    const int64_t t = int64_t{seconds} * 1000000 + microseconds;
    int64_t delta = 0;
    if (store.info.StoredFrames == 0) {
      store.startTime = LocalNow();
    } else {
      delta = t - static_cast<int64_t>(store.stamp.PrevStamp);
    }
    FormatWhole(delta, chunk->DtsText[i]);
    store.stamp.PrevStamp = static_cast<uint64_t>(t);
    // A negative delta lowers the running time, so TimeUs need not rise from slot to slot.
    store.info.CaptureTimeUs += static_cast<double>(delta);
    slot.TimeUs = store.info.CaptureTimeUs;
    failure = CountStoredFrame(store, port);
  }
  ReportFailure(failure);
}

void StartCapture(int port, std::atomic<uint16_t>& captureFlag) {
  if (!IsPort(port)) return;
  PortCaptureStore& store = stores[port - 1];
  const Ravik_StartRxCapture_GUI_T& settings = PortSettings[port - 1].RxCaptureGUI;
  // The new capture numbers from chunk 1 again: older chunks of the same names go first.
  WaitForChunkFiles(port);
  std::lock_guard lock(store.mutex);
  store.stamp.PrevStamp = 0;
  store.info.StoredFrames = 0;
  store.info.SlotIndex = 0;
  store.info.ChunkNo = 0;
  store.info.PageNo = 0;
  store.info.CaptureTimeUs = 0;
  store.folder = settings.FilePath;
  store.prefix = settings.FilePrefix;
  // Raised last and under the lock, so the first frame stored finds the counters and names of the
  // new capture.
  captureFlag.store(1);
}

void StopCapture(int port, std::atomic<uint16_t>& captureFlag) {
  if (!IsPort(port)) return;
  PortCaptureStore& store = stores[port - 1];
  std::string failure;
  {
    std::lock_guard lock(store.mutex);
    captureFlag.store(0);
    // SlotIndex is 0 when the last frame just filled a chunk; CountStoredFrame has flushed that
    // one already.
    if (store.info.SlotIndex != 0) failure = FlushCaptureChunk(store, port, store.info.SlotIndex);
    store.info.SlotIndex = 0;
  }
  ReportFailure(failure);
  // The lock is free during this wait, so the status can still be read while the disk is busy.
  WaitForChunkFiles(port);
  FlushStationTallies();
}

// Returns a copy made under the lock, so its counters belong to the same moment.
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

// Takes effect at the next first frame; nullptr brings the system clock back.
void SetCaptureWallClock(CaptureWallClock clock) { wall_clock.store(clock); }
