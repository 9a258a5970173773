#pragma once
// The thread that writes the capture chunks. The receive thread hands over each full chunk
// whole and goes on in a fresh buffer, so it never waits on the disk; Stop, Start and shut-down
// wait here until the queue is written.

#include "app/core/capture_store.h"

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

// Hands a chunk to the writer; returns at once. A failed file is shown through
// ReportChunkWriteFailure.
void QueueCaptureChunk(ChunkJob job);

// A buffer for the port's next chunk: one the writer is done with, or a new one while the port
// has fewer than MaxChunkBuffers; nullptr when all of them wait to be written.
inline constexpr size_t MaxChunkBuffers = 64;
std::unique_ptr<CaptureChunk> TakeChunkBuffer(int port);

// Waits until every chunk of the port queued so far is in its files.
void WaitForChunkFiles(int port);
