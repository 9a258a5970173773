#!/usr/bin/env bash
# Starts the main program against the tester simulator. Completed once the main window exists.
set -euo pipefail
build=${1:-build}
if [ ! -x "$build/bin/RavikAP" ]; then
  echo "RavikAP is not built yet: the main window is still to come." >&2
  exit 1
fi
