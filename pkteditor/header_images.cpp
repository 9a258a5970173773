/*
 * Lays the current slot's header images over their offsets in the frame and copies changed frame
 * bytes back into them. HeaderImagePlaces walks from the link header to the upper header, adding
 * up tag and label bytes as it goes. Its entries point into the model's own arrays, so a list is
 * good only while the model lives and its slot and shifts stay as they were. CopyFrameToImages
 * takes such a list with a byte range.
 */
#include "pkteditor/header_images.h"

#include <algorithm>
#include <cstring>

namespace pkteditor {
namespace {

template <std::size_t N>
ImagePlace Place(ImageKind kind, std::array<uint8_t, N>& image, int frame_at,
                 bool assembled = true) {
  return {kind, image.data(), static_cast<int>(N), frame_at, assembled};
}

}  // namespace

std::vector<ImagePlace> HeaderImagePlaces(EditorModel& model, const RowContext& context) {
  const int32_t slot = model.Slot;
  std::vector<ImagePlace> places;
  if (slot < 0 || slot >= kFieldSlots) return places;
  const int v = context.vlan_shift;
  places.push_back(Place(ImageKind::MacDest, model.MacDestBytes[slot], 0));
  places.push_back(Place(ImageKind::MacSrc, model.MacSrcBytes[slot], 6));
  if (model.VlanFlag) places.push_back(Place(ImageKind::Tag, model.VlanTagBytes[slot], 12));
  if (slot == SlotArp) {
    places.push_back(Place(ImageKind::Body, model.ArpBytes, 14 + v));
    return places;
  }
  if (slot == SlotIpx) {
    places.push_back(Place(ImageKind::Body, model.IpxBytes, 14 + v));
    return places;
  }
  const int labels = context.label_bytes / 4;
  for (int i = 0; i < labels && i < kMplsLabels; ++i)
    places.push_back(Place(ImageKind::Label, model.MplsLabelBytes[i], 14 + v + 4 * i));
  // With a tag and two labels, 14 + 4 + 8 puts the IPv4 header at 26, the upper header at 46 and a
  // RIP frame's first route entry at 58.
  const int ip_at = 14 + v + context.label_bytes;
  places.push_back(Place(ImageKind::Ip, model.IpHeaderBytes[IpIndexOfSlot(slot)], ip_at));
  const int upper_at = ip_at + 20;
  switch (slot) {
    case SlotTcp: places.push_back(Place(ImageKind::Upper, model.TcpHeaderBytes, upper_at)); break;
    case SlotIcmp:
      places.push_back(Place(ImageKind::Upper, model.IcmpHeaderBytes, upper_at));
      break;
    case SlotIgmp: places.push_back(Place(ImageKind::Upper, model.IgmpBytes, upper_at)); break;
    case SlotUdp: places.push_back(Place(ImageKind::Upper, model.UdpHeaderBytes, upper_at)); break;
    case SlotRip: {
      places.push_back(Place(ImageKind::Upper, model.RipUdpHeaderBytes, upper_at));
      const int entries = std::clamp(model.RipEntryCount, 0, kRipEntries);
      for (int e = 0; e < entries; ++e)
        places.push_back(
            Place(ImageKind::RouteEntry, model.RipEntryBytes[e], upper_at + 12 + 20 * e));
      // An entry past the count still needs a place, or bytes written to it would reach no image:
      // with 2 entries counted and index 4 shown, it lies at upper_at + 92.
      const int shown = context.route_entry;
      if (shown >= entries && shown < kRipEntries)
        places.push_back(Place(ImageKind::RouteEntry, model.RipEntryBytes[shown],
                               upper_at + 12 + 20 * shown, false));
      break;
    }
    default: break;
  }
  return places;
}

void CopyFrameToImages(const std::vector<ImagePlace>& places, const uint8_t* frame,
                       ByteRange range) {
  for (const ImagePlace& place : places) {
    // Cuts the half-open range down to the part this image covers: {24, 26} against an IPv4 header
    // at 14 gives image bytes 10 and 11. An image outside the range gets from >= to and is
    // skipped.
    const int from = std::max(range.first, place.frame_at);
    const int to = std::min(range.end, place.frame_at + place.size);
    if (from < to)
      std::memcpy(place.image + (from - place.frame_at), frame + from,
                  static_cast<std::size_t>(to - from));
  }
}

}  // namespace pkteditor
