// The libpcap backend. Measured on Linux: without immediate mode an answer sits about 150 ms
// in the kernel, and pcap_next_ex can block forever on an idle link whatever the time-out, so
// the handles are non-blocking and the receive side polls their descriptors in slices.
//
// libpcap does not allow one handle to be used by two threads at a time. Frames are therefore
// sent on a handle of their own: the receive thread reads its handles without a lock, and a
// command never waits for the receive thread to finish a read.
//
// Frames are received on two handles. The tester's messages (answers, and captured-frame
// reports, which the tester sends one by one against acknowledgements) need immediate mode,
// whose ring gives every frame a slot of the snapshot length, half a page or a whole one.
// Every other frame goes to a block ring that packs frames by their length and hands a block
// over when it is full or after kBlockTimeoutMs, so a burst of short frames costs about a
// twentieth of the memory there.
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
#include <string>

namespace device {
namespace {

// Frames other than the tester's are captured no longer than the receive buffer holds.
constexpr int kSnapshotBytes = static_cast<int>(kReceiveBufferBytes);
constexpr int kReadTimeoutMs = 150;
// The tester sends no frame longer than 1514 bytes (a counter report has 1164, the rest of a
// split frame at most 1460); a slot this long takes half a page, so twice as many fit.
constexpr int kTesterSnapshotBytes = 1518;
// Tester messages the ring holds while the receive thread is held up; a burst of 100,000 reports
// at wire speed is drained as it comes (bench_device). libpcap counts a frame as the snapshot
// and the kernel's header, rounded as it does; the kernel then gives each half a page (47 MiB).
constexpr int kTesterRingFrames = 24000;
constexpr int kTesterRingBytes = kTesterRingFrames * ((kTesterSnapshotBytes + 80 + 15) / 16 * 16);
// Other frames, packed by length into blocks of 256 KiB (libpcap's choice): about 100,000 short
// ones or 7,000 of the longest.
constexpr int kBlockRingBytes = 16 << 20;
// How long a block of other frames waits to be filled before it is handed over. Every block
// handed over part full wastes the rest, so the ring holds 64 of these times at any rate
// below about a million frames a second: 10 ms packs a block of short frames at 100,000 a
// second more than half full and keeps 640 ms. These frames need no quick answer; their time
// stamps are the kernel's.
constexpr int kBlockTimeoutMs = 10;
// The sending handle keeps nothing it sees.
constexpr int kSendBufferBytes = 64 << 10;

constexpr const char* kTesterFrames = "ether proto 0xffac or ether proto 0xffad";
constexpr const char* kOtherFrames = "not (ether proto 0xffac or ether proto 0xffad)";

class PcapAdapter : public Adapter {
 public:
  PcapAdapter(pcap_t* tester, pcap_t* others, pcap_t* sender)
      : receivers_{tester, others},
        fds_{pcap_get_selectable_fd(tester), pcap_get_selectable_fd(others)},
        sender_(sender) {}
  ~PcapAdapter() override {
    pcap_close(sender_);
    for (pcap_t* receiver : receivers_) pcap_close(receiver);
  }
  PcapAdapter(const PcapAdapter&) = delete;
  PcapAdapter& operator=(const PcapAdapter&) = delete;

  bool send(const uint8_t* frame, size_t length) override {
    std::lock_guard lock(send_mutex_);
    return pcap_sendpacket(sender_, frame, static_cast<int>(length)) == 0;
  }

  ReceiveStatus receive(uint8_t* buffer, size_t capacity, ReceivedFrame& frame,
                        int timeout_ms) override {
    ReceiveStatus status = next_of_any(buffer, capacity, frame);
    if (status != ReceiveStatus::Timeout) return status;
    pollfd p[2] = {{fds_[0], POLLIN, 0}, {fds_[1], POLLIN, 0}};
    const int ready = ::poll(p, 2, timeout_ms);
    if (ready < 0) return errno == EINTR ? ReceiveStatus::Timeout : ReceiveStatus::Error;
    if (ready == 0) return ReceiveStatus::Timeout;
    for (const pollfd& one : p)
      if (one.revents & (POLLERR | POLLNVAL)) return ReceiveStatus::Error;
    others_ready_ = (p[1].revents & POLLIN) != 0;
    return next_of_any(buffer, capacity, frame);
  }

  uint64_t dropped_frames() override {
    for (int i = 0; i < 2; ++i) {
      pcap_stat stats{};
      if (pcap_stats(receivers_[i], &stats) == 0) dropped_[i] = stats.ps_drop;
    }
    return dropped_[0] + dropped_[1];
  }

 private:
  // The two handles take turns, so neither waits long behind the other; the block ring is read
  // only while poll() said a block was there, since every look at an empty handle costs libpcap
  // a system call and a command's answer is watched for in a tight loop.
  ReceiveStatus next_of_any(uint8_t* buffer, size_t capacity, ReceivedFrame& frame) {
    for (int look = 0; look < 2; ++look) {
      others_turn_ = !others_turn_;
      if (others_turn_ && !others_ready_) continue;
      const ReceiveStatus status = next(receivers_[others_turn_ ? 1 : 0], buffer, capacity, frame);
      if (status != ReceiveStatus::Timeout) return status;
      if (others_turn_) others_ready_ = false;
    }
    return ReceiveStatus::Timeout;
  }

  static ReceiveStatus next(pcap_t* receiver, uint8_t* buffer, size_t capacity,
                            ReceivedFrame& frame) {
    pcap_pkthdr* header = nullptr;
    const u_char* data = nullptr;
    const int r = pcap_next_ex(receiver, &header, &data);
    if (r == 0) return ReceiveStatus::Timeout;
    if (r < 0) return ReceiveStatus::Error;
    frame.length = std::min<size_t>(header->caplen, capacity);
    frame.wire_length = std::max<size_t>(header->len, frame.length);
    std::memcpy(buffer, data, frame.length);
    frame.seconds = static_cast<int32_t>(header->ts.tv_sec);
    frame.microseconds = static_cast<int32_t>(header->ts.tv_usec);
    return ReceiveStatus::Frame;
  }

  pcap_t* receivers_[2];  // the receive thread's alone: tester messages, other frames
  bool others_ready_ = true;
  bool others_turn_ = false;
  uint64_t dropped_[2] = {0, 0};
  int fds_[2];
  std::mutex send_mutex_;
  pcap_t* sender_;
};

// A handle on the adapter, activated; nullptr when the adapter cannot carry raw Ethernet, with
// the reason in *why. Immediate mode hands every frame over at once; otherwise blocks of frames
// are handed over when full or after kBlockTimeoutMs.
pcap_t* activate(const std::string& name, int snapshot_bytes, int buffer_bytes, bool immediate,
                 BackendFailure* why) {
  char error[PCAP_ERRBUF_SIZE] = {};
  pcap_t* handle = pcap_create(name.c_str(), error);
  if (!handle) {
    why->text = name + ": " + error;
    return nullptr;
  }
  pcap_set_snaplen(handle, snapshot_bytes);
  pcap_set_promisc(handle, 1);
  pcap_set_timeout(handle, immediate ? kReadTimeoutMs : kBlockTimeoutMs);
  pcap_set_immediate_mode(handle, immediate ? 1 : 0);
  pcap_set_buffer_size(handle, buffer_bytes);
  // A positive result is a warning (for example promiscuous mode not granted): still usable.
  const int status = pcap_activate(handle);
  if (status < 0) {
    why->permission_denied = status == PCAP_ERROR_PERM_DENIED;
    why->text = name + ": " + pcap_statustostr(status);
    if (const char* detail = pcap_geterr(handle); detail && *detail)
      why->text += std::string(" (") + detail + ")";
    pcap_close(handle);
    return nullptr;
  }
  if (pcap_datalink(handle) != DLT_EN10MB) {
    why->text = name + ": not an Ethernet adapter";
    pcap_close(handle);
    return nullptr;
  }
  // libpcap leaves its packet socket open across exec: a program the suite starts must not be
  // able to read and send frames on the tester's adapter.
  const int fd = pcap_get_selectable_fd(handle);
  if (fd < 0 || ::fcntl(fd, F_SETFD, ::fcntl(fd, F_GETFD) | FD_CLOEXEC) != 0) {
    why->text = name + ": its socket cannot be kept from the programs the suite starts";
    pcap_close(handle);
    return nullptr;
  }
  return handle;
}

bool set_filter(pcap_t* handle, const char* expression) {
  bpf_program program{};
  if (pcap_compile(handle, &program, expression, 1, PCAP_NETMASK_UNKNOWN) != 0) return false;
  const bool set = pcap_setfilter(handle, &program) == 0;
  pcap_freecode(&program);
  return set;
}

// A receiving handle for the frames the filter expression takes.
pcap_t* open_receiver(const std::string& name, const char* frames, int snapshot_bytes,
                      int buffer_bytes, bool immediate, BackendFailure* why) {
  pcap_t* handle = activate(name, snapshot_bytes, buffer_bytes, immediate, why);
  if (!handle) return nullptr;
  // Our own commands need not come back to us; where the direction cannot be set they are
  // harmless, since no reply is waited for under a command code.
  pcap_setdirection(handle, PCAP_D_IN);
  char error[PCAP_ERRBUF_SIZE] = {};
  const int fd = pcap_get_selectable_fd(handle);
  if (!set_filter(handle, frames)) {
    why->text = name + ": the frame filter cannot be set: " + pcap_geterr(handle);
    pcap_close(handle);
    return nullptr;
  }
  if (fd < 0 || pcap_setnonblock(handle, 1, error) != 0) {
    why->text = name + ": cannot be read without blocking: " + error;
    pcap_close(handle);
    return nullptr;
  }
  // The sending handle's frames would otherwise be queued here and wake the receive thread
  // only to be dropped as outgoing; an older kernel without the option just does that.
  const int on = 1;
  setsockopt(fd, SOL_PACKET, PACKET_IGNORE_OUTGOING, &on, sizeof on);
  return handle;
}

pcap_t* open_sender(const std::string& name, BackendFailure* why) {
  pcap_t* handle = activate(name, kSnapshotBytes, kSendBufferBytes, true, why);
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
    failure_ = {};
    if (pcap_findalldevs(&all, error) != 0) {
      failure_.text = error;
      return false;
    }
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
    failure_ = {};
    pcap_t* tester =
        open_receiver(name, kTesterFrames, kTesterSnapshotBytes, kTesterRingBytes, true, &failure_);
    pcap_t* others = tester ? open_receiver(name, kOtherFrames, kSnapshotBytes, kBlockRingBytes,
                                            false, &failure_)
                            : nullptr;
    pcap_t* sender = others ? open_sender(name, &failure_) : nullptr;
    if (!sender) {
      if (others) pcap_close(others);
      if (tester) pcap_close(tester);
      return nullptr;
    }
    return std::make_unique<PcapAdapter>(tester, others, sender);
  }

  BackendFailure last_failure() const override { return failure_; }

 private:
  BackendFailure failure_;  // GUI thread only, as list() and open()
};

}  // namespace

AdapterBackend& pcap_backend() {
  static PcapBackend instance;
  return instance;
}

}  // namespace device
