/*
 * Supplies the accepted options, the help text and the version line; nothing here parses arguments
 * or prints.
 */
#include "core/program_options.h"

#include "core/about_texts.h"
#include "device/KorvexAPI.h"
#include "platform/ui_text.h"

const std::vector<platform::CommandLineOption>& ProgramOptions() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The flag says whether an option takes a value: true for -platform NAME, false for a
  // bare switch such as -sync.
  static const std::vector<platform::CommandLineOption> options = {
      {"--language", true},
      // Qt's own options, which the application object takes from the same command line.
      {"-platform", true},
      {"-platformpluginpath", true},
      {"-platformtheme", true},
      {"-plugin", true},
      {"-display", true},
      {"-style", true},
      {"-stylesheet", true},
      {"-qwindowgeometry", true},
      {"-qwindowtitle", true},
      {"-qwindowicon", true},
      {"-reverse", false},
      {"-nograb", false},
      {"-dograb", false},
      {"-sync", false}};
  return options;
}

std::string ProgramUsage() {
  // The adjacent literals join into one string, so tr receives the whole text at once and a change
  // to any line changes what it is given. Option names, exit codes and environment variables are
  // written out by hand and must be kept in step with the code that handles them.
  return KorvexText::tr(
      "Usage: RavikAP [--language=ja|en]\n"
      "Operates the Korvex tester on its USB Ethernet adapter. Start it in its program folder\n"
      "(the folder that holds WorkSpace), usually through KorvexAP, which chooses the language.\n"
      "\n"
      "Options:\n"
      "  --language=ja|en   the language of the windows (default: English)\n"
      "  --help             this text\n"
      "  --version          the program's version\n"
      "  Qt's own options (-platform NAME, -style NAME, ...) are passed on to Qt.\n"
      "\n"
      "Environment:\n"
      "  KORVEX_ADAPTER=INTERFACE   the network interface of the tester's adapter, when its\n"
      "                             description does not name it\n"
      "  KORVEX_SCREENSHOT=FILE     a run without a person: saves the main window as a PNG\n"
      "                             file once start-up has settled, then closes the program;\n"
      "                             boxes go to stderr and take their default answer\n"
      "\n"
      "Exit status: 1 after a normal end, 2 for a wrong command line, 3 to 9 when the start\n"
      "ends early (3 no adapter list, 4 already running, 5 the QoS program runs, 6 no tester\n"
      "adapter, 7 no capture rights, 8 no connection, 9 another error).\n"
      "\n"
      "The program needs the capture rights on the adapter; grant them once with\n"
      "  sudo setcap cap_net_raw+ep RavikAP\n");
}

std::string ProgramVersion() {
  // Zero-filled, so the text stays terminated if the library writes fewer than eight characters.
  char library[8] = {};
  Ravik_SYS_GetAPIVerNum(library);
  return platform::fill_text(KorvexText::tr("RavikAP %1 (%2), device library %3"),
                             {kSoftwareVersion, kSoftwareDate, library});
}
