#pragma once
// A headless editor in the state the packet editor control's start-up leaves it, with every
// byte image filled with its own marker bytes so that the tests see where each one lands.
#include "pkteditor/memory_views.h"
#include "tests/support/scripted_boxes.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace pkteditortest {

using pkteditor::EditorModel;

template <std::size_t N>
void FillFrom(std::array<uint8_t, N>& bytes, uint8_t first) {
  std::iota(bytes.begin(), bytes.end(), first);
}

class EditorTest : public ::testing::Test {
 protected:
  EditorTest() {
    EditorModel& m = Model();
    m.MplsLabelCount = 1;
    for (int s = 0; s < pkteditor::kFieldSlots; ++s) {
      m.SlotLength[s] = 60;
      m.MacDestBytes[s].fill(0xD0);
      m.MacSrcBytes[s].fill(0x50);
      m.VlanTagBytes[s] = {0x81, 0x00, 0x20, 0x05};
      for (int label = 0; label < pkteditor::kMplsLabels; ++label) {
        m.MplsFieldText[0][s][label] = "0";
        m.MplsFieldText[1][s][label] = "0";
        m.MplsFieldText[2][s][label] = "1";
        m.MplsFieldText[3][s][label] = "0";
      }
    }
    for (auto& label : m.MplsLabelBytes) label = {0x00, 0x00, 0x01, 0x00};
    for (auto& ip : m.IpHeaderBytes) FillFrom(ip, 0x40);
    FillFrom(m.TcpHeaderBytes, 0x70);
    FillFrom(m.IcmpHeaderBytes, 0x90);
    FillFrom(m.IgmpBytes, 0xA0);
    FillFrom(m.UdpHeaderBytes, 0xB0);
    FillFrom(m.RipUdpHeaderBytes, 0xB8);
    FillFrom(m.ArpBytes, 0x10);
    FillFrom(m.IpxBytes, 0x30);
  }

  EditorModel& Model() { return *editor.model; }
  pkteditor::HexProtocolEditorCore& Core() { return editor.core; }

  void Show(int32_t slot, bool vlan, bool mpls) {
    Model().Slot = slot;
    Model().VlanFlag = vlan;
    Model().MplsFlag = mpls;
    Core().cbMPLSChange();
  }

  // The layout with `labels` labels (none: no MPLS) and its texts and cells as the frame it
  // builds gives them, so that every sister cell holds a number.
  void LoadCase(int32_t slot, bool vlan, int labels, int32_t length) {
    Model().SlotLength[slot] = length;
    Model().MplsLabelCount = 1;
    editor.controls.label_items = {"Label1"};
    Show(slot, vlan, labels > 0);
    for (int k = 1; k < labels; ++k) Core().btnAddMClick();
    editor.controls.label_index = 0;
    Core().cbMPLSChange();
    editor.hex.SetSelStart(14 + (vlan ? 4 : 0));
    Core().HexMemo1Change();
    boxes.clear();
  }
  // A cell typed, as the grid's edit-text event reports it.
  void TypeCell(int row, const std::string& text) {
    editor.grid.SetCell(1, row, text);
    Core().StringGrid1SetEditText(1, row);
  }

  std::vector<uint8_t> Frame(int32_t slot, int from, int to) const {
    const auto& bytes = editor.model->SlotBytes[static_cast<std::size_t>(slot)];
    return {bytes.begin() + from, bytes.begin() + to};
  }
  std::vector<uint8_t> Shown() const {
    const uint8_t* data = editor.hex.Data();
    if (!data) return {};
    return {data, data + editor.hex.DataSize()};
  }

  testsupport::ScriptedBoxes boxes;
  pkteditor::HeadlessEditor editor;
};

template <std::size_t N>
std::vector<uint8_t> Bytes(const std::array<uint8_t, N>& bytes) {
  return {bytes.begin(), bytes.end()};
}

}  // namespace pkteditortest
