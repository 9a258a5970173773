#include "capfile/enc_format.h"
#include "capfile/enc_time.h"
#include "capfile/encio.h"
#include "capfile/file_bytes.h"

#include <algorithm>
#include <filesystem>
#include <strings.h>
#include <vector>

namespace fs = std::filesystem;

namespace encio {
namespace {

bool has_enc_extension(const std::string& name) {
  return name.size() >= 4 && strcasecmp(name.c_str() + name.size() - 4, ".enc") == 0;
}

// The .enc files of folder whose names start with prefix, in name order (case folded first,
// as the listing of the system's original file system came), never the output itself.
std::vector<fs::path> merge_inputs(const fs::path& folder, const std::string& prefix,
                                   const fs::path& output) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::error_code type_ec;
    if (it->is_regular_file(type_ec) && has_enc_extension(name) && name.starts_with(prefix))
      names.push_back(name);
  }
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const int folded = strcasecmp(a.c_str(), b.c_str());
    return folded != 0 ? folded < 0 : a < b;
  });
  std::vector<fs::path> inputs;
  for (const auto& name : names) {
    const fs::path path = folder / name;
    std::error_code same_ec;
    if (!fs::equivalent(path, output, same_ec)) inputs.push_back(path);
  }
  return inputs;
}

// Counts a frame's time from the output's base in the output's unit, for inputs whose own
// date or unit differ.
class Rebase {
 public:
  Rebase(const EncHeader& from, const EncHeader& to)
      : shift_us_((static_cast<int64_t>(dos_date_midnight(from.dos_date)) -
                   static_cast<int64_t>(dos_date_midnight(to.dos_date))) *
                  1000000),
        from_unit_(from.time_unit),
        to_unit_(to.time_unit),
        needed_(from.dos_date != to.dos_date || from.time_unit != to.time_unit) {}

  void apply(uint8_t* time_bytes) const {
    if (!needed_) return;
    uint64_t ticks = 0;
    for (int i = 4; i >= 0; --i) ticks = ticks << 8 | time_bytes[i];
    const int64_t us = time_bytes[5] * int64_t{86400000000} + ticks_to_us(ticks, from_unit_);
    encode_enc_timestamp(us + shift_us_, to_unit_, time_bytes);
  }

 private:
  int64_t shift_us_;
  uint8_t from_unit_;
  uint8_t to_unit_;
  bool needed_;
};

// Appends the frame records of one input; false when the input is not one to take.
bool append_input(std::span<const uint8_t> file, std::optional<EncHeader>& out_header,
                  std::vector<uint8_t>& out) {
  const auto header = parse_header(file);
  if (!header) return false;
  const FrameStart start = find_frames(file, *header);
  if (!start.found && header->walk_mode) return false;
  if (!out_header) {
    out_header = header;
    out.insert(out.end(), file.begin(), file.begin() + static_cast<ptrdiff_t>(start.offset));
  }
  const Rebase rebase(*header, *out_header);
  RecordWalker walker(file, start.offset);
  EncRecord record;
  while (walker.next(record) == RecordStep::Record) {
    if (record.type != RecFrame) continue;
    const FrameShape shape = frame_shape(file, record);
    if (shape == FrameShape::Short || shape == FrameShape::Damaged) break;
    const size_t at = out.size();
    const auto first = file.begin() + static_cast<ptrdiff_t>(record.offset);
    out.insert(out.end(), first,
               first + static_cast<ptrdiff_t>(kRecordHeaderSize + record.data_length));
    rebase.apply(out.data() + at + kFrameTimeAt);
  }
  return true;
}

}  // namespace
}  // namespace encio

int32_t MergeEncFile(std::string folder, std::string prefix, std::string output) {
  const auto inputs = encio::merge_inputs(folder.empty() ? fs::path(".") : fs::path(folder),
                                          prefix, output);
  if (inputs.empty()) return 0;
  std::vector<uint8_t> merged;
  std::optional<encio::EncHeader> header;
  for (const auto& input : inputs) {
    const auto contents = encio::file_reader().read(input.string());
    // An input that cannot be taken ends the merge; what was joined before it is kept.
    if (!contents || !encio::append_input(contents->bytes(), header, merged)) break;
  }
  if (!header) return 0;
  encio::put_record_header(merged, encio::RecEnd, 0);
  return encio::write_file_bytes(output, merged) ? 1 : 0;
}
