// The libpcap backend. Measured on Linux: without immediate mode an answer sits about 150 ms
// in the kernel, and pcap_next_ex can block forever on an idle link whatever the time-out, so
// the handle is non-blocking and the receive side polls its descriptor in slices.
//
// libpcap does not allow one handle to be used by two threads at a time. Frames are therefore
// sent on a handle of their own: the receive thread reads its handle without a lock, and a
// command never waits for the receive thread to finish a read.
#include "device/adapter.h"
#include "device/interface_description.h"
#include "device/raw_access.h"
#include "device/receive.h"

#include <fcntl.h>
#include <linux/if_packet.h>
#include <pcap/pcap.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>

namespace device {
namespace {

// Frames are captured no longer than the receive buffer holds: the kernel's ring has one slot
// of the snapshot length for every frame, so 65536 would leave room for only about 500.
constexpr int kSnapshotBytes = static_cast<int>(kReceiveBufferBytes);
constexpr int kReadTimeoutMs = 150;
// The ring holds at least this many frames of any length: two seconds of both ports at line
// rate with long frames, and a burst of short ones while the host's callback is held up.
constexpr int kRingFrames = 60000;
// What one slot takes: the snapshot and the kernel's per-frame header, rounded as it does.
constexpr int kRingSlotBytes = (kSnapshotBytes + 80 + 15) / 16 * 16;
constexpr int kKernelBufferBytes = kRingFrames * kRingSlotBytes;
// The sending handle keeps nothing it sees.
constexpr int kSendBufferBytes = 64 << 10;

class PcapAdapter : public Adapter {
 public:
  PcapAdapter(pcap_t* receiver, int fd, pcap_t* sender)
      : receiver_(receiver), fd_(fd), sender_(sender) {}
  ~PcapAdapter() override {
    pcap_close(sender_);
    pcap_close(receiver_);
  }
  PcapAdapter(const PcapAdapter&) = delete;
  PcapAdapter& operator=(const PcapAdapter&) = delete;

  bool send(const uint8_t* frame, size_t length) override {
    std::lock_guard lock(send_mutex_);
    return pcap_sendpacket(sender_, frame, static_cast<int>(length)) == 0;
  }

  ReceiveStatus receive(uint8_t* buffer, size_t capacity, ReceivedFrame& frame,
                        int timeout_ms) override {
    ReceiveStatus status = next(buffer, capacity, frame);
    if (status != ReceiveStatus::Timeout) return status;
    pollfd p{fd_, POLLIN, 0};
    const int ready = ::poll(&p, 1, timeout_ms);
    if (ready < 0) return errno == EINTR ? ReceiveStatus::Timeout : ReceiveStatus::Error;
    if (ready == 0) return ReceiveStatus::Timeout;
    if (p.revents & (POLLERR | POLLNVAL)) return ReceiveStatus::Error;
    return next(buffer, capacity, frame);
  }

  uint64_t dropped_frames() override {
    pcap_stat stats{};
    if (pcap_stats(receiver_, &stats) == 0) dropped_ = stats.ps_drop;
    return dropped_;
  }

 private:
  ReceiveStatus next(uint8_t* buffer, size_t capacity, ReceivedFrame& frame) {
    pcap_pkthdr* header = nullptr;
    const u_char* data = nullptr;
    const int r = pcap_next_ex(receiver_, &header, &data);
    if (r == 0) return ReceiveStatus::Timeout;
    if (r < 0) return ReceiveStatus::Error;
    frame.length = std::min<size_t>(header->caplen, capacity);
    frame.wire_length = std::max<size_t>(header->len, frame.length);
    std::memcpy(buffer, data, frame.length);
    frame.seconds = static_cast<int32_t>(header->ts.tv_sec);
    frame.microseconds = static_cast<int32_t>(header->ts.tv_usec);
    return ReceiveStatus::Frame;
  }

  pcap_t* receiver_;  // the receive thread's alone
  uint64_t dropped_ = 0;
  int fd_;
  std::mutex send_mutex_;
  pcap_t* sender_;
};

// A handle on the adapter, activated; nullptr when the adapter cannot carry raw Ethernet.
pcap_t* activate(const std::string& name, int buffer_bytes) {
  char error[PCAP_ERRBUF_SIZE] = {};
  pcap_t* handle = pcap_create(name.c_str(), error);
  if (!handle) return nullptr;
  pcap_set_snaplen(handle, kSnapshotBytes);
  pcap_set_promisc(handle, 1);
  pcap_set_timeout(handle, kReadTimeoutMs);
  pcap_set_immediate_mode(handle, 1);
  pcap_set_buffer_size(handle, buffer_bytes);
  // A positive result is a warning (for example promiscuous mode not granted): still usable.
  if (pcap_activate(handle) < 0 || pcap_datalink(handle) != DLT_EN10MB) {
    pcap_close(handle);
    return nullptr;
  }
  // libpcap leaves its packet socket open across exec: a program the suite starts must not be
  // able to read and send frames on the tester's adapter.
  const int fd = pcap_get_selectable_fd(handle);
  if (fd < 0 || ::fcntl(fd, F_SETFD, ::fcntl(fd, F_GETFD) | FD_CLOEXEC) != 0) {
    pcap_close(handle);
    return nullptr;
  }
  return handle;
}

pcap_t* open_receiver(const std::string& name) {
  pcap_t* handle = activate(name, kKernelBufferBytes);
  if (!handle) return nullptr;
  // Our own commands need not come back to us; where the direction cannot be set they are
  // harmless, since no reply is waited for under a command code.
  pcap_setdirection(handle, PCAP_D_IN);
  char error[PCAP_ERRBUF_SIZE] = {};
  const int fd = pcap_get_selectable_fd(handle);
  if (fd < 0 || pcap_setnonblock(handle, 1, error) != 0) {
    pcap_close(handle);
    return nullptr;
  }
  // The sending handle's frames would otherwise be queued here and wake the receive thread
  // only to be dropped as outgoing; an older kernel without the option just does that.
  const int on = 1;
  setsockopt(fd, SOL_PACKET, PACKET_IGNORE_OUTGOING, &on, sizeof on);
  return handle;
}

pcap_t* open_sender(const std::string& name) {
  pcap_t* handle = activate(name, kSendBufferBytes);
  if (!handle) return nullptr;
  // Accepts no frame, so the kernel queues nothing for a handle that is never read; without it
  // the small buffer just fills and the kernel drops what comes.
  bpf_insn reject = BPF_STMT(BPF_RET | BPF_K, 0);
  bpf_program nothing{1, &reject};
  pcap_setfilter(handle, &nothing);
  return handle;
}

class PcapBackend : public AdapterBackend {
 public:
  bool list(std::vector<AdapterListing>& adapters) override {
    char error[PCAP_ERRBUF_SIZE] = {};
    pcap_if_t* all = nullptr;
    if (pcap_findalldevs(&all, error) != 0) return false;
    for (const pcap_if_t* d = all; d; d = d->next) {
      AdapterListing entry;
      if (d->name) entry.name = d->name;
      if (d->description && *d->description)
        entry.description = d->description;
      else
        entry.description = interface_description(entry.name);
      adapters.push_back(std::move(entry));
    }
    pcap_freealldevs(all);
    return true;
  }

  std::unique_ptr<Adapter> open(const std::string& name) override {
    // Raw access only for the opening: the sockets keep working once open.
    const RawAccess raw;
    pcap_t* receiver = open_receiver(name);
    if (!receiver) return nullptr;
    pcap_t* sender = open_sender(name);
    if (!sender) {
      pcap_close(receiver);
      return nullptr;
    }
    return std::make_unique<PcapAdapter>(receiver, pcap_get_selectable_fd(receiver), sender);
  }
};

}  // namespace

AdapterBackend& pcap_backend() {
  static PcapBackend instance;
  return instance;
}

}  // namespace device
