/*
 * Opens one interface as a non-blocking source and sink of raw frames. open takes a libpcap handle
 * through settings, activation, direction, filter and non-blocking mode, and closes it if a step
 * fails, so a PcapLink is built only around a handle that is ready. The caller can wait on its
 * descriptor and then drain what has arrived with read_waiting, while send counts the frames that
 * could not leave.
 */
#include "sim/pcap_link.h"

#include <pcap/pcap.h>

namespace sim {
namespace {

// The host's longest frame is a 2016-byte command. The kernel's ring has one slot of the
// snapshot length for every frame, so 65536 would leave room for only about 500 and a burst
// of capture acknowledgements would overflow it.
constexpr int kSnapshot = 2100;
constexpr int kTimeoutMs = 150;
constexpr int kRingFrames = 60000;
// A slot is the snapshot length plus 80 bytes, rounded up to 16: (2100 + 80 + 15) / 16 * 16 =
// 2192. 60000 slots take 131,520,000 bytes, which fits an int.
constexpr int kBufferBytes = kRingFrames * ((kSnapshot + 80 + 15) / 16 * 16);
constexpr const char* kFilter = "ether proto 0xffac or ether proto 0xffad";

std::string failed(pcap_t* handle, const std::string& step) {
  // The error text lives in the handle, so it is copied before the close.
  std::string why = step + ": " + pcap_geterr(handle);
  pcap_close(handle);
  return why;
}

}  // namespace

std::unique_ptr<PcapLink> PcapLink::open(const std::string& interface, std::string* error) {
  char message[PCAP_ERRBUF_SIZE] = {};
  pcap_t* handle = pcap_create(interface.c_str(), message);
  if (!handle) {
    *error = message;
    return nullptr;
  }
  pcap_set_snaplen(handle, kSnapshot);
  pcap_set_promisc(handle, 1);
  pcap_set_timeout(handle, kTimeoutMs);
  pcap_set_immediate_mode(handle, 1);
  pcap_set_buffer_size(handle, kBufferBytes);
  // Positive results are warnings and the handle still works, so only negative ones end the
  // attempt.
  if (const int rc = pcap_activate(handle); rc < 0) {
    *error = interface + ": " + pcap_statustostr(rc) + " " + pcap_geterr(handle);
    pcap_close(handle);
    return nullptr;
  }
  if (pcap_setdirection(handle, PCAP_D_IN) != 0) {
    *error = failed(handle, "direction");
    return nullptr;
  }
  bpf_program program{};
  if (pcap_compile(handle, &program, kFilter, 1, PCAP_NETMASK_UNKNOWN) != 0) {
    *error = failed(handle, "filter");
    return nullptr;
  }
  const int set = pcap_setfilter(handle, &program);
  pcap_freecode(&program);
  if (set != 0) {
    *error = failed(handle, "filter");
    return nullptr;
  }
  if (pcap_setnonblock(handle, 1, message) != 0) {
    *error = failed(handle, "non-blocking");
    return nullptr;
  }
  const int fd = pcap_get_selectable_fd(handle);
  if (fd < 0) {
    *error = failed(handle, "selectable descriptor");
    return nullptr;
  }
  return std::unique_ptr<PcapLink>(new PcapLink(handle, fd));
}

PcapLink::~PcapLink() { pcap_close(handle_); }

bool PcapLink::read_waiting(const std::function<void(ByteView)>& on_frame) {
  for (;;) {
    pcap_pkthdr* header = nullptr;
    const u_char* data = nullptr;
    const int rc = pcap_next_ex(handle_, &header, &data);
    if (rc == 0) return true;
    if (rc < 0) return false;
    // The bytes belong to libpcap and last until the next read, so on_frame must copy what it
    // keeps.
    on_frame(ByteView(data, header->caplen));
  }
}

void PcapLink::send(ByteView frame) {
  if (pcap_inject(handle_, frame.data(), frame.size()) < 0) ++send_failures_;
}

}  // namespace sim
