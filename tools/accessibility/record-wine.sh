#!/usr/bin/env bash
# Records what oleacc on Wine tells a screen reader about the dialog and the About box, into
# tests/fixtures/accessibility/, from the Windows build of the accessibility test. Both builds
# compare themselves against it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$root/build/accessibility-windows}"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake --preset windows -B "$build" -S "$root" >/dev/null
fi
cmake --build "$build" --target test_accessibility
out="$root/tests/fixtures/accessibility"
mkdir -p "$out"
rm -f "$out"/*.txt
exe="$(find "$build" -name test_accessibility.exe | head -n 1)"
"$root/cmake/wine-run.sh" "$exe" "--record=Z:${out//\//\\}"
