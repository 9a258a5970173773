#pragma once
// Opening and closing the link to the tester: the adapter and the receive thread.

namespace device {

// Opens the adapter and starts the receive thread; false when either fails (nothing is left
// open then).
bool open_link(const char* adapter_name);
// Stops and joins the receive thread, then closes the adapter. Safe when nothing is open.
void close_link();

}  // namespace device
