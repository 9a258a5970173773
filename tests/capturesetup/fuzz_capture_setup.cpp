// Arbitrary capture filter file text through the reader, SyncParameter and GetParameter. None may
// crash; and a screen record GetParameter gave must come back unchanged through one more round.
#include "controls/convert_error.h"
#include "core/settings/capture_filter_file.h"
#include "platform/message_box.h"
#include "portsetup/capture_setup_component.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// Input text is parsed into a screen record, which SyncThenGet loads into the component and reads
// back as a device record and a new screen record. The second round starts from the first round's
// screen record, and any difference aborts, which is how the fuzzer learns of a failure. One
// component is kept across inputs.
struct Round {
  bool converted = false;
  Ravik_StartRxCapture_T device{};
  Ravik_StartRxCapture_GUI_T screen;
};

Round SyncThenGet(portsetup::CaptureSetupComponent& component, uint32_t port,
                  const Ravik_StartRxCapture_GUI_T& screen) {
  Round round;
  round.device.Port = port;
  round.screen = screen;
  if (component.SyncParameter(round.device, screen) != 1) std::abort();
  // A refused text is a normal outcome for arbitrary input; converted then stays false.
  try {
    round.converted = component.GetParameter(&round.device, &round.screen) == 1;
  } catch (const controls::EConvertError&) {
  }
  return round;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static portsetup::CaptureSetupComponent* component = [] {
    // The hook answers Ok at once, so no message box can stall the run.
    platform::set_message_box_hook([](const std::string&, const std::string&, platform::Buttons,
                                      platform::Icon) { return platform::Answer::Ok; });
    auto* made = new portsetup::CaptureSetupComponent;
    made->Initial(0, "/nonexistent-korvex-programdir", "", nullptr);
    made->Initial(1, "/nonexistent-korvex-programdir", "", nullptr);
    return made;
  }();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Ravik_StartRxCapture_GUI_T record;
  settings::read_rx_capture_config_text(text, record);
  static constexpr uint8_t kModes[] = {0, 1, 2, 3, 255};
  // The input size picks mode and port: size 7 gives kModes[2], which is 2, and port 2.
  record.mode = kModes[size % 5];
  const uint32_t port = 1 + uint32_t(size % 2);

  const Round first = SyncThenGet(*component, port, record);
  if (!first.converted) return 0;
  const Round second = SyncThenGet(*component, port, first.screen);
  // Refusal is acceptable in the first round only, since this screen record came from GetParameter
  // itself.
  if (!second.converted) std::abort();
  if (settings::rx_capture_config_text(second.screen) !=
      settings::rx_capture_config_text(first.screen))
    std::abort();
  if (std::memcmp(&second.device, &first.device, sizeof first.device) != 0) std::abort();
  return 0;
}
