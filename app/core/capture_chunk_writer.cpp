#include "app/core/capture_chunk_writer.h"

#include "app/core/background_thread.h"
#include "app/core/capture_chunk_files.h"
#include "app/core/device_events.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

namespace {

// Chunks of one capture never share a name and Start waits for the older ones, so several are
// written at once: the copying into the files is most of the work.
constexpr int kThreads = 4;

class ChunkWriter {
 public:
  ~ChunkWriter() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    for (BackgroundThread& thread : threads_) thread.Join();
  }

  void Queue(ChunkJob job) {
    std::lock_guard lock(mutex_);
    if (!threads_[0].started()) {
      for (BackgroundThread& thread : threads_) thread.Start([this] { Run(); });
    }
    job.sequence = queued_[job.port - 1]++;
    jobs_.push_back(std::move(job));
    wake_.notify_one();
  }

  std::unique_ptr<CaptureChunk> Take(int port) {
    std::lock_guard lock(mutex_);
    std::vector<std::unique_ptr<CaptureChunk>>& free = free_[port - 1];
    if (!free.empty()) {
      std::unique_ptr<CaptureChunk> chunk = std::move(free.back());
      free.pop_back();
      return chunk;
    }
    if (made_[port - 1] >= MaxChunkBuffers) return nullptr;
    ++made_[port - 1];
    return std::make_unique<CaptureChunk>();
  }

  void Wait(int port) {
    std::unique_lock lock(mutex_);
    const uint64_t target = queued_[port - 1];
    done_.wait(lock, [&] { return written_[port - 1] >= target; });
  }

 private:
  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
      // Chunks queued before the end are still written.
      if (jobs_.empty()) return;
      ChunkJob job = std::move(jobs_.front());
      jobs_.pop_front();
      lock.unlock();
      const std::string failure = Write(job);
      lock.lock();
      // A port's chunks are finished, and their failures reported, in the order they were
      // queued, so the one box names the first file that failed.
      done_.wait(lock, [&] { return written_[job.port - 1] == job.sequence; });
      if (!failure.empty()) {
        lock.unlock();
        ReportChunkWriteFailure(failure);
        lock.lock();
      }
      free_[job.port - 1].push_back(std::move(job.chunk));
      ++written_[job.port - 1];
      done_.notify_all();
    }
  }

  // The chunk's files; the text of the first failure, or an empty text.
  static std::string Write(const ChunkJob& job) {
    std::string failure;
    std::string error;
    if (!WriteChunkLines(job.base + ".dts", job.chunk->DtsText, job.count, &error)) {
      failure = error;
    }
    if (job.withTyp && !WriteChunkLines(job.base + ".typ", job.chunk->TypText, job.count, &error) &&
        failure.empty()) {
      failure = error;
    }
    if (!WriteCaptureChunkEnc(job.chunk->frames, job.count, job.base + ".enc", &error) &&
        failure.empty()) {
      failure = error;
    }
    return failure;
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::deque<ChunkJob> jobs_;
  std::vector<std::unique_ptr<CaptureChunk>> free_[2];
  size_t made_[2] = {0, 0};
  uint64_t queued_[2] = {0, 0};
  uint64_t written_[2] = {0, 0};
  bool stop_ = false;
  BackgroundThread threads_[kThreads];
};

ChunkWriter& Writer() {
  static ChunkWriter writer;
  return writer;
}

}  // namespace

void QueueCaptureChunk(ChunkJob job) { Writer().Queue(std::move(job)); }

std::unique_ptr<CaptureChunk> TakeChunkBuffer(int port) { return Writer().Take(port); }

void WaitForChunkFiles(int port) { Writer().Wait(port); }
