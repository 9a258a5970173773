// Matrix files and capture imports hand their frame texts to the loaders: whatever the text
// holds, loading it (alone or with a header record) and decoding it again stays inside the
// bytes given and the buffers.
#include "pkteditor/custom_editor_memory.h"
#include "platform/message_box.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    platform::set_message_box_hook([](const std::string&, const std::string&, platform::Buttons,
                                      platform::Icon) { return platform::Answer::Ok; });
    return true;
  }();
  (void)quiet;
  if (size == 0) return 0;
  static pkteditor::HeadlessCustomEditor* h = [] {
    auto* editor = new pkteditor::HeadlessCustomEditor;
    editor->control.FormCreate();
    return editor;
  }();
  // The first byte: the layout shown before and its tags, as a user may have left them.
  const int32_t slot = data[0] % pkteditor::kSlotCount;
  if (slot == pkteditor::SlotCustom)
    h->control.CustomClick();
  else
    h->control.Default(slot);
  if (data[0] & 0x10) h->control.VLANClick();
  if (data[0] & 0x20) h->control.MPLSClick();
  if (data[0] & 0x40) h->control.SetLength2(data[0] * 17);
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  if (data[0] & 0x80) {
    // The header-record loader: the text split at '|' into the loaded frame and the six record
    // frames, then every stored slot laid out from what was stored.
    std::array<std::string_view, 7> parts{};
    std::size_t part = 0;
    for (std::size_t at = 0; at <= text.size() && part < parts.size(); ++part) {
      const std::size_t end = std::min(text.find('|', at), text.size());
      parts[part] = text.substr(at, end - at);
      at = end + 1;
    }
    pkteditor::T_ProtocolHeader record;
    record.ICMPFrameText = parts[1];
    record.IGMPFrameText = parts[2];
    record.UDPFrameText = parts[3];
    record.RIPFrameText = parts[4];
    record.ARPFrameText = parts[5];
    record.IPXFrameText = parts[6];
    h->control.SyncHexEditorData(parts[0], record);
    for (int32_t stored = pkteditor::SlotIcmp; stored <= pkteditor::SlotIpx; ++stored)
      h->control.Build(stored);
  } else {
    h->control.SyncData(text);
  }
  h->editor.core.HexMemo1Change();
  long offset = 0;
  h->control.GetIPHeaderOffset(&offset);
  return 0;
}
