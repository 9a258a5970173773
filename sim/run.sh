#!/usr/bin/env bash
# make run: the main program against the tester simulator. A veth pair stands in for the USB
# adapter and its cable; the simulator plays the tester on the far end, in a network namespace
# of its own. Without a display the program runs under Xvfb, saves a screenshot of its main
# window after start-up and closes. Closing the program (or Ctrl-C) removes the pair and stops
# the simulator.
set -euo pipefail
build=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
# The build folder may be given relative to the checkout or as an absolute path.
case "$build" in
  /*) bin="$build/bin" ;;
  *) bin="$root/$build/bin" ;;
esac
for program in RavikAP korvex-sim; do
  [ -x "$bin/$program" ] || { echo "$bin/$program is not built" >&2; exit 1; }
done
if [ "$(id -u)" -ne 0 ]; then
  echo "make run creates a veth pair and needs root. To run against a real tester instead, grant" >&2
  echo "the program the capture capabilities and start it from its folder: see README.md." >&2
  exit 1
fi

host=kvxrun$$h
peer=kvxrun$$s
ns=kvxrun$$
logdir=$(mktemp -d /tmp/korvex-run.XXXXXX)
sim_pid=

# shellcheck source=sim/sim_link.sh
. "$root/sim/sim_link.sh"
cleanup() { sim_link_stop "$host" "$ns"; }
trap cleanup EXIT
trap 'exit 130' INT TERM

sim_link_start "$host" "$peer" "$ns" "$bin/korvex-sim" "$logdir/sim.log"
echo "tester simulator on $peer (log: $logdir/sim.log)"

# The program folder is the build's bin folder, laid out with the factory workspace.
cd "$bin"
export KORVEX_ADAPTER="$host"
status=0
if [ -n "${DISPLAY:-}" ]; then
  ./RavikAP || status=$?
else
  shot="$logdir/main-window.png"
  # Nobody sees this screen: the program prints its boxes on stderr and answers them itself.
  echo "no display: running under Xvfb"
  KORVEX_SCREENSHOT="$shot" xvfb-run -a -s "-screen 0 1280x900x24" ./RavikAP || status=$?
  if [ -f "$shot" ]; then echo "screenshot of the main window: $shot"; fi
fi
bash "$root/sim/program_status.sh" "$status"
