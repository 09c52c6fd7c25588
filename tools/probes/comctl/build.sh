#!/bin/sh
# Cross-compiles the Wine probes of this directory into $1 (default: build/probes-comctl).
set -e
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/../../../build/probes-comctl}
mkdir -p "$out"
i686-w64-mingw32-windres -I"$here" "$here/probe.rc" -O coff -o "$out/probe.res.o"
win32=$here/../../../platform/win32
src=$win32/comctl
for p in trackbar_probe compare_probe feature_probe; do
  extra=""
  [ $p = compare_probe ] && extra="$src/Trackbar*.cpp $src/TrackbarGeometry.cpp $src/ProgressBar.cpp $src/ProgressWrap.cpp"
  [ $p = feature_probe ] && extra="$src/Trackbar*.cpp $src/Tooltip*.cpp"
  # shellcheck disable=SC2086
  i686-w64-mingw32-g++-posix -std=c++20 -DWINVER=0x0601 -D_WIN32_WINNT=0x0601 -D_WIN32_IE=0x0600 -DNOMINMAX -O1 -Wall -Wextra \
    -I"$win32" -I"$win32/user/include" -static -o "$out/$p.exe" "$here/$p.cpp" $( [ -n "$extra" ] && ls $extra 2>/dev/null | sort -u) "$out/probe.res.o" -lcomctl32 -lgdi32 -luser32
done
