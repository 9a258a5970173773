#pragma once
// The once-only shut-down: returns the tester to a known state under the progress window and
// ends the process through the device library.

class SequenceView;

// Runs the shut-down; a second call (a close request during the sequence) does nothing.
// Ends in Ravik_SYS_TerminateProcess, which does not return.
void RunShutdownSequence(SequenceView& view);
