#!/usr/bin/env bash
# Records the Windows build on Wine for a recorded-scene test (test_<suite>: fidelity, gallery,
# or any other built on tests/recording), into tests/fixtures/<suite>/: the scenes named, or
# every scene when none is. Both builds compare themselves with these recordings in every test
# run, so record again (only the scenes that changed) when a change to the tests' scenes, or to
# the stock look on Wine, makes them differ.
#   tools/record-wine.sh <suite> [scene...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
suite=${1:-}
case $suite in
  "" | -* | */* | *[!a-z0-9_-]*)
    echo "usage: tools/record-wine.sh <suite> [scene...]   (fidelity, gallery, ...)" >&2
    exit 2
    ;;
esac
shift
build="$root/build/windows"
[ -f "$build/CMakeCache.txt" ] || cmake --preset windows -S "$root" >/dev/null
cmake --build "$build" --target "test_$suite"
out="$root/tests/fixtures/$suite"
mkdir -p "$out"
exe="$(find "$build" -name "test_$suite.exe" | head -n 1)"
scenes=()
if [ $# -gt 0 ]; then
  scenes=("--scenes=$(IFS=,; echo "$*")")
fi
"$root/cmake/wine-run.sh" "$exe" "--record=Z:${out//\//\\}" "${scenes[@]}"
