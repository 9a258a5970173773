// Hostile input for the simulator: frames from the wire and control lines mixed, with time
// moving on between them; and the same bytes as an FPGA image.

#include "sim/control.h"
#include "sim/fpga.h"
#include "sim/tester.h"

#include <cstddef>
#include <cstdint>

namespace {

class Discard : public sim::FrameOut {
 public:
  void send(sim::ByteView) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sim::scan_fpga_image(sim::ByteView(data, size));
  sim::Scheduler scheduler;
  Discard out;
  sim::FrameLog log(nullptr);
  sim::TesterConfig config;
  config.capture_window = 0;
  sim::Tester tester(config, scheduler, out, log);
  // Records: kind byte, length byte(s), payload. Kind bit 0: control line, else frame.
  size_t at = 0;
  while (at + 3 <= size) {
    const uint8_t kind = data[at];
    const size_t length = static_cast<size_t>(data[at + 1]) << 8 | data[at + 2];
    at += 3;
    const size_t take = length < size - at ? length : size - at;
    if (kind & 1) {
      sim::run_control(tester, std::string_view(reinterpret_cast<const char*>(data + at), take));
    } else {
      tester.receive(sim::ByteView(data + at, take));
    }
    at += take;
    scheduler.advance_to(scheduler.now_us() + (kind >> 1) * 10000ull);
    scheduler.run_due();
  }
  return 0;
}
