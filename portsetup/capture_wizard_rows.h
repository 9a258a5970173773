#pragma once
// Filter rows written from the station wizard: pair 1 into filter 1, pair 2 into filter 2.
// Conversion failures throw controls::EConvertError.

#include "portsetup/capture_setup_frame.h"

#include <string>

namespace portsetup {

// From the layer-2 grid (MAC addresses); always 0.
int BuildLayer2WizardFilters(CaptureSetupFrame& frame);
// From the layer-3 grid (IPv4 addresses).
void BuildLayer3WizardFilters(CaptureSetupFrame& frame);

// The layer-3 patterns of one filter, from dotted station addresses.
void SetAnyIpPattern(CaptureSetupFrame& frame, int filter);
void SetToStationPattern(CaptureSetupFrame& frame, const std::string& station, int filter);
void SetFromStationPattern(CaptureSetupFrame& frame, const std::string& station, int filter);
void SetStationToStationPattern(CaptureSetupFrame& frame, const std::string& source,
                                const std::string& destination, int filter);
void SetStationEitherWayPattern(CaptureSetupFrame& frame, const std::string& station, int filter);
void SetStationPairPattern(CaptureSetupFrame& frame, const std::string& first,
                           const std::string& second, int filter);

}  // namespace portsetup
