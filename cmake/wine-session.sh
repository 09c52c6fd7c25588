#!/usr/bin/env bash
# The Wine test session of one build: a private Xvfb screen, the test prefix and its server,
# started once before the Wine tests and ended after them (CTest fixtures), so parallel tests
# share one warm server and nothing outlives the run.
#   wine-session.sh start|stop
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=xvfb.sh
. "$here/xvfb.sh"
export VARNEL_WINE_UNMANAGED=1 VARNEL_WINEPREFIX_NAME=${VARNEL_WINEPREFIX_NAME:-wineprefix-tests}
prefix=${VARNEL_WINEPREFIX:-$(cd "$here/.." && pwd)/build/wine/$VARNEL_WINEPREFIX_NAME}
state=$prefix.display

stop() {
  local display pid
  WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1 || true
  if [ -f "$state" ]; then
    read -r display pid <"$state" || true
    varnel_stop_xvfb "${pid:-}"
    rm -f "$state"
  fi
}

case ${1:-} in
  start)
    stop   # whatever an interrupted run left
    mkdir -p "$(dirname "$prefix")"
    varnel_start_xvfb 1280x1024x24 "$state" || exit 1
    # Create the prefix and start its server now, so that no test pays for it and parallel
    # tests do not race to create it.
    VARNEL_WINEPREFIX=$prefix "$here/wine-run.sh" cmd /c exit >/dev/null 2>&1 || true
    ;;
  stop) stop ;;
  *) echo "usage: wine-session.sh start|stop" >&2; exit 2 ;;
esac
