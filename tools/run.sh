#!/usr/bin/env bash
# Builds Varnel and runs it: natively by default (our own Win32 layer, in a real SDL window),
# with --wine the 32-bit Varnel.exe on Wine, or with --web as a page (WebAssembly) served on
# localhost for a browser; the address is printed, and Ctrl+C ends the server. With a display, the "Varnel Demonstration"
# window opens on it; with none, the program runs headless (natively) or on a private Xvfb
# screen (Wine), a screenshot of its window is saved and named, and the program is closed again.
#   bash tools/run.sh [--native|--wine|--web]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

platform=native
for arg in "$@"; do
  case $arg in
    --native) platform=native ;;
    --wine) platform=wine ;;
    --web) platform=web ;;
    *) echo "usage: bash tools/run.sh [--native|--wine|--web]" >&2; exit 2 ;;
  esac
done

# Only what building and running this platform needs; the test command installs the rest.
bash tools/setup.sh "run-$platform"

configure() {
  cmake --preset "$1" >"build-configure.log" 2>&1 || { cat build-configure.log; exit 1; }
  rm -f build-configure.log
}

build_native() {
  configure linux
  cmake --build --preset linux --target Varnel
}

build_wine() {
  configure windows
  cmake --build --preset windows --target Varnel
}

# The page needs no display: any browser that reaches this machine's localhost runs it.
if [ "$platform" = web ]; then
  configure web
  cmake --build --preset web --target Varnel
  port=${VARNEL_WEB_PORT:-8000}
  while python3 -c "import socket,sys; s=socket.socket(); sys.exit(s.connect_ex(('127.0.0.1', $port)) != 0)"; do
    port=$((port + 1))
  done
  echo "run: Varnel is served at http://localhost:$port/ (from build/web; Ctrl+C stops it)"
  exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web
fi

# Starts the program in the background; its process id goes to $program_pid.
start_native() {
  WIN32RT_BACKEND=sdl build/linux/Varnel &
  program_pid=$!
}

start_wine() {
  bash cmake/wine-run.sh build/windows/Varnel.exe &
  program_pid=$!
}

# The run's prefix and its server are ours alone: the server ends with the command (wine-run.sh
# would keep it warm for a minute), and so does the program on Ctrl+C.
export VARNEL_WINEPREFIX="$PWD/build/wine/wineprefix-run"
program_pid=
xvfb_pid=
cleanup() {
  [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null || true
  if [ "$platform" = wine ]; then
    WINEPREFIX=$VARNEL_WINEPREFIX wineserver -k 2>/dev/null || true
  fi
  [ -z "$xvfb_pid" ] || varnel_stop_xvfb "$xvfb_pid"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

"build_$platform"

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  echo "run: starting Varnel on $DISPLAY; close its window to end it"
  "start_$platform"
  wait "$program_pid" || exit
  program_pid=
  exit
fi

# No display, natively: the headless screen, saved once the dialog has painted.
if [ "$platform" = native ]; then
  mkdir -p build/screenshots
  shot=build/screenshots/varnel.png
  echo "run: no display; running Varnel headless"
  WIN32RT_BACKEND=headless WIN32RT_SCREENSHOT="$shot" WIN32RT_CLOSE_AFTER_SCREENSHOT=1 \
    build/linux/Varnel
  echo "run: screenshot of the Varnel screen: $(pwd)/$shot"
  exit
fi

# No display, on Wine: a screen of our own, where Wine draws the window frame itself.
. cmake/xvfb.sh
varnel_start_xvfb 1024x768x24 "" || exit 1
xvfb_pid=$XVFB_PID
export VARNEL_WINEPREFIX="$PWD/build/wine/wineprefix-xvfb"
export VARNEL_WINE_UNMANAGED=1
echo "run: no display; running Varnel on a private screen ($DISPLAY)"
"start_$platform"

window=
# The first run also creates the Wine prefix, which takes a while.
for _ in $(seq 1 1800); do
  window=$(xdotool search --onlyvisible --name '^Varnel Demonstration$' 2>/dev/null | head -1) || true
  [ -n "$window" ] && break
  kill -0 "$program_pid" 2>/dev/null || { echo "run: Varnel ended before its window appeared" >&2; exit 1; }
  sleep 0.1
done
[ -n "$window" ] || { echo "run: the Varnel window did not appear" >&2; exit 1; }

# The window is mapped before its controls have painted: wait until two screenshots agree.
mkdir -p build/screenshots
shot=build/screenshots/varnel.png
eval "$(xdotool getwindowgeometry --shell "$window")"
previous=
for _ in $(seq 1 50); do
  sleep 0.2
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$shot"
  current=$(md5sum <"$shot")
  [ "$current" = "$previous" ] && break
  previous=$current
done
echo "run: screenshot of the Varnel window: $(pwd)/$shot"

# Close it as a user would: click its caption to activate it, then Escape ends the dialog.
xdotool mousemove "$((X + WIDTH / 2))" "$((Y + 8))" click 1 key Escape 2>/dev/null || true
for _ in $(seq 1 50); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.1; done
