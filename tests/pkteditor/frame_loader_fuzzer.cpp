// Matrix files and capture imports hand their frame texts to the loader: whatever the text
// holds, loading it and decoding it again stays inside the bytes given and the buffers.
#include "pkteditor/custom_editor_memory.h"
#include "platform/message_box.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    platform::set_message_box_hook([](const std::string&, const std::string&, platform::Buttons, platform::Icon) {
      return platform::Answer::Ok;
    });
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
  h->control.SyncData(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
  h->editor.core.HexMemo1Change();
  long offset = 0;
  h->control.GetIPHeaderOffset(&offset);
  return 0;
}
