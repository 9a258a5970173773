// Owner-written members (slot, flags, counts, lengths, list indexes) and typed texts come from
// loaded frames and from the user, typed cells and hex bytes from the user: whatever they hold,
// the handlers stay inside the buffers.
#include "pkteditor/memory_views.h"
#include "platform/message_box.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Hands out the fuzzer's bytes in order and stays defined at the end: once they run out Byte gives
// 0, so Small gives its low bound and Text an empty string.
class Input {
 public:
  Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  // One byte folded into low to high, both included: Small(-1, 9) has 11 values, so byte 12 gives
  // -1 + 1 = 0.
  int Small(int low, int high) { return low + Byte() % (high - low + 1); }
  std::string Text() {
    std::string text;
    for (int n = Byte() % 24; n > 0 && at_ < size_; --n) text += static_cast<char>(Byte());
    return text;
  }
  bool More() const { return at_ < size_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The entry point runs many times in one process, so the hook is set once; answering Ok at once
  // keeps a message box from stopping a run.
  static const bool quiet = [] {
    platform::set_message_box_hook([](const std::string&, const std::string&, platform::Buttons,
                                      platform::Icon) { return platform::Answer::Ok; });
    return true;
  }();
  (void)quiet;
  Input in(data, size);
  pkteditor::HeadlessEditor editor;
  pkteditor::EditorModel& m = *editor.model;
  m.Slot = in.Small(-1, 9);
  m.VlanFlag = in.Byte();
  m.MplsFlag = in.Byte();
  m.MplsLabelCount = in.Small(-2, 8);
  m.RipEntryCount = in.Small(-2, 27);
  // Steps of 9 from -27 up to 2268, so lengths fall below zero and beyond a 2032-byte slot buffer.
  for (auto& length : m.SlotLength) length = in.Small(-3, 255) * 9;
  editor.controls.label_index = in.Small(-1, 7);
  editor.controls.route_entry_index = in.Small(-1, 26);
  for (auto& field : m.RipEntryText)
    for (auto& text : field) text = in.Text();
  for (auto& field : m.LinkFieldText)
    for (auto& text : field) text = in.Text();
  for (auto& text : m.UpperFieldText) text = in.Text();
  editor.core.cbMPLSChange();
  // Each pass takes at least the byte that picks the case, so the loop ends with the input.
  while (in.More()) {
    switch (in.Small(0, 7)) {
      case 0: editor.core.StringGrid1SelectCell(in.Small(-1, 2), in.Small(-1, 40)); break;
      case 1: editor.core.btnAddMClick(); break;
      case 2: editor.core.btnRemoveMClick(); break;
      case 3: editor.SetAutoBottomOfStack(in.Byte() & 1); break;
      case 4: {
        char key = static_cast<char>(in.Byte());
        m.SlotSelectedRow[static_cast<size_t>(in.Small(0, 7))] = in.Small(-1, 40);
        editor.core.StringGrid1KeyPress(key);
        break;
      }
      case 5: {
        // The row is drawn once, so the handler is told of the same row whose cell was just
        // filled, while its column may differ from 1.
        const int row = in.Small(-1, 40);
        editor.grid.SetCell(1, row, in.Text());
        editor.core.StringGrid1SetEditText(in.Small(0, 2), row);
        break;
      }
      case 6: {
        std::string bytes = in.Text();
        // Cuts or pads the text to a multiple of 9 between 0 and 2295 bytes, so the hex view can
        // hold more than a slot does.
        bytes.resize(static_cast<size_t>(in.Small(0, 255)) * 9, static_cast<char>(in.Byte()));
        editor.hex.EditBuffer(reinterpret_cast<const uint8_t*>(bytes.data()),
                              static_cast<uint32_t>(bytes.size()));
        editor.hex.SetSelStart(in.Small(0, 80));
        editor.core.HexMemo1Change();
        break;
      }
      // Changes the slot but keeps flags, counts and texts, so the rebuild meets state left by
      // another frame kind.
      default:
        m.Slot = in.Small(-1, 9);
        editor.core.cbMPLSChange();
        break;
    }
  }
  return 0;
}
