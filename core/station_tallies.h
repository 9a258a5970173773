#pragma once
// The two station tallies of the current workspace, <WorkSpaceDir>/Record/Filter/MAC.txt and
// IP.txt. Every adapter frame is counted in memory on the receive thread, which never touches
// the files; a writer thread of their own reads each file when its workspace is first used and
// replaces it at most once an interval (250 ms) while counts change. A reader of the files
// calls FlushStationTallies first; capture stop and shut-down do too.

#include <chrono>
#include <cstddef>
#include <cstdint>

// Receive thread: one frame's destination and source MAC addresses into MAC.txt and, for an
// untagged IPv4 frame, its source and destination addresses into IP.txt. A frame too short for
// the MAC addresses is not counted.
void TallyStationAddresses(const uint8_t* frame, size_t length);

// Any thread but the receive thread: both files hold every count made so far when this returns
// (unless a file could not be written, or stands refused: a link, folder or unreadable file).
void FlushStationTallies();

// Writes every count made so far, then holds no tally, as at start: the files are read afresh
// when next counted in. GUI thread, while no frame is being counted.
void ResetStationTallies();

// The shortest time between two writes of a tally file while counts change.
void SetStationTallyWriteInterval(std::chrono::milliseconds interval);
