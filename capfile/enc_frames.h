#pragma once
// The frames LoadFromSnifferEnc fills, owned by the caller: every text the reader allocated is
// freed with them, whatever way the caller leaves. Header only, so a tool built on the reader
// objects alone uses it as well as the program on the library.

#include "capfile/encio.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

namespace encio {

class EncFrames {
 public:
  EncFrames() : frames_(std::make_unique<EncFrame_T[]>(EncMaxFrames)) {}  // every text empty
  ~EncFrames() { Release(); }
  EncFrames(const EncFrames&) = delete;
  EncFrames& operator=(const EncFrames&) = delete;

  // Reads `file` through `load` (LoadFromSnifferEnc or a stand-in of its form) and gives its
  // result; frames read before are released first.
  template <typename Loader>
  int32_t Load(Loader&& load, const std::string& file) {
    Release();
    const int32_t result = load(frames_.get(), &count_, file);
    return result;
  }
  int32_t Load(const std::string& file) { return Load(LoadFromSnifferEnc, file); }

  // The count as the reader reported it: -1 when it left it untouched.
  int32_t count() const { return count_; }
  // The frames held, 0..EncMaxFrames.
  int32_t size() const { return std::clamp(count_, int32_t{0}, EncMaxFrames); }
  const EncFrame_T& operator[](int32_t i) const { return frames_[static_cast<size_t>(i)]; }

 private:
  void Release() {
    for (int32_t i = 0; i < size(); ++i) {
      std::free(frames_[static_cast<size_t>(i)].text);
      frames_[static_cast<size_t>(i)].text = nullptr;
    }
    count_ = -1;
  }

  std::unique_ptr<EncFrame_T[]> frames_;
  int32_t count_ = -1;
};

}  // namespace encio
