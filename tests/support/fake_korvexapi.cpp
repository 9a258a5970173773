/*
 * Replaces the device library with exports that touch no hardware: most write their name and
 * arguments into a shared list as text and return a fixed value or one taken from the test's
 * script. Setting exports also store the raw bytes of their argument, before the text is recorded.
 * A test calls Reset(), fills in script(), runs the code under test and then reads Calls(),
 * TakeCalls() or Records(). A few queries, such as the start failure and the link losses, answer
 * without leaving a trace in the list.
 */
#include "tests/support/fake_korvexapi.h"

#include <cstdio>
#include <cstring>
#include <mutex>

namespace fakedevice {
namespace {

// Held wherever calls, records or last_export is read or changed. It is not recursive, so nothing
// that runs under it may call back into the functions below.
std::mutex mutex;
std::vector<std::string> calls;
std::vector<SentRecord> records;
Script current;
HostCallback callback = nullptr;
std::string last_export;

bool listed(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// last_export keeps the name alone: "Ravik_LC_SetRxBERT(1,0)" is cut at the bracket, and a call
// without one is kept whole. The hook runs after the lock is released, so it may itself use
// Calls() or Records().
void record(const std::string& call) {
  {
    std::lock_guard lock(mutex);
    calls.push_back(call);
    last_export = call.substr(0, call.find('('));
  }
  if (current.during_call) current.during_call(call);
}

// Stores the argument as it lies in memory, padding included, so T must be a plain struct; a
// pointer in it would be kept as a pointer, not what it points to. Exports call this before
// record(), so the during_call hook already finds the bytes. Inside, record means the argument and
// not the function above.
template <typename T>
void keep(const char* call, const T& record) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
  std::lock_guard lock(mutex);
  records.push_back({call, std::vector<uint8_t>(bytes, bytes + sizeof record)});
}

// Pads with zeros to at least the given digits: 0x1F with 8 gives "0x0000001F". Larger values are
// not cut, and a 32-bit one fits the buffer with room to spare.
std::string hex(unsigned value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%0*X", digits, value);
  return text;
}

// A setting export's result: 0 when the script refuses it.
RavikResult setting_result(const char* name) { return listed(current.refused, name) ? 0 : 1; }

// Gives the text a test compares with, for example "Ravik_LC_StartTxPkt(2)".
std::string port_call(const char* name, uint32_t port) {
  return std::string(name) + "(" + std::to_string(port) + ")";
}

}  // namespace

// The script goes back to its defaults, hook included, so it has to be filled in after this call.
// The callback stays, so code that has already called Ravik_SYS_Init still receives link reports.
void Reset() {
  std::lock_guard lock(mutex);
  calls.clear();
  records.clear();
  last_export.clear();
  current = Script{};
}

// Refers to the live script: a change takes effect at the next export that reads it. Reset()
// assigns to the same object, so a reference kept by a test stays valid but then shows the
// defaults.
Script& script() { return current; }

std::vector<std::string> Calls() {
  std::lock_guard lock(mutex);
  return calls;
}

// Copying and emptying happen under one lock, so a call from another thread lands either in this
// list or in the next, never in both. last_export is left alone, so the question whether the last
// command was answered still works afterwards.
std::vector<std::string> TakeCalls() {
  std::lock_guard lock(mutex);
  std::vector<std::string> taken;
  taken.swap(calls);
  return taken;
}

std::vector<SentRecord> Records() {
  std::lock_guard lock(mutex);
  return records;
}

HostCallback Callback() { return callback; }

}  // namespace fakedevice

using fakedevice::hex;
using fakedevice::keep;
using fakedevice::port_call;
using fakedevice::record;
using fakedevice::setting_result;

extern "C" {

// The callback is stored before the call is recorded, so the hook can already use it.
RavikResult Ravik_SYS_Init(HostCallback cb) {
  fakedevice::callback = cb;
  record("Ravik_SYS_Init");
  return 2;
}

// Writes at most 60 bytes with the terminator. When the script's detect value is 0, the buffer
// gets a text of its own rather than staying untouched.
RavikResult Ravik_SYS_DetectRavikDevice(char* description) {
  record("Ravik_SYS_DetectRavikDevice");
  std::snprintf(description, 60, "%s",
                fakedevice::current.detect ? "Korvex Ethernet Adapter" : "NULL Description");
  return fakedevice::current.detect;
}

RavikResult Ravik_SYS_ConnectToRavikDevice(void) {
  record("Ravik_SYS_ConnectToRavikDevice");
  return fakedevice::current.connect;
}

// Throws instead of ending the process, so the test program lives on and can catch it. The call is
// recorded first and is in the list by then.
void Ravik_SYS_TerminateProcess(void) {
  record("Ravik_SYS_TerminateProcess");
  throw fakedevice::Terminated();
}

// With a null or empty buffer only the code is returned; otherwise the text is cut to fit size.
// The call is not recorded, so last_export still names the command before it.
uint32_t Ravik_SYS_GetStartFailure(char* detail, uint32_t size) {
  if (detail && size > 0)
    std::snprintf(detail, size, "%s", fakedevice::script().start_failure_detail.c_str());
  return fakedevice::script().start_failure;
}
// Judges the latest recorded export by name, without its arguments. With "Ravik_LC_StartTxPkt" in
// unanswered, the result is 0 after that call for either port and 1 again after the next export,
// provided answered is set. Recording this query would make it the last command itself.
RavikResult Ravik_SYS_LastCommandAnswered(void) {
  std::lock_guard lock(fakedevice::mutex);
  return fakedevice::current.answered &&
         !fakedevice::listed(fakedevice::current.unanswered, fakedevice::last_export);
}
// Seven characters and the terminator: the caller's buffer needs at least 8 bytes.
char* Ravik_SYS_GetAPIVerNum(char* version) {
  std::memcpy(version, "1.3b002", 8);
  return version;
}

RavikResult Ravik_SYS_GetLinkLosses(Ravik_LinkLosses_T* losses) {
  if (!losses) return 0;
  *losses = fakedevice::current.losses;
  return 1;
}

RavikResult Ravik_SYS_ChangeToTAPMode(void) {
  record("Ravik_SYS_ChangeToTAPMode");
  return 1;
}
RavikResult Ravik_SYS_ChangeToPGMode(void) {
  record("Ravik_SYS_ChangeToPGMode");
  return 1;
}
RavikResult Ravik_SYS_ChangeToFNMode(uint32_t port) {
  record(port_call("Ravik_SYS_ChangeToFNMode", port));
  return 1;
}
RavikResult Ravik_SYS_ChangeToPLMode(void) {
  record("Ravik_SYS_ChangeToPLMode");
  return 1;
}
// The master and slave exports and the connection to a slave return 0 whatever the script says; no
// field of it changes that.
RavikResult Ravik_SYS_SetLocalDeviceAsMaster(void) {
  record("Ravik_SYS_SetLocalDeviceAsMaster");
  return 0;
}
RavikResult Ravik_SYS_SetLocalDeviceAsSlave(void) {
  record("Ravik_SYS_SetLocalDeviceAsSlave");
  return 0;
}
// The argument is not recorded, so a test can see that the call was made but not with what.
RavikResult Ravik_SYS_ConnectToSlave(uint32_t) {
  record("Ravik_SYS_ConnectToSlave");
  return 0;
}
RavikResult Ravik_SYS_DisconnectFromSlave(void) {
  record("Ravik_SYS_DisconnectFromSlave");
  return 1;
}
// A null path is recorded as empty brackets, because a std::string cannot be built from a null
// pointer.
RavikResult Ravik_SYS_DownloadFPGA(const char* path) {
  record(std::string("Ravik_SYS_DownloadFPGA(") + (path ? path : "") + ")");
  return fakedevice::current.download_fpga;
}
RavikResult Ravik_LC_SetStreamCounter(uint32_t value) {
  record("Ravik_LC_SetStreamCounter(" + hex(value, 8) + ")");
  return 1;
}
// The text shows these six fields in this order; anything else in the struct can be checked only
// through the bytes in Records().
RavikResult Ravik_LC_SetRxCaptureConfiguration(Ravik_StartRxCapture_T c) {
  keep("Ravik_LC_SetRxCaptureConfiguration", c);
  record("Ravik_LC_SetRxCaptureConfiguration(" + std::to_string(c.Port) + "," +
         std::to_string(c.UpperBound) + "," + std::to_string(c.LowerBound) + "," +
         hex(c.CaptureCtrl, 8) + "," + std::to_string(c.EnableFilter1UDF) + "," +
         std::to_string(c.EnableFilter2UDF) + ")");
  return setting_result("Ravik_LC_SetRxCaptureConfiguration");
}
RavikResult Ravik_LC_StartRxCapture(uint32_t p) {
  record(port_call("Ravik_LC_StartRxCapture", p));
  return 1;
}
RavikResult Ravik_LC_StopRxCapture(uint32_t p) {
  record(port_call("Ravik_LC_StopRxCapture", p));
  return 1;
}
RavikResult Ravik_LC_StartRxUDFCounter(uint32_t p) {
  record(port_call("Ravik_LC_StartRxUDFCounter", p));
  return 1;
}
RavikResult Ravik_LC_StopRxUDFCounter(uint32_t p) {
  record(port_call("Ravik_LC_StopRxUDFCounter", p));
  return 1;
}
RavikResult Ravik_LC_SetRxBERT(uint32_t p, uint32_t enable) {
  // The two loose arguments are packed into a struct, so that Records() holds them in the same
  // form as the other settings.
  keep("Ravik_LC_SetRxBERT", fakedevice::RxBertWords{p, enable});
  record("Ravik_LC_SetRxBERT(" + std::to_string(p) + "," + std::to_string(enable) + ")");
  return setting_result("Ravik_LC_SetRxBERT");
}
RavikResult Ravik_LC_SetMediaType(Ravik_SetMediaType_T m) {
  keep("Ravik_LC_SetMediaType", m);
  record("Ravik_LC_SetMediaType(" + std::to_string(m.Port) + "," + std::to_string(m.MediaType) +
         "," + hex(m.Ability, 2) + ")");
  return setting_result("Ravik_LC_SetMediaType");
}
RavikResult Ravik_LC_SetFlowControl(Ravik_FlowControl_T f) {
  keep("Ravik_LC_SetFlowControl", f);
  record("Ravik_LC_SetFlowControl(" + std::to_string(f.Port) + "," + std::to_string(f.Enable) +
         ")");
  return setting_result("Ravik_LC_SetFlowControl");
}
// The report carries type 0xFFAC at byte 12 and code 0x0400 for port 1 or 0x0410 for any other
// port. The link code follows with its high byte first: 0x1234 gives 0x12 and 0x34. It is read
// after record(), so the hook can still change it for this very call.
RavikResult Ravik_LC_GetLinkStatus(uint32_t port) {
  record(port_call("Ravik_LC_GetLinkStatus", port));
  // The real library hands the report to the callback on this thread before returning.
  unsigned char report[18] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xAC, 0x04, 0x00, 0, 0};
  if (port != 1) report[15] = 0x10;
  const uint16_t code = fakedevice::current.link_code[port == 1 ? 0 : 1];
  report[16] = static_cast<unsigned char>(code >> 8);
  report[17] = static_cast<unsigned char>(code);
  // Without an earlier Ravik_SYS_Init there is no callback and the report is dropped. The bytes
  // live on this stack, so a callback must copy what it wants to keep.
  if (fakedevice::callback) fakedevice::callback(report, 18, 0, 0);
  return 1;
}
RavikResult Ravik_LC_ReadPHY(uint32_t v) {
  record("Ravik_LC_ReadPHY(" + hex(v, 8) + ")");
  return 1;
}
RavikResult Ravik_LC_WritePHY(Ravik_WritePHYArgs_T w) {
  record("Ravik_LC_WritePHY(" + std::to_string(w.Port) + ")");
  return 1;
}
RavikResult Ravik_LC_SetTxXTrailer(Ravik_SetTxXTrailer_T t) {
  keep("Ravik_LC_SetTxXTrailer", t);
  record("Ravik_LC_SetTxXTrailer(" + std::to_string(t.Port) + "," + std::to_string(t.Enable) + ")");
  return setting_result("Ravik_LC_SetTxXTrailer");
}
RavikResult Ravik_LC_SetRxXTrailer(Ravik_SetRxXTrailer_T t) {
  keep("Ravik_LC_SetRxXTrailer", t);
  record("Ravik_LC_SetRxXTrailer(" + std::to_string(t.Port) + "," + std::to_string(t.Enable) + ")");
  return setting_result("Ravik_LC_SetRxXTrailer");
}
RavikResult Ravik_LC_StartCounterStatistics(uint32_t p) {
  record(port_call("Ravik_LC_StartCounterStatistics", p));
  return 1;
}
RavikResult Ravik_LC_StopCounterStatistics(uint32_t p) {
  record(port_call("Ravik_LC_StopCounterStatistics", p));
  return 1;
}
RavikResult Ravik_LC_ClearCounterStatistics(uint32_t p) {
  record(port_call("Ravik_LC_ClearCounterStatistics", p));
  return 1;
}
RavikResult Ravik_LC_ClearStreamCounterStatistics(uint32_t p) {
  record(port_call("Ravik_LC_ClearStreamCounterStatistics", p));
  return 1;
}
RavikResult Ravik_LC_SetTimeStamp(uint32_t v) {
  record("Ravik_LC_SetTimeStamp(" + hex(v, 8) + ")");
  return 1;
}
RavikResult Ravik_LC_GetBoardStatus(void) {
  record("Ravik_LC_GetBoardStatus");
  return 1;
}
RavikResult Ravik_LC_FillTxPkt(Ravik_FillTxPkt_T b) {
  record("Ravik_LC_FillTxPkt(" + std::to_string(b.Port) + "," + std::to_string(b.BlockNumber) +
         ")");
  // The first entry with this block number decides, whatever the port; a block not listed succeeds
  // with 1. An entry {3, 0} therefore makes block 3 fail and lets the others through.
  for (const auto& [block, result] : fakedevice::current.fill_tx_results) {
    if (block == b.BlockNumber) return result;
  }
  return 1;
}
RavikResult Ravik_LC_StartTxPkt(uint32_t p) {
  record(port_call("Ravik_LC_StartTxPkt", p));
  // The result comes from the script, unlike stop, pause and resume below, which return 1.
  return fakedevice::current.start_tx;
}
RavikResult Ravik_LC_StopTxPkt(uint32_t p) {
  record(port_call("Ravik_LC_StopTxPkt", p));
  return 1;
}
RavikResult Ravik_LC_PauseTxPkt(uint32_t p) {
  record(port_call("Ravik_LC_PauseTxPkt", p));
  return 1;
}
RavikResult Ravik_LC_ResumeTxPkt(uint32_t p) {
  record(port_call("Ravik_LC_ResumeTxPkt", p));
  return 1;
}

}  // extern "C"
