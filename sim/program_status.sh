#!/usr/bin/env bash
# Says in words how the main program ended, from its exit status (core/exit_status.h).
# Usage: program_status.sh STATUS. Prints one line; exits 0 for a normal end, else the status.
status=${1:?usage: program_status.sh STATUS}
case "$status" in
  0|1) echo "RavikAP ended normally"; exit 0 ;;
  3) words="libpcap cannot list the network adapters (is libpcap installed?)" ;;
  4) words="another RavikAP of this user is running: close it first" ;;
  5) words="the sibling QoS program is running: close it first" ;;
  6) words="the tester's adapter was not found (see the lines above; KORVEX_ADAPTER names it)" ;;
  7) words="the program lacks the capture rights on the adapter (see the setcap line above)" ;;
  8) words="the tester's adapter cannot be opened or the tester does not answer (see above)" ;;
  9) words="an error ended the start-up (see above)" ;;
  124) words="it did not end in time and was stopped" ;;
  *) if [ "$status" -gt 128 ] 2>/dev/null; then
       words="it was killed by signal $((status - 128))"
     else
       words="it ended with status $status"
     fi ;;
esac
echo "RavikAP ended early: $words (exit status $status)" >&2
exit "$status"
