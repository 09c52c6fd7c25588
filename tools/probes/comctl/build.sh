#!/bin/sh
# Cross-compiles the Wine probes of this directory into $1 (default: build/probes-comctl).
set -e
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/../../../build/probes-comctl}
mkdir -p "$out"
i686-w64-mingw32-windres -I"$here" "$here/probe.rc" -O coff -o "$out/probe.res.o"
src=$here/../../../platform/win32/comctl
for p in trackbar_probe compare_probe; do
  extra=""
  [ $p = compare_probe ] && extra="$src/Trackbar.cpp $src/TrackbarGeometry.cpp $src/ProgressBar.cpp $src/ProgressWrap.cpp"
  i686-w64-mingw32-g++-posix -std=c++20 -DWINVER=0x0601 -D_WIN32_WINNT=0x0601 -D_WIN32_IE=0x0600 -O1 -Wall -Wextra -static -o "$out/$p.exe" "$here/$p.cpp" $extra "$out/probe.res.o" -lcomctl32 -lgdi32 -luser32
done
# Loads comctl32 itself, so it does not link it.
i686-w64-mingw32-g++-posix -std=c++20 -DWINVER=0x0601 -D_WIN32_WINNT=0x0601 -D_WIN32_IE=0x0600 -O1 -Wall -Wextra -Wno-cast-function-type -static -o "$out/window_probe.exe" "$here/window_probe.cpp" "$out/probe.res.o" -lgdi32 -luser32
