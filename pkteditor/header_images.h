#pragma once
// Where each header image of the model lies in a slot's frame. A field edit packs into the
// frame and copies the bytes into their images, then assembles the frame from the images; the
// hex decode takes the images back from the frame.
#include "pkteditor/field_layout.h"

#include <vector>

namespace pkteditor {

enum class ImageKind : uint8_t { MacDest, MacSrc, Tag, Label, Ip, Upper, RouteEntry, Body };

struct ImagePlace {
  ImageKind kind;
  uint8_t* image;
  int size;
  int frame_at;
  bool assembled;  // a field edit writes it into the frame
};

// The images of the current slot's frame (none for the Custom slot): the addresses, the tag
// with VlanFlag, the labels counted into the frame, the IPv4 header, the upper header (RIP: its
// UDP header) or the ARP or IPX body, and the route entries below RipEntryCount; the entry the
// grid shows is listed too, as not assembled, when it lies beyond them.
std::vector<ImagePlace> HeaderImagePlaces(EditorModel& model, const RowContext& context);

// Copies the frame bytes [range.first, range.end) into the images they lie in.
void CopyFrameToImages(const std::vector<ImagePlace>& places, const uint8_t* frame,
                       ByteRange range);

}  // namespace pkteditor
