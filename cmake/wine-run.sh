#!/usr/bin/env bash
# Runs one Windows executable on Wine: CTest's cross-compiling emulator, also used by the e2e
# tests and the run command. The runs of a session (wine-session.sh) share one prefix, created
# once, and one wineserver kept alive between runs, so a test process starts in well under a
# second instead of many.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# Prefixes live in the checkout's build tree, so two clones never share a prefix or its server.
export WINEPREFIX="${VARNEL_WINEPREFIX:-$(dirname "$here")/build/wine/${VARNEL_WINEPREFIX_NAME:-wineprefix}}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEARCH=win32
# No Mono/Gecko installers: nothing of ours needs .NET or HTML.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"

# A display: the caller's, else the screen of this prefix's test session (wine-session.sh),
# else a private screen for this one run, ended with it.
own_xvfb=
if [ -z "${DISPLAY:-}" ] && [ -f "$WINEPREFIX.display" ]; then
  read -r session_display session_xvfb <"$WINEPREFIX.display" || true
  if kill -0 "${session_xvfb:-0}" 2>/dev/null; then export DISPLAY=$session_display; fi
fi
if [ -z "${DISPLAY:-}" ]; then
  # shellcheck source=xvfb.sh
  . "$here/xvfb.sh"
  varnel_start_xvfb 1280x1024x24 "" || exit 1
  own_xvfb=$XVFB_PID
fi

mkdir -p "$(dirname "$WINEPREFIX")"
(
  flock 9
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot -i >/dev/null 2>&1 || true
    wineserver -w || true
  fi
  # The classic look with the classic system colours (button face 212,208,200), the same as the
  # native platform's, instead of Wine's default visual style.
  if [ ! -f "$WINEPREFIX/.varnel-classic-1" ]; then
    wine regedit /S "$(winepath -w "$(dirname "${BASH_SOURCE[0]}")/wine-classic.reg")" </dev/null >/dev/null 2>&1 \
      && touch "$WINEPREFIX/.varnel-classic-1"
  fi
  # On a bare X server (Xvfb, no window manager) nobody would draw captions and frames; an
  # unmanaged prefix has Wine draw them itself, so screenshots show the whole window and the
  # caption's system menu icon can be clicked. Our own Xvfb runs ask for it.
  if [ "${VARNEL_WINE_UNMANAGED:-0}" = 1 ] && [ ! -f "$WINEPREFIX/.varnel-unmanaged" ]; then
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f \
      </dev/null >/dev/null 2>&1 && touch "$WINEPREFIX/.varnel-unmanaged"
    # Debian's Wine does not find its own fonts; the caption buttons are drawn with Marlett,
    # so these prefixes get a copy, or screenshots show letters where the buttons belong.
    # (Only the caption glyphs change: the dialog's text keeps the font every prefix uses.)
    if [ -f /usr/share/wine/fonts/marlett.ttf ]; then
      cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
    fi
  fi
) 9>"$WINEPREFIX.lock"

# Keep the server up for a minute after the last client so consecutive runs reuse it; whoever
# started the session (wine-session.sh, the e2e harness, run.sh) ends it.
[ -n "$own_xvfb" ] || wineserver -p60 >/dev/null 2>&1 || true

# Wine starts its helper processes (services, explorer) from whichever program comes first, and
# they inherit that program's stdout and stderr. Were those CTest's pipes, the test would look
# unfinished until the server exits. So the program writes to files, shown once it has ended.
out=$(mktemp "${TMPDIR:-/tmp}/wine-run.XXXXXX")
err=$(mktemp "${TMPDIR:-/tmp}/wine-run.XXXXXX")
finish() {
  rm -f "$out" "$err"
  if [ -n "$own_xvfb" ]; then
    wineserver -k >/dev/null 2>&1 || true
    varnel_stop_xvfb "$own_xvfb"
  fi
}
trap finish EXIT
trap 'kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; cat "$out"; cat "$err" >&2; exit 143' TERM INT HUP
wine "$@" </dev/null >"$out" 2>"$err" &
pid=$!
rc=0
wait "$pid" || rc=$?
cat "$out"
cat "$err" >&2
exit "$rc"
