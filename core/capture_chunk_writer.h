#pragma once
// The threads that write the capture chunks. The receive thread hands over each full chunk
// whole and goes on in a fresh buffer, so it never waits on the disk; Stop, Start and shut-down
// wait here until the queue is written. The buffers are bounded: when every one of them waits
// for the disk, no fresh one is handed out and the capture stops (capture_store.h).

#include "core/capture_store.h"

#include <memory>
#include <string>

struct ChunkJob {
  int port = 1;
  std::unique_ptr<CaptureChunk> chunk;
  uint32_t count = 0;  // slots from the first
  std::string base;    // <folder>/<prefix>_<n>, to which the suffixes are added
  bool withTyp = false;
  uint64_t sequence = 0;  // set by the writer: the chunk's place among its port's chunks
};

// Hands a chunk to the writer; returns at once. A port's chunks are put in place in the order
// they were queued; once one of them fails, the later chunks of the capture are not put in
// place, and HaltCapture (capture_store.h) is told before WaitForChunkFiles returns.
void QueueCaptureChunk(ChunkJob job);

// What the chunk buffers of both ports may take in all, queued or being filled.
inline constexpr size_t ChunkQueueBytes = size_t{256} << 20;
// A buffer for a port's next chunk: one the writer is done with, or a new one while the
// buffers stay within ChunkQueueBytes; nullptr when all of them wait to be written.
std::unique_ptr<CaptureChunk> TakeChunkBuffer();
// Gives back a buffer a port no longer fills (its capture stopped).
void ReturnChunkBuffer(std::unique_ptr<CaptureChunk> chunk);
// Another bound than ChunkQueueBytes (0 restores it), so a test fills the queue quickly.
void SetChunkQueueBytes(size_t bytes);

// Waits until every chunk of the port queued so far is in its files, or was given up.
void WaitForChunkFiles(int port);

// What the port's files hold since ResetChunkFiles: chunks 1..chunks, with frames frames in
// all; failure is the text of the first chunk that could not be written (empty while none).
struct ChunkFilesOutcome {
  uint32_t chunks = 0;
  uint64_t frames = 0;
  std::string failure;
};
ChunkFilesOutcome ReadChunkFiles(int port);
// A new capture of the port counts from nothing; call it after WaitForChunkFiles.
void ResetChunkFiles(int port);

// Called by a writing thread before it writes a chunk; lets a test hold the disk up. nullptr
// (the default) for none.
using ChunkWriteGate = void (*)();
void SetChunkWriteGate(ChunkWriteGate gate);
