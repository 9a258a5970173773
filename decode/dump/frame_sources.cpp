/*
 * Reads frames from a text stream, a libpcap capture or an .enc file and hands them to the sink
 * one at a time, in order. The views passed point into buffers owned by the reader, so the sink
 * must finish with a frame, or copy it, before it returns.
 */
#include "decode/dump/frame_sources.h"

#include <pcap/pcap.h>

#include <memory>

#include "capfile/enc_frames.h"

void ReadTextLines(std::istream& in, const FrameSink& sink) {
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    sink(std::string_view(line));
  }
}

bool ReadPcapFile(const std::string& path, const FrameSink& sink, std::string& error) {
  char message[PCAP_ERRBUF_SIZE] = {};
  std::unique_ptr<pcap_t, decltype(&pcap_close)> capture(pcap_open_offline(path.c_str(), message),
                                                         &pcap_close);
  if (!capture) {
    error = message;
    return false;
  }
  const int linkType = pcap_datalink(capture.get());
  if (linkType != DLT_EN10MB) {
    const char* name = pcap_datalink_val_to_name(linkType);
    error = "link type " + std::string(name != nullptr ? name : std::to_string(linkType)) +
            " is not Ethernet";
    return false;
  }
  pcap_pkthdr* header = nullptr;
  const u_char* data = nullptr;
  int status = 0;
  while ((status = pcap_next_ex(capture.get(), &header, &data)) == 1) {
    // caplen is the number of bytes stored; the length on the wire can be greater when the capture
    // cut frames short.
    sink(std::span<const uint8_t>(data, header->caplen));
  }
  // The end of the file also ends the loop, with a different negative status, and counts as
  // success.
  if (status == PCAP_ERROR) {
    error = pcap_geterr(capture.get());
    return false;
  }
  return true;
}

bool ReadEncFile(const std::string& path, const FrameSink& sink, std::string& error) {
  encio::EncFrames frames;
  const int32_t read = frames.Load(path);
  if (frames.count() < 0) {
    error = "not a readable .enc capture file";
    return false;
  }
  for (int32_t i = 0; i < frames.size(); ++i) {
    // A frame without text is still passed on, as an empty view, so the sink's numbering stays in
    // step.
    sink(frames[i].text != nullptr ? std::string_view(frames[i].text) : std::string_view());
  }
  if (read == 0) {
    error = "the file is damaged after frame " + std::to_string(frames.size());
    return false;
  }
  return true;
}
