#pragma once
// What the port setting windows' Apply does once every component has been read into copies:
// the files are written first, then the records in PortSettings are committed, then the records
// are sent. A file that cannot be written is reported by name and stops the Apply before any
// record or the tester changes. The caller runs these inside a SequenceGuard.

#include "core/capture_screen_record.h"
#include "device/KorvexAPI.h"
#include "platform/message_box.h"

namespace portsetup {

// Outside TAP mode the port's own MediaP<n>.cfg and media type. In TAP mode one media type
// serves both ports: port B takes port A's code and abilities, both files are written, then A is
// sent, 2000 ms pass, and B is sent. False when a file could not be written, or when a media
// type was refused or not answered by the tester (reported in a box; the setting is kept).
bool ApplyMediaType(int port, uint8_t media_code, uint8_t ability);

// The trailers, flow control and receive BERT are sent in PG mode only; outside it the library
// sends nothing, the records stay and that is no failure. In PG mode a command refused or not
// answered is reported in a box and makes the Apply false; the record stays as applied.

// Both trailers, transmit first; the receive trailer is sent whatever became of the transmit one.
bool ApplyXTrailers(int port, const Ravik_SetTxXTrailer_T& tx, const Ravik_SetRxXTrailer_T& rx);

bool ApplyFlowControl(int port, uint16_t enable);

bool ApplyRxBert(int port, bool enabled);

// What the capture setup opener does before SyncParameter at every opening: the port's screen
// record read from DefaultP<n>.flt (reset from InitP<n>.flt first while its FilterResetPending is
// set), its mode the current one, and the capture record's port the port. The boxes of damaged
// filter files go to `boxes` as they are met.
void RefreshCaptureSetupRecords(int port, const platform::BoxSink& boxes);

// The port's DefaultP<n>.flt, both capture records, its FilterResetPending cleared and one
// configuration call; no capture is started. False when the file could not be written, or when
// the configuration was refused or not answered (reported in a box; file and records are kept).
bool ApplyCaptureSetup(int port, const Ravik_StartRxCapture_T& record,
                       const Ravik_StartRxCapture_GUI_T& screen);

}  // namespace portsetup
