/*
 * Maps a port's link code to the texts and numbers that show it: codes above 7 are link down, 0 to
 * 7 give speed and duplex.
 */
#include "core/link_display.h"

#include "core/program_state.h"
#include "platform/ui_text.h"

LinkDisplay LinkDisplayFor(int port, uint16_t link_code, bool answering) {
  const std::string name = port == 1 ? KorvexText::tr("Port A") : KorvexText::tr("Port B");
  if (!answering) {
    // A silent tester gets the LinkDown display with just the tree text replaced; the link_code
    // passed in is ignored.
    LinkDisplay silent = LinkDisplayFor(port, LinkDown);
    silent.tree_text = platform::fill_text(KorvexText::tr("%1 Tester Not Answering"), {name});
    return silent;
  }
  if (link_code > 7)
    return {platform::fill_text(KorvexText::tr("%1 Link Down"), {name}),
            23,
            26,
            KORVEX_TEXT_NOOP("KorvexText", "Link Down"),
            "-",
            "-",
            0};
  // Forced (0..3) and auto-negotiated (4..7) links look the same.
  const int kind = link_code % 4;
  // Bit 1 of the code is the speed and bit 0 the duplex: code 5 gives kind 1, 10 Full, and code 6
  // gives kind 2, 100 Half.
  const bool fast = kind >= 2;
  const bool full = kind % 2 == 1;
  const std::string speed = fast ? "100" : "10";
  const std::string duplex =
      full ? KORVEX_TEXT_NOOP("KorvexText", "Full") : KORVEX_TEXT_NOOP("KorvexText", "Half");
  const char* tree = full ? KorvexText::tr("%1 %2 Full") : KorvexText::tr("%1 %2 Half");
  return {platform::fill_text(tree, {name, speed}),
          fast ? 19 : 22,
          fast ? 19 : 25,
          KORVEX_TEXT_NOOP("KorvexText", "Link Up"),
          duplex,
          speed,
          fast ? 100 : 10};
}
