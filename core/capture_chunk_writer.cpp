#include "core/capture_chunk_writer.h"

#include "core/background_thread.h"
#include "core/capture_chunk_files.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

namespace {

// Chunks of one capture never share a name and Start waits for the older ones, so several are
// written at once: the copying into the files is most of the work.
constexpr int kThreads = 4;
// Buffers kept for reuse; beyond them a buffer the writer is done with is freed, so the memory
// a stalled disk took is given back once it has caught up.
constexpr size_t kKeptBuffers = 16;

std::atomic<ChunkWriteGate> write_gate{nullptr};
std::atomic<size_t> queue_bytes{ChunkQueueBytes};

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

  std::unique_ptr<CaptureChunk> Take() {
    std::lock_guard lock(mutex_);
    if ((in_use_ + 1) * sizeof(CaptureChunk) > queue_bytes.load()) return nullptr;
    ++in_use_;
    if (free_.empty()) return std::make_unique<CaptureChunk>();
    std::unique_ptr<CaptureChunk> chunk = std::move(free_.back());
    free_.pop_back();
    return chunk;
  }

  void Return(std::unique_ptr<CaptureChunk> chunk) {
    if (!chunk) return;
    std::lock_guard lock(mutex_);
    Keep(std::move(chunk));
  }

  void Wait(int port) {
    std::unique_lock lock(mutex_);
    const uint64_t target = queued_[port - 1];
    done_.wait(lock, [&] { return written_[port - 1] >= target; });
  }

  ChunkFilesOutcome Outcome(int port) {
    std::lock_guard lock(mutex_);
    return outcome_[port - 1];
  }

  void Reset(int port) {
    std::lock_guard lock(mutex_);
    outcome_[port - 1] = {};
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
      Finish(job, lock);
      Keep(std::move(job.chunk));
      ++written_[job.port - 1];
      done_.notify_all();
    }
  }

  // A buffer back from use. The lock is held.
  void Keep(std::unique_ptr<CaptureChunk> chunk) {
    --in_use_;
    if (free_.size() < kKeptBuffers) free_.push_back(std::move(chunk));
  }

  // Writes the chunk's spares, then, in its port's turn, puts them in place unless an earlier
  // chunk of the capture failed. Called without the lock; returns with it. Nothing touches the
  // disk under the lock, which the receive thread takes to hand over a chunk.
  void Finish(const ChunkJob& job, std::unique_lock<std::mutex>& lock) {
    if (const ChunkWriteGate gate = write_gate.load()) gate();
    auto files = std::make_unique<ChunkFileSet>(job.base, *job.chunk, job.count, job.withTyp);
    lock.lock();
    done_.wait(lock, [&] { return written_[job.port - 1] == job.sequence; });
    // A chunk after a failed one would leave a gap in the pages: its spares go.
    const bool wanted = outcome_[job.port - 1].failure.empty();
    // Still this chunk's turn: no other chunk of the port is put in place meanwhile.
    lock.unlock();
    const bool committed = wanted && files->Commit();
    const std::string failure = files->failure();
    files.reset();
    if (wanted && !committed) HaltCapture(job.port, CaptureHalt::WriteFailed, failure);
    lock.lock();
    ChunkFilesOutcome& outcome = outcome_[job.port - 1];
    if (committed) {
      outcome.chunks += 1;
      outcome.frames += job.count;
    } else if (wanted) {
      outcome.failure = failure;
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  std::deque<ChunkJob> jobs_;
  std::vector<std::unique_ptr<CaptureChunk>> free_;
  size_t in_use_ = 0;  // handed out and not back: being filled, queued or being written
  uint64_t queued_[2] = {0, 0};
  uint64_t written_[2] = {0, 0};
  ChunkFilesOutcome outcome_[2];
  bool stop_ = false;
  BackgroundThread threads_[kThreads];
};

ChunkWriter& Writer() {
  static ChunkWriter writer;
  return writer;
}

}  // namespace

void QueueCaptureChunk(ChunkJob job) { Writer().Queue(std::move(job)); }

std::unique_ptr<CaptureChunk> TakeChunkBuffer() { return Writer().Take(); }

void ReturnChunkBuffer(std::unique_ptr<CaptureChunk> chunk) { Writer().Return(std::move(chunk)); }

void WaitForChunkFiles(int port) { Writer().Wait(port); }

ChunkFilesOutcome ReadChunkFiles(int port) { return Writer().Outcome(port); }

void ResetChunkFiles(int port) { Writer().Reset(port); }

void SetChunkWriteGate(ChunkWriteGate gate) { write_gate.store(gate); }

void SetChunkQueueBytes(size_t bytes) { queue_bytes.store(bytes ? bytes : ChunkQueueBytes); }
