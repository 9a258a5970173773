#pragma once
// A thread of the program's own that runs until the program ends. Its owner tells it to stop
// and then joins it. A forked child (a test's death test) has the handle but not the thread:
// there it is neither joined nor ended.

#include <unistd.h>

#include <memory>
#include <thread>
#include <utility>

class BackgroundThread {
 public:
  BackgroundThread() = default;
  BackgroundThread(const BackgroundThread&) = delete;
  BackgroundThread& operator=(const BackgroundThread&) = delete;
  BackgroundThread(BackgroundThread&&) = default;
  BackgroundThread& operator=(BackgroundThread&&) = default;
  ~BackgroundThread() { Join(); }

  template <class Body>
  void Start(Body body) {
    process_ = ::getpid();
    thread_ = std::make_unique<std::thread>(std::move(body));
  }
  bool started() const { return thread_ != nullptr; }

  void Join() {
    if (!thread_) return;
    if (process_ == ::getpid()) {
      thread_->join();
      thread_.reset();
    } else {
      (void)thread_.release();
    }
  }

 private:
  std::unique_ptr<std::thread> thread_;
  pid_t process_ = 0;
};
