#pragma once
// The main program's exit statuses. A start that ends early says why in its status, so that a
// script starting the program (sim/run.sh, sim/program_status.sh) can tell the user in words.

enum ProgramExitStatus : int {
  kExitStarted = 0,          // left the message loop without the shut-down
  kExitClosed = 1,           // the normal end: the device library ends the process after shut-down
  kExitNoCaptureDriver = 3,  // libpcap cannot list adapters
  kExitAlreadyRunning = 4,   // another copy of the program runs for this user
  kExitQosRunning = 5,       // the sibling QoS program runs
  kExitNotDetected = 6,      // no adapter is the tester's
  kExitNoCaptureRights = 7,  // the adapter refuses raw frames to this process
  kExitCannotConnect = 8,    // the adapter cannot be opened otherwise, or the tester is silent
  kExitStartupError = 9,     // an error escaped the start-up
};
