#include "core/counter_dump.h"

#include "core/program_state.h"
#include "core/settings/program_paths.h"
#include "platform/file_open.h"
#include "platform/settings.h"

#include <cinttypes>
#include <cstdio>

namespace {

// The labels in report order; the BERT error counter is not dumped.
// clang-format off
const char* const kLabels[CounterFieldCount] = {
    "Rx", "RxCap", "RxCap", "RxBC", "RxMC", "RxUC", "Pause", "VLAN", "Short", "Long",
    "TCPchkErr", "IPchkErr", "AlignErr", "Dribble", "CRCErr", "DIErr", "SERErr",
    "RxR0", "RxR1", "RxP0", "RxP1", "RxEFM", "BCByte", "MCByte", "UCByte",
    "Runt/Undersize", "Oversize", "Fragment", "Jabber",
    "Rx64_127", "Rx128_255", "Rx256_511", "Rx512_1023", "Rx1024_1518",
    "U1", "U1_Byte", "U2", "U2_Byte", nullptr, "Tx", "TxByte",
    "TotalCo", "SingleCo", "MultiCo", "EXCol", "LateCol"};
// clang-format on

std::tm LocalNow(std::time_t (*now)()) {
  const std::time_t t = now ? now() : std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  return local;
}

// Date and time are read anew for each line that shows them.
std::string DateText(std::time_t (*now)()) {
  const std::tm t = LocalNow(now);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
  return text;
}

std::string TimeText(std::time_t (*now)()) {
  const std::tm t = LocalNow(now);
  char text[40];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.tm_hour, t.tm_min, t.tm_sec);
  return text;
}

void AppendBlock(std::string& out, int port, const PortCounters_T& totals, std::time_t (*now)()) {
  out += "#Remark\r\n";
  out += "@SysDate " + DateText(now) + "\r\n";
  out += "@SysTime " + TimeText(now) + "\r\n";
  out += "@RecSN 19\r\n";
  out += "PortID   " + std::to_string(port) + "\r\n";
  for (int i = 0; i < CounterFieldCount; ++i) {
    if (!kLabels[i]) continue;
    char value[24];
    std::snprintf(value, sizeof value, "%016" PRIX64, totals.Counter[i]);
    out += std::string(kLabels[i]) + ", 0x" + value + "\r\n";
  }
  out += "\r\n";
}

}  // namespace

std::string CounterDumpText(const PortCounters_T& port_a, const PortCounters_T& port_b,
                            std::time_t (*now)()) {
  std::string out;
  AppendBlock(out, 1, port_a, now);
  AppendBlock(out, 2, port_b, now);
  return out;
}

std::string CounterDumpPath() {
  // A setting names a file inside the program folder, never one elsewhere.
  if (auto configured = platform::setting("COUNTER_DUMP"))
    return settings::join_under(AppDir.get(), *configured).string();
  return AppDir.get() + "/counter.txt";
}

bool WriteCounterDump() {
  const std::string text = CounterDumpText(ReadPortCounters(1).totals, ReadPortCounters(2).totals);
  const std::string path = CounterDumpPath();
  // Replaced through a file beside it: a link or pipe at the path is refused, never followed.
  return platform::write_whole_file(path, text);
}
