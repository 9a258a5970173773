// The FPGA download. The whole image is read and checked before anything is sent, so a bad
// file never leaves the tester in download mode.
#include "device/KorvexAPI.h"
#include "device/fpga_image.h"
#include "device/library_state.h"
#include "device/system_settings.h"
#include "device/transport.h"
#include "platform/message_box.h"
#include "platform/settings.h"
#include "platform/wait.h"
#include "platform/ui_text.h"

#include <charconv>
#include <string>

using namespace device;

namespace {

constexpr int kConfiguredWaitMs = 45000;
constexpr size_t kFpgaBlockCommandBytes = 272;
constexpr uint16_t kStartForm = 0x8000;

// Tests may shorten the wait for the configured event, never lengthen it.
int configured_wait_ms() {
  const auto text = platform::setting("FPGA_CONFIGURED_WAIT_MS");
  int ms = 0;
  if (text && std::from_chars(text->data(), text->data() + text->size(), ms).ec == std::errc() &&
      ms > 0 && ms < kConfiguredWaitMs)
    return ms;
  return kConfiguredWaitMs;
}

uint8_t reversed_bits(uint8_t b) {
  uint8_t r = 0;
  for (int i = 0; i < 8; ++i)
    if (b & (1u << i)) r = static_cast<uint8_t>(r | (0x80u >> i));
  return r;
}

bool download_control(bool start, size_t blocks) {
  CommandFrame frame(code::kFpgaControl);
  put16(frame.bytes + 16, static_cast<uint16_t>((blocks - 1) + (start ? kStartForm : 0)));
  return send_acked(frame, kMinCommandBytes, 1) != Sent::No;
}

bool send_blocks(const std::vector<uint8_t>& image) {
  for (size_t at = 0; at < image.size(); at += kFpgaBlockBytes) {
    CommandFrame frame(code::kFpgaBlock);
    for (size_t i = 0; i < kFpgaBlockBytes; ++i) frame.bytes[16 + i] = reversed_bits(image[at + i]);
    if (send_acked(frame, kFpgaBlockCommandBytes, 1) == Sent::No) return false;
  }
  return true;
}

}  // namespace

extern "C" KORVEXAPI RavikResult Ravik_SYS_DownloadFPGA(const char* path) {
  std::vector<uint8_t> image;
  // The image is read whole here, at the first check: a file that cannot be opened fails it
  // like one without a bitstream, and no second open can fail later.
  if (read_fpga_image(path, image) != FpgaImageStatus::Ok) {
    platform::message_box(KorvexText::tr("FPGA file error!"), KorvexText::tr("Note"));
    return 0;
  }
  const size_t blocks = image.size() / kFpgaBlockBytes;
  SystemSettings& s = lib().settings;
  s.fpga_download = 1;
  if (send_system_settings() == Sent::No) return 0;
  if (!download_control(true, blocks) || !send_blocks(image)) return 0;
  // The event may come before the end command's acknowledgement has been waited for; one
  // that came earlier, while blocks were still going out, does not count.
  lib().fpga_configured.reset();
  if (send_acked(CommandFrame(code::kFpgaEnd), kMinCommandBytes, 1) == Sent::No) return 0;
  if (!platform::waiter().wait_event(lib().fpga_configured, configured_wait_ms())) return 0;
  if (!download_control(false, blocks)) return 0;
  s.fpga_download = 0;
  return done(send_system_settings());
}
