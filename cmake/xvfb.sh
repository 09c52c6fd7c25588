#!/usr/bin/env bash
# Starts a private Xvfb screen on a display number the server picks itself (-displayfd), so
# two runs at once never race for the same number. Source it, then:
#   varnel_start_xvfb <geometry> <state-file>   sets DISPLAY and XVFB_PID, and writes both
#                                               to <state-file> (one line: ":N PID")
#   varnel_stop_xvfb <pid>                      ends that server and waits for it
varnel_start_xvfb() {
  local geometry=$1 state=$2 number= _
  local fifo
  fifo=$(mktemp -u "${TMPDIR:-/tmp}/varnel-xvfb.XXXXXX")
  mkfifo "$fifo"
  # setsid: the server outlives a CTest fixture's setup process, and Ctrl+C in the terminal
  # goes to the scripts, whose traps end it.
  # -noreset: a client that connects while the last one is leaving would otherwise meet a
  # server in the middle of its reset.
  setsid Xvfb -displayfd 3 -screen 0 "$geometry" -nolisten tcp -noreset 3>"$fifo" </dev/null >/dev/null 2>&1 &
  XVFB_PID=$!
  # The server writes its display number once it listens.
  read -r -t 20 number <"$fifo" || true
  rm -f "$fifo"
  if [ -z "$number" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    echo "xvfb: Xvfb did not start" >&2
    return 1
  fi
  export DISPLAY=:$number
  [ -z "$state" ] || echo "$DISPLAY $XVFB_PID" >"$state"
}

varnel_stop_xvfb() {
  local pid=$1 _
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null || return 0
  for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || return 0; sleep 0.1; done
  kill -9 "$pid" 2>/dev/null || true
}
