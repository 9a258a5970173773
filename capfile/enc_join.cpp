/*
 * Builds the joined file in one growing buffer. The first input taken lends its bytes up to
 * start.offset unchanged, and its header becomes the reference for date and unit. append then
 * walks an input's records, copies only the frame records and lets Rebase rewrite the time bytes
 * inside the copy. finish adds the end record, so it has to follow the last append.
 */
#include "capfile/enc_join.h"

#include "capfile/enc_time.h"

namespace encio {
namespace {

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
    // For a file dated one day after the first, shift_us_ is 86400000000 barring a clock change,
    // so 10:00 becomes 34 hours after the output's base.
    encode_enc_timestamp(us + shift_us_, to_unit_, time_bytes);
  }

 private:
  int64_t shift_us_;
  uint8_t from_unit_;
  uint8_t to_unit_;
  bool needed_;
};

}  // namespace

bool EncJoin::append(std::span<const uint8_t> file) {
  const auto header = parse_header(file);
  if (!header) return false;
  const FrameStart start = find_frames(file, *header);
  if (!start.found && header->walk_mode) return false;
  if (!header_) {
    header_ = header;
    out_.insert(out_.end(), file.begin(), file.begin() + static_cast<ptrdiff_t>(start.offset));
  }
  const Rebase rebase(*header, *header_);
  RecordWalker walker(file, start.offset);
  EncRecord record;
  while (walker.next(record) == RecordStep::Record) {
    if (record.type != RecFrame) continue;
    const FrameShape shape = frame_shape(file, record);
    // A cut-off or damaged record ends this file only: the frames copied so far stay and append
    // still returns true.
    if (shape == FrameShape::Short || shape == FrameShape::Damaged) break;
    // Kept as an index, since the insert may move the buffer.
    const size_t at = out_.size();
    const auto first = file.begin() + static_cast<ptrdiff_t>(record.offset);
    out_.insert(out_.end(), first,
                first + static_cast<ptrdiff_t>(kRecordHeaderSize + record.data_length));
    rebase.apply(out_.data() + at + kFrameTimeAt);
  }
  return true;
}

std::optional<std::vector<uint8_t>> EncJoin::finish() {
  if (!header_) return std::nullopt;
  put_record_header(out_, RecEnd, 0);
  return std::move(out_);
}

}  // namespace encio
