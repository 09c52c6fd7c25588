#!/usr/bin/env bash
# The long soak: the real program, headless, under a million random input events (both
# animations, Freeze/Defreeze, the system menu and the About box among them), then a summary of
# the GDI objects, windows, open descriptors and memory it held. The test command runs a short
# one (50,000 events).
#   bash tools/soak.sh [events] [seed]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
events=${1:-1000000}
seed=${2:-$RANDOM}
bash tools/setup.sh
cmake --preset linux >/dev/null
cmake --build --preset linux --target varnel_soak >/dev/null
started=$SECONDS
WIN32RT_BACKEND=headless build/linux/tests/soak/varnel_soak --events "$events" --seed "$seed"
echo "soak: $(( SECONDS - started )) s"
