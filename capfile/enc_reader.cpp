/*
 * Decodes a capture file's frame records into the caller's array. LoadFromSnifferEnc gets the
 * whole file in memory, read_frames walks its records and passes their time bytes to one
 * TimestampDecoder, and the Outcome decides both the return value and whether *count is written.
 * filled advances only once a frame is complete, so it counts exactly the texts the caller must
 * free.
 */
#include "capfile/enc_format.h"
#include "capfile/enc_time.h"
#include "capfile/encio.h"
#include "capfile/file_bytes.h"
#include "capfile/hex_codec.h"

#include <cstring>

namespace encio {
namespace {

enum class Outcome { NotRead, Read, Damaged };

Outcome read_frames(std::span<const uint8_t> file, EncFrame_T* frames, int32_t& filled) {
  const auto header = parse_header(file);
  if (!header) return Outcome::NotRead;
  TimestampDecoder decoder(dos_date_midnight(header->dos_date), header->time_unit);
  RecordWalker walker(file, header->records_start);
  EncRecord record;
  bool reached_frame = false;
  // The limit is tested before the walker moves, so frames[filled] stays inside the array.
  while (filled < EncMaxFrames && walker.next(record) == RecordStep::Record) {
    if (record.type != RecFrame) continue;
    reached_frame = true;
    const FrameShape shape = frame_shape(file, record);
    if (shape == FrameShape::Damaged) return Outcome::Damaged;
    // A frame record without frame bytes ends the frames, as a cut-off one does.
    if (shape != FrameShape::Frame) break;
    const size_t n = frame_bytes(record);
    const uint8_t* time_bytes = file.data() + record.offset + kFrameTimeAt;
    EncFrame_T& frame = frames[filled];
    char* text = frame_hex_text(file.data() + record.offset + kFrameHeaderSize, n);
    if (!text) return Outcome::Damaged;
    frame.text = text;
    // 40000 bytes are stored as -25536; cast to uint16_t they read 40000 again.
    frame.length = static_cast<int16_t>(n);
    std::memcpy(frame.time_bytes, time_bytes, sizeof frame.time_bytes);
    decoder.decode(time_bytes, frame);
    ++filled;
  }
  if (!reached_frame && header->walk_mode) return Outcome::NotRead;
  return Outcome::Read;
}

}  // namespace
}  // namespace encio

int32_t LoadFromSnifferEnc(EncFrame_T* frames, int32_t* count, std::string file) {
  if (!frames || !count) return 0;
  const auto contents = encio::file_reader().read(file);
  if (!contents) return 0;
  int32_t filled = 0;
  const encio::Outcome outcome = encio::read_frames(contents->bytes(), frames, filled);
  // NotRead comes only with filled at 0, so no text is lost by leaving *count alone.
  if (outcome == encio::Outcome::NotRead) return 0;
  *count = filled;
  return outcome == encio::Outcome::Read ? 1 : 0;
}
