#!/usr/bin/env bash
# Records what CVarnelCtrl paints and notifies on trackbars of every style on Wine, into
# tests/fixtures/gallery/, from the Windows build of the gallery test. The native test compares
# itself against these.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$root/build/fidelity-windows}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake --preset windows -B "$build" -S "$root" >/dev/null
fi
cmake --build "$build" --target test_gallery
out="$root/tests/fixtures/gallery"
mkdir -p "$out"
rm -f "$out"/*.txt
exe="$(find "$build" -name test_gallery.exe | head -n 1)"
"$root/cmake/wine-run.sh" "$exe" "--record=Z:${out//\//\\}"
