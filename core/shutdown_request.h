#pragma once
// The shut-down runs once: the first close request takes it, later ones find it taken. Kept
// apart from the sequence so that resetting it needs none of the device calls. GUI thread only.

// True for the first request since program start (or the last reset), false after.
bool TakeShutdownRequest();
// Forgets an earlier request, as at program start.
void ResetShutdownRequest();
