#pragma once
// A text that the GUI thread writes and the receive thread reads: every read is a whole copy.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

class SharedText {
 public:
  SharedText() = default;
  explicit SharedText(std::string value) : value_(std::move(value)) {}
  SharedText(const SharedText&) = delete;
  SharedText& operator=(const SharedText&) = delete;

  std::string get() const;
  void set(std::string value);
  // Changes with every set, so a reader can keep a copy and notice a new value cheaply.
  uint64_t generation() const { return generation_.load(std::memory_order_acquire); }

 private:
  mutable std::mutex mutex_;
  std::string value_;
  std::atomic<uint64_t> generation_{0};
};
