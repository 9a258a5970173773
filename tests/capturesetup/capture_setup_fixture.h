#pragma once
// A capture setup component with frames for both ports, message boxes recorded, and helpers
// that spell device records the way the filter tables do.

#include "portsetup/capture_setup_component.h"
#include "tests/support/scripted_boxes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace capturesetup_test {

// One match row as the tables give it: value and mask as hex pairs ("08 00").
struct RowSpec {
  int row;
  uint32_t length;
  uint32_t offset;
  const char* value;
  const char* mask;
};

struct FilterSpec {
  std::vector<RowSpec> rows;  // rows not named stay zero
  uint8_t enable = 0;
  uint16_t logic = 0;
};

std::vector<uint8_t> HexBytes(const std::string& pairs);
void FillFilter(const FilterSpec& spec, Ravik_UDFFilter_T& patterns, uint8_t& enable,
                uint16_t& logic);
Ravik_StartRxCapture_T DeviceRecord(uint32_t port, uint32_t captureCtrl, uint16_t upper,
                                    uint16_t lower, const FilterSpec& filter1,
                                    const FilterSpec& filter2);
// Both records' bytes compared one by one, naming the first offsets that differ.
::testing::AssertionResult SameBytes(const Ravik_StartRxCapture_T& got,
                                     const Ravik_StartRxCapture_T& want);

class CaptureSetupTest : public ::testing::Test {
 protected:
  CaptureSetupTest();

  portsetup::CaptureSetupFrame& frameA() { return *a_; }
  portsetup::CaptureSetupFrame& frameB() { return *b_; }
  // GetParameter of port A's frame into a fresh device record (Port 1) and the given screen
  // record, or a fresh one; it must succeed.
  Ravik_StartRxCapture_T DeviceOfA(Ravik_StartRxCapture_GUI_T& screen);
  Ravik_StartRxCapture_T DeviceOfA();

  testsupport::ScriptedBoxes boxes;
  int mac_loads = 0;
  int ip_loads = 0;
  portsetup::CaptureSetupComponent component;

 private:
  portsetup::CaptureSetupFrame* a_ = nullptr;
  portsetup::CaptureSetupFrame* b_ = nullptr;
};

// A PG-mode record with every flag clear, bounds 64 and 1518, rows zero.
Ravik_StartRxCapture_GUI_T BaselineScreen();

// The program folder the tests take the direction pictures from.
std::string ProgramFiles();

}  // namespace capturesetup_test
