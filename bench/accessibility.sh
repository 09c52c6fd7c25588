#!/usr/bin/env bash
# What the accessibility bridge costs (bench/accessibility.py): builds what it needs first.
#   bash bench/accessibility.sh [--rounds N]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
bash tools/setup.sh
unset DISPLAY
cmake --preset linux >/dev/null
cmake --build --preset linux -j 4 --target Varnel varnel_xprobe >/dev/null
exec python3 bench/accessibility.py "$@"
