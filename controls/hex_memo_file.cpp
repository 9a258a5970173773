// Raw saving and loading of the hex view's bytes.
#include "controls/hex_memo_model.h"

#include "platform/file_open.h"
#include "platform/file_replacement.h"
#include "platform/message_box.h"
#include "platform/ui_text.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>

namespace controls {
namespace {

void file_error(const char* text) {
  platform::message_box(text, "THexMemo", platform::Buttons::Ok, platform::Icon::Error);
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

void HexMemoModel::SaveToFile(const std::string& name) const {
  // The bytes go to a file beside it, renamed into place: a link at the path is never followed.
  platform::FileReplacement file(name);
  if (!file.ok() || !platform::is_replaceable_path(name)) {
    file_error(KorvexText::tr("Cannot open file."));
    return;
  }
  if (!file.Write(data_, data_size_) || !file.Commit())
    file_error(KorvexText::tr("Write File Failure"));
}

void HexMemoModel::LoadFromFile(const std::string& name) {
  std::unique_ptr<std::FILE, FileCloser> f(platform::open_file_to_read(name));
  struct stat st {};
  if (!f || fstat(fileno(f.get()), &st) != 0) {
    file_error(KorvexText::tr("Cannot open file."));
    return;
  }
  const auto size =
      static_cast<uint32_t>(std::min<uint64_t>(static_cast<uint64_t>(st.st_size), kMaxDataSize));
  Clear();
  try {
    own_.assign(size, 0);
  } catch (const std::bad_alloc&) {
    file_error(KorvexText::tr("Read file failure"));
    Clear();
    return;
  }
  data_ = own_.data();
  // A short read is not reported: the bytes not read stay zero.
  if (size > 0) static_cast<void>(std::fread(data_, 1, size, f.get()));
  Shown(size);
}

}  // namespace controls
