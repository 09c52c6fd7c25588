#!/usr/bin/env bash
# The native program against Varnel.exe on Wine, side by side in one run (bench/compare.py):
# builds what it needs first (the linux and windows presets), then prints the comparison.
#   bash bench/compare.sh [--rounds N]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash tools/setup.sh
unset DISPLAY
# JOBS bounds the build on a shared machine (default: every processor).
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
for preset in linux windows; do
  cmake --preset "$preset" >/dev/null
done
cmake --build --preset linux -j "$jobs" --target Varnel varnel_timing varnel_xprobe varnel_floor >/dev/null
cmake --build --preset windows -j "$jobs" --target Varnel varnel_timing >/dev/null
python3 bench/trace_cost.py --jobs "$jobs"  # the trace points, built in and off, against none
exec python3 bench/compare.py "$@"
