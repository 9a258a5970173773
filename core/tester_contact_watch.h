#pragma once
// The main window's once-a-second look at the tester's contact (tester_contact.h): the log
// window says when the tester stops and starts answering again, the link display shows it,
// and a tester that comes back after such a gap (often restarted, in its own start mode) is
// brought back to the program's mode and settings by the connection's own steps.

class SequenceView;
class StartupView;

void WatchTesterContact(StartupView& startup, SequenceView& sequences);

// The connection's steps after the tester answers: both ports' link states read and shown,
// the switch into the program's current mode (which sends the mode, the capture records and both
// media types), the board status read.
void BringTesterToProgramState(StartupView& startup, SequenceView& sequences);
