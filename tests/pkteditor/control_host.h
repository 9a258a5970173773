#pragma once
// The packet editor control on a host as the packet editor window places it, in the state the
// window's start-up leaves: every layout built once, Custom last.
#include "pkteditor/custom_editor.h"

namespace pkteditortest {

inline pkteditor::TVMCustomEditor* PlaceControl(QWidget& host) {
  host.resize(799, 520);
  auto* editor = new pkteditor::TVMCustomEditor(&host);
  editor->setGeometry(2, 0, 795, 465);
  editor->FormCreate();
  for (int32_t slot :
       {pkteditor::SlotArp, pkteditor::SlotTcp, pkteditor::SlotUdp, pkteditor::SlotIpx,
        pkteditor::SlotIcmp, pkteditor::SlotIgmp, pkteditor::SlotIpv4})
    editor->Default(slot);
  editor->CustomClick();
  return editor;
}

}  // namespace pkteditortest
