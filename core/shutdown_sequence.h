#pragma once
// The once-only shut-down: returns the tester to a known state under the progress window and
// ends the process through the device library.

class SequenceView;

// A close request: runs the shut-down, which ends in Ravik_SYS_TerminateProcess and does not
// return. Made inside another sequence's wait, or before the start-up's first switch, the
// request is carried out once that sequence has ended. A second request does nothing.
void RunShutdownSequence(SequenceView& view);
