#!/usr/bin/env bash
# Opens the window program on a sample puzzle when a display is available;
# without one, solves the same sample with the command-line program instead.
set -euo pipefail
cd "$(dirname "$0")/.."
sample="${1:-samples/several.txt}"
if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  exec build/shell/qt/kelvatro "$sample"
fi
echo "run-window.sh: no display (\$DISPLAY and \$WAYLAND_DISPLAY are unset); solving with kelvatro-solve instead"
exec build/app/kelvatro-solve "$sample"
