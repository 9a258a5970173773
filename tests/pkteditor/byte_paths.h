#pragma once
// Frames built through every path that changes the editor's bytes, for the tests that check
// the frame that leaves the editor: each frame kind is laid out from its template with its tag
// and labels and given lengths that agree with the frame, then one path runs (a fill of each
// kind, hex typing, a paste, a grid edit, a load from text or from a file, a length change).
#include "controls/hex_pattern.h"
#include "pkteditor/custom_editor_memory.h"
#include "pkteditor/srecord.h"
#include "tests/pkteditor/frame_checksums.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace bytepaths {

using namespace pkteditor;
using Bytes = std::vector<uint8_t>;

// The bytes the hex view shows.
inline Bytes ShownBytes(const controls::HexMemoModel& view) {
  return view.Data() ? Bytes(view.Data(), view.Data() + view.DataSize()) : Bytes();
}

struct FrameKind {
  const char* name;
  int32_t slot;
  bool vlan;
  int labels;
  int length;
};

inline const std::vector<FrameKind>& FrameKinds() {
  static const std::vector<FrameKind> kinds = {
      {"Ethernet II IPv4 UDP", SlotUdp, false, 0, 64},
      {"VLAN IPv4 TCP", SlotTcp, true, 0, 74},
      {"three MPLS labels UDP", SlotUdp, false, 3, 80},
      {"ARP", SlotArp, false, 0, 60},
      {"ICMP echo", SlotIcmp, false, 0, 64},
      {"IGMP", SlotIgmp, false, 0, 60},
  };
  return kinds;
}

// The hex view's change report, as the view's window gives it to the editor frame.
class ChangeReport : public controls::HexMemoView {
 public:
  explicit ChangeReport(std::function<void()> change) : change_(std::move(change)) {}
  void RepaintAll() override {}
  void RedrawLine(int32_t) override {}
  void ScrollBarsChanged() override {}
  void OffsetChange() override {}
  void Change() override { change_(); }
  void CaretMoved() override {}

 private:
  std::function<void()> change_;
};

class PathEditor {
 public:
  explicit PathEditor(std::filesystem::path folder) : folder_(std::move(folder)) {
    h.editor.hex.SetView(&report_);
    c().ChooseSrecordFile = [this](controls::FileDialogRequest::Mode) {
      return std::optional(file_);
    };
  }
  ~PathEditor() { h.editor.hex.SetView(nullptr); }

  CustomEditorCore& c() { return h.control; }
  EditorModel& m() { return *h.editor.model; }
  controls::HexMemoModel& hex() { return h.editor.hex; }
  Bytes Shown() const { return ShownBytes(h.editor.hex); }
  int Tags() const { return (kind_.vlan ? 4 : 0) + 4 * kind_.labels; }
  // The first byte after the headers.
  int PayloadAt() const { return (kind_.slot == SlotTcp ? 54 : 42) + Tags(); }

  // The grid row of a field of the current layout; 0 when it has none.
  int RowOf(TextSource source, int entry) const {
    const std::vector<FieldRow>& rows =
        LayoutRows(m_const().Slot, m_const().VlanFlag, m_const().MplsFlag);
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i].source == source && rows[i].entry == entry) return static_cast<int>(i) + 1;
    return 0;
  }
  // A value cell edited as the grid's editor reports it.
  void Edit(TextSource source, int entry, const std::string& text) {
    const int row = RowOf(source, entry);
    if (!row) return;
    h.editor.grid.SetCell(1, row, text);
    h.editor.core.StringGrid1SetEditText(1, row);
    h.editor.core.StringGrid1Exit();
  }

  // The kind laid out from its template, `extra` bytes longer than its headers say; its tag
  // and labels before the lengths are edited, or after them (each a rebuild of the layout).
  void Build(const FrameKind& kind, int extra = 0, bool tags_last = false) {
    kind_ = kind;
    c().FormCreate();
    c().SetLength2(kind.length + extra);
    c().Default(kind.slot);
    if (!tags_last) AddTags();
    if (IsIpSlot(kind.slot)) {
      Edit(TextSource::Ip, IpTot, std::to_string(kind.length - 14 - Tags()));
      if (kind.slot == SlotUdp)
        Edit(TextSource::Upper, kUdpTexts + 2, std::to_string(kind.length - 34 - Tags()));
      if (kind.slot == SlotIcmp) Edit(TextSource::Upper, kIcmpTexts, "8");  // echo request
    }
    if (tags_last) AddTags();
  }

  void AddTags() {
    if (kind_.vlan) c().VLANClick();
    if (kind_.labels > 0) {
      c().MPLSClick();
      for (int k = 1; k < kind_.labels; ++k) h.editor.core.btnAddMClick();
    }
  }
  void Fill(const char* pattern, uint8_t type) {
    hex().SetSelStart(PayloadAt());
    hex().SetSelEnd(PayloadAt());
    c().SetPadding(pattern, type);
  }
  // Two hex digits typed at `at`.
  void Type(int at, const char* digits) {
    hex().SetDataOffset(at);
    for (const char* d = digits; *d; ++d) hex().KeyPress(static_cast<uint8_t>(*d));
  }
  // As the control's paste does: the bytes over the view, then its change event.
  void Paste(int at, const Bytes& bytes) {
    hex().PasteBytes(at, bytes.data(), bytes.size());
    h.face.HexMemo1Change();
  }
  // The frame as it stands, with its checksums zeroed, loaded again as text.
  void LoadText() {
    const Bytes frame = WithZeroChecksums();
    c().SyncData(controls::PatternToHexText(frame.data(), frame.size()));
  }
  // The same through an S-record file and the control's open command.
  bool LoadFile() {
    file_ = folder_ / "frame.s";
    const Bytes frame = WithZeroChecksums();
    return SaveSrecordFile(file_, frame, frame.size()) && c().OpenClick() != 255;
  }
  void Length(int length) {
    c().AskInput = [length](const std::string&, const std::string&, const std::string&) {
      return platform::InputBoxAnswer{true, std::to_string(length)};
    };
    c().SetLength();
  }

  HeadlessCustomEditor h;

 private:
  const EditorModel& m_const() const { return *h.editor.model; }
  Bytes WithZeroChecksums() const {
    return checksumtest::WithoutChecksums(Shown(), kind_.slot, kind_.vlan ? 4 : 0,
                                          4 * kind_.labels);
  }

  FrameKind kind_{};
  std::filesystem::path folder_;
  std::filesystem::path file_;
  ChangeReport report_{[this] { h.face.HexMemo1Change(); }};
};

struct BytePath {
  const char* name;
  std::function<void(PathEditor&, const FrameKind&)> run;
};

inline const std::vector<BytePath>& BytePaths() {
  static const std::vector<BytePath> paths = {
      {"template and grid edits", [](PathEditor& e, const FrameKind& k) { e.Build(k); }},
      {"template, lengths, then tags",
       [](PathEditor& e, const FrameKind& k) { e.Build(k, 0, true); }},
      {"fill 00",
       [](PathEditor& e, const FrameKind& k) {
         e.Build(k);
         e.Fill("00", 0);
       }},
      {"fill 55",
       [](PathEditor& e, const FrameKind& k) {
         e.Build(k);
         e.Fill("55", 1);
       }},
      {"fill AA",
       [](PathEditor& e, const FrameKind& k) {
         e.Build(k);
         e.Fill("AA", 2);
       }},
      {"fill 55AA",
       [](PathEditor& e, const FrameKind& k) {
         e.Build(k);
         e.Fill("55AA", 3);
       }},
      {"fill 5A5A",
       [](PathEditor& e, const FrameKind& k) {
         e.Build(k);
         e.Fill("5A5A", 4);
       }},
      {"fill Dec",
       [](PathEditor& e, const FrameKind& k) {
         e.Build(k);
         e.Fill("FF", 5);
       }},
      {"fill Inc",
       [](PathEditor& e, const FrameKind& k) {
         e.Build(k);
         e.Fill("00", 6);
       }},
      {"fill Random",
       [](PathEditor& e, const FrameKind& k) {
         e.Build(k);
         e.Fill("00", 7);
       }},
      {"fill seeded",
       [](PathEditor& e, const FrameKind& k) {
         e.Build(k);
         e.c().RandomSeed = 7;
         e.Fill("00", 8);
       }},
      {"fill typed pattern",
       [](PathEditor& e, const FrameKind& k) {
         e.Build(k);
         e.Fill("3C", 0);
       }},
      {"hex typing in the payload",
       [](PathEditor& e, const FrameKind& k) {
         e.Build(k);
         e.Type(e.PayloadAt() + 1, "A7");
       }},
      {"hex typing in a header",
       [](PathEditor& e, const FrameKind& k) {
         e.Build(k);
         e.Type(19 + e.Tags(), "5D");
       }},
      {"paste",
       [](PathEditor& e, const FrameKind& k) {
         e.Build(k);
         e.Paste(e.PayloadAt(), {0xDE, 0xAD, 0xBE, 0xEF, 0x01});
       }},
      {"grid edit",
       [](PathEditor& e, const FrameKind& k) {
         e.Build(k);
         e.Fill("00", 6);
         e.Edit(TextSource::Ip, IpTtl, "33");
         e.Edit(TextSource::Arp, 4, "2");
       }},
      {"load from text",
       [](PathEditor& e, const FrameKind& k) {
         e.Build(k);
         e.Fill("00", 6);
         e.LoadText();
       }},
      {"load from a file",
       [](PathEditor& e, const FrameKind& k) {
         e.Build(k);
         e.Fill("00", 7);
         e.LoadFile();
       }},
      {"length",
       [](PathEditor& e, const FrameKind& k) {
         e.Build(k, 6);
         e.Fill("00", 6);
         e.Length(k.length);
       }},
  };
  return paths;
}

}  // namespace bytepaths
