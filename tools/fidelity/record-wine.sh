#!/usr/bin/env bash
# Records what the shaded controls paint and notify on Wine, into tests/fixtures/fidelity/,
# from the Windows build of the fidelity test. The native test compares itself against these.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$root/build/fidelity-windows}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake --preset windows -B "$build" -S "$root" >/dev/null
fi
cmake --build "$build" --target test_fidelity
out="$root/tests/fixtures/fidelity"
mkdir -p "$out"
rm -f "$out"/*.txt
exe="$(find "$build" -name test_fidelity.exe | head -n 1)"
"$root/cmake/wine-run.sh" "$exe" "--record=Z:${out//\//\\}"
