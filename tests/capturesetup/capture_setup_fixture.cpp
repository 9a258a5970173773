/*
 * Builds the wanted side of a comparison and the component under test. Row specs in hex text go
 * through HexBytes and FillFilter into a zeroed device record, and SameBytes sets that against the
 * record the component fills from a frame. The fixture's constructor has to load baseline settings
 * into both frames before a test reads one back through DeviceOfA.
 */
#include "tests/capturesetup/capture_setup_fixture.h"

#include <cstring>
#include <sstream>

namespace capturesetup_test {

std::vector<uint8_t> HexBytes(const std::string& pairs) {
  std::vector<uint8_t> bytes;
  std::istringstream in(pairs);
  // Extraction splits on whitespace, so a trailing space adds nothing: "08 00" gives 8 and 0, and
  // an empty string gives no bytes.
  std::string pair;
  while (in >> pair) bytes.push_back(static_cast<uint8_t>(std::stoul(pair, nullptr, 16)));
  return bytes;
}

void FillFilter(const FilterSpec& spec, Ravik_UDFFilter_T& patterns, uint8_t& enable,
                uint16_t& logic) {
  for (const RowSpec& r : spec.rows) {
    // Rows count from 1 in the tables and from 0 in the arrays.
    const std::size_t k = std::size_t(r.row - 1);
    patterns.Length[k] = r.length;
    patterns.Offset[k] = r.offset;
    const std::vector<uint8_t> value = HexBytes(r.value);
    const std::vector<uint8_t> mask = HexBytes(r.mask);
    // Bytes past the row's width are dropped, while Length keeps the number given, even a larger
    // one.
    for (std::size_t i = 0; i < value.size() && i < RAVIK_UDF_WIDTH[k]; ++i)
      patterns.Content[RAVIK_UDF_POS[k] + i] = value[i];
    for (std::size_t i = 0; i < mask.size() && i < RAVIK_UDF_WIDTH[k]; ++i)
      patterns.Mask[RAVIK_UDF_POS[k] + i] = mask[i];
  }
  enable = spec.enable;
  logic = spec.logic;
}

Ravik_StartRxCapture_T DeviceRecord(uint32_t port, uint32_t captureCtrl, uint16_t upper,
                                    uint16_t lower, const FilterSpec& filter1,
                                    const FilterSpec& filter2) {
  Ravik_StartRxCapture_T record{};
  record.Port = port;
  record.CaptureCtrl = captureCtrl;
  record.UpperBound = upper;
  record.LowerBound = lower;
  FillFilter(filter1, record.Filter1, record.EnableFilter1UDF, record.Filter1UDFLogic);
  FillFilter(filter2, record.Filter2, record.EnableFilter2UDF, record.Filter2UDFLogic);
  return record;
}

::testing::AssertionResult SameBytes(const Ravik_StartRxCapture_T& got,
                                     const Ravik_StartRxCapture_T& want) {
  unsigned char g[sizeof got];
  unsigned char w[sizeof want];
  std::memcpy(g, &got, sizeof g);
  std::memcpy(w, &want, sizeof w);
  std::ostringstream diff;
  int differing = 0;
  for (std::size_t i = 0; i < sizeof g; ++i) {
    if (g[i] == w[i]) continue;
    // Each difference is counted, but just the first 12 are spelled out.
    if (differing++ < 12)
      diff << " [" << i << "] got 0x" << std::hex << int(g[i]) << " want 0x" << int(w[i])
           << std::dec;
  }
  if (differing == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << differing << " bytes differ:" << diff.str();
}

std::string ProgramFiles() { return KORVEX_PROGRAM_FILES; }

CaptureSetupTest::CaptureSetupTest()
    : component({[this](portsetup::StationListGrid&) { ++mac_loads; },
                 [this](portsetup::StationListGrid&) { ++ip_loads; }}) {
  // Frames are numbered 0 and 1, the ports they stand for 1 and 2.
  a_ = component.Initial(0, ProgramFiles(), ProgramFiles() + "/WorkSpace/default", nullptr);
  b_ = component.Initial(1, ProgramFiles(), ProgramFiles() + "/WorkSpace/default", nullptr);
  // As the opener does before the frame is first seen: every cell then holds a number.
  for (uint32_t port : {1u, 2u}) {
    Ravik_StartRxCapture_T device{};
    device.Port = port;
    component.SyncParameter(device, BaselineScreen());
  }
  // Loads during set-up don't count, so a test sees just its own.
  mac_loads = ip_loads = 0;
}

Ravik_StartRxCapture_GUI_T BaselineScreen() {
  Ravik_StartRxCapture_GUI_T screen;
  screen.mode = 1;
  screen.UpperCapuredPktSize = 1518;
  screen.LowerCapuredPktSize = 64;
  screen.FilePrefix = "PortA";
  return screen;
}

Ravik_StartRxCapture_T CaptureSetupTest::DeviceOfA(Ravik_StartRxCapture_GUI_T& screen) {
  Ravik_StartRxCapture_T device{};
  device.Port = 1;
  // EXPECT rather than ASSERT, since a fatal assertion can't be used in a function that returns a
  // value.
  EXPECT_EQ(component.GetParameter(&device, &screen), 1);
  return device;
}

Ravik_StartRxCapture_T CaptureSetupTest::DeviceOfA() {
  Ravik_StartRxCapture_GUI_T screen;
  return DeviceOfA(screen);
}

}  // namespace capturesetup_test
