/*
 * Turns a failure kind into translated text, filling the numbered places with the detail, the
 * adapter setting or the program path. It keeps no state and looks nothing up itself, so the same
 * arguments give the same cause and remedy. The text may hold several lines parted by newlines,
 * which the caller splits.
 */
#include "core/start_failure_text.h"

#include "device/KorvexAPI.h"
#include "platform/ui_text.h"

std::string StartFailureExplanation(uint32_t kind, const std::string& detail,
                                    const std::string& adapter_setting,
                                    const std::string& program) {
  switch (kind) {
    case RAVIK_START_NO_ADAPTER_LIST:
      return platform::fill_text(KorvexText::tr("libpcap cannot list the network adapters: %1"),
                                 {detail});
    case RAVIK_START_NO_TESTER_ADAPTER:
      // A non-empty setting selects a text of its own, where %1 is the setting and %2 the detail;
      // in the text for an empty one, %1 is the detail.
      if (!adapter_setting.empty())
        return platform::fill_text(
            KorvexText::tr(
                "KORVEX_ADAPTER names the adapter \"%1\", which is not among the adapters "
                "looked at: %2\nSet KORVEX_ADAPTER to the interface the tester's USB "
                "adapter is on (ip link shows them)."),
            {adapter_setting, detail});
      return platform::fill_text(
          KorvexText::tr(
              "No adapter's description begins with \"Korvex Ethernet Adapter\" or \"USB2.0 "
              "to Gigabit Ethernet Adapter\". Adapters looked at: %1\nIs the tester's USB "
              "adapter plugged in? If it is among them under another description, name "
              "its interface: KORVEX_ADAPTER=<interface>"),
          {detail});
    // %2 ends up inside a command to be typed, so the caller passes the executable's full path
    // when it can read it.
    case RAVIK_START_NO_RIGHTS:
      return platform::fill_text(
          KorvexText::tr("The adapter cannot be opened for raw frames: %1\nThe program lacks the "
                         "capture rights. Grant them once with:\n  sudo setcap "
                         "cap_net_raw+ep %2"),
          {detail, program});
    case RAVIK_START_OPEN_FAILED:
      return platform::fill_text(KorvexText::tr("The adapter cannot be opened: %1"), {detail});
    case RAVIK_START_NO_ANSWER:
      return platform::fill_text(
          KorvexText::tr("The tester does not answer on the adapter %1: the connect command went "
                         "unacknowledged.\nCheck that the tester is powered and its USB adapter "
                         "connected; if another adapter is the tester's, name it with "
                         "KORVEX_ADAPTER=<interface>."),
          {detail});
    // Any other kind gives an empty string, for which the caller's line loop prints nothing.
    default: return {};
  }
}
