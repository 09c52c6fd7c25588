#!/usr/bin/env bash
# Builds everything and runs every test: the 32-bit Windows build with its suite on Wine, the
# native builds (plain, with the soak test, and with ASan+UBSan), the fuzz targets for a bounded
# time, then the end-to-end tests that drive the real program on Wine, natively and, compiled to
# WebAssembly, as a page in a headless browser, and last the packages (tools/package.sh), each
# installed as a user would. Installs what the machine lacks first. Exits non-zero when
# anything fails to build or any test fails, and when anything it started is still running
# at the end. Every server it starts (Xvfb, wineserver) ends with it, also on Ctrl+C.
#   bash tools/test.sh
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# Each step runs in the background while the script waits for it: bash runs a trap only between
# commands, so a signal to this script (Ctrl+C, or a TERM sent to it alone) would otherwise wait
# for a whole build or suite to end before anything is stopped.
# The redirections are the background command's own: the trap may run while the script waits,
# and what it says must reach the script's output, not a log.
run_step() {
  "$@" &
  wait $!
}
# The same, the output only into a log (appended to with -a).
run_quiet() {
  local append=false
  if [ "$1" = -a ]; then
    append=true
    shift
  fi
  local log=$1
  shift
  if $append; then
    "$@" >>"$log" 2>&1 &
  else
    "$@" >"$log" 2>&1 &
  fi
  wait $!
}
# The same, the output shown and kept in a log (appended to with -a).
run_logged() {
  local tee_args=()
  if [ "$1" = -a ]; then
    tee_args=(-a)
    shift
  fi
  local log=$1
  shift
  {
    "$@" 2>&1 | tee "${tee_args[@]}" "$log"
    exit "${PIPESTATUS[0]}"
  } &
  wait $!
}

run_step bash tools/setup.sh || { echo "test: setup failed" >&2; exit 1; }

# Tests never use the user's screen: Wine and the e2e tests start Xvfb servers of their own.
unset DISPLAY

# Every process this run starts inherits this mark, whatever session or process group it puts
# itself in (Xvfb and wineserver detach from ours), so the run can find and end them all.
export VARNEL_TEST_RUN="$$-$(date +%s%N)"
list_leftovers() {
  env -u VARNEL_TEST_RUN python3 tools/leftovers.py "VARNEL_TEST_RUN=$VARNEL_TEST_RUN" $$ "$@"
}
stop_servers() {
  local prefix
  bash cmake/wine-session.sh stop >/dev/null 2>&1 || true
  for prefix in build/wine/*/; do
    [ -d "$prefix" ] && WINEPREFIX=$(cd "$prefix" && pwd) wineserver -k >/dev/null 2>&1 || true
  done
}
end_leftovers() {
  local pids
  pids=$(list_leftovers --pids)
  [ -z "$pids" ] || kill $pids 2>/dev/null || true
  sleep 0.5
  pids=$(list_leftovers --pids)
  [ -z "$pids" ] || kill -9 $pids 2>/dev/null || true
}
interrupted() {
  trap - INT TERM HUP EXIT
  echo "test: interrupted; ending what the run started" >&2
  stop_servers
  end_leftovers
  exit 130
}
trap interrupted INT TERM HUP
trap 'stop_servers; end_leftovers' EXIT
jobs=$(nproc 2>/dev/null || echo 2)
failed=()
summary=()
started=$SECONDS

# configure, build and test one preset; its ctest summary line is kept for the end.
run_preset() {
  local preset=$1 log
  echo "== $preset: configure and build"
  mkdir -p build
  log=build/$preset-configure.log
  if ! run_quiet "$log" cmake --preset "$preset"; then
    cat "$log"
    failed+=("$preset: configure")
    return
  fi
  log=build/$preset-build.log
  if ! run_quiet "$log" cmake --build --preset "$preset" -j "$jobs"; then
    # The first errors are the ones that matter; the whole log stays for reading.
    grep -m 40 -E -B2 -A6 'error|FAILED' "$log" || tail -n 60 "$log"
    echo "($preset: the whole build log is $log)"
    failed+=("$preset: build")
    return
  fi
  echo "== $preset: tests"
  log=build/$preset-ctest.log
  run_logged "$log" ctest --preset "$preset" -j "$jobs"
  local rc=$?
  local line
  line=$(grep -E 'tests passed|No tests were found' "$log" | tail -1)
  summary+=("$preset: ${line:-no summary}")
  [ "$rc" -eq 0 ] || failed+=("$preset: tests")
}

run_preset windows
run_preset linux
run_preset linux-asan
# Every fuzz target for a few seconds from its seeds and regression cases (about a minute of
# processor time in all); tools/fuzz.sh runs them for longer.
run_preset fuzz

echo "== e2e: the real program on Wine under Xvfb"
e2e_log=build/e2e.log
if [ -f build/windows/Varnel.exe ]; then
  run_logged "$e2e_log" python3 tests/e2e/run_e2e.py --exe build/windows/Varnel.exe
  rc=$?
  summary+=("$(grep -E '^e2e: ' "$e2e_log" | tail -1)")
  [ "$rc" -eq 0 ] || failed+=("e2e")
else
  summary+=("e2e: build/windows/Varnel.exe was not built")
  failed+=("e2e")
fi

echo "== e2e: the native program in its SDL window under Xvfb"
e2e_log=build/e2e-native.log
if [ -f build/linux/Varnel ]; then
  run_logged "$e2e_log" python3 tests/e2e/native/run_native_e2e.py --exe build/linux/Varnel
  rc=$?
  summary+=("$(grep -E '^native e2e: ' "$e2e_log" | tail -1)")
  [ "$rc" -eq 0 ] || failed+=("native e2e")
else
  summary+=("native e2e: build/linux/Varnel was not built")
  failed+=("native e2e")
fi

echo "== packages: the ZIP, the installer on Wine and the Debian package"
pkg_log=build/packaging.log
if [ -f build/windows/Varnel.exe ] && [ -f build/linux/Varnel ]; then
  if run_logged "$pkg_log" bash tools/package.sh; then
    run_logged -a "$pkg_log" python3 tests/packaging/run_packaging.py
    rc=$?
    summary+=("$(grep -E '^packaging: [0-9]' "$pkg_log" | tail -1)")
    [ "$rc" -eq 0 ] || failed+=("packaging")
  else
    summary+=("packaging: the packages were not built")
    failed+=("packaging")
  fi
else
  summary+=("packaging: skipped, a build failed")
  failed+=("packaging")
fi

echo "== web: the program compiled to WebAssembly, in a headless browser"
# Built after the native preset: its scenarios compare the page with the native program.
web_started=$SECONDS
web_log=build/web-build.log
if [ ! -f platform/win32/backend/web/CMakeLists.txt ]; then
  summary+=("web e2e: skipped, there is no browser backend")
elif ! { run_quiet "$web_log" cmake --preset web && run_quiet -a "$web_log" cmake --build --preset web -j "$jobs"; }; then
  grep -m 40 -E -B2 -A6 'error|FAILED' "$web_log" || tail -n 60 "$web_log"
  echo "(web: the whole build log is $web_log)"
  summary+=("web e2e: the web preset did not build")
  failed+=("web: build")
elif [ ! -f build/linux/Varnel ]; then
  summary+=("web e2e: build/linux/Varnel, which the page is compared with, was not built")
  failed+=("web e2e")
else
  echo "web: built in $((SECONDS - web_started)) s"
  e2e_log=build/e2e-web.log
  # Debian's python3 has selenium (python3-selenium); another python3 on PATH may not.
  run_logged "$e2e_log" /usr/bin/python3 tests/e2e/web/run_web_e2e.py --site build/web --native build/linux/Varnel
  rc=$?
  summary+=("$(grep -E '^web e2e: ' "$e2e_log" | tail -1) (with the build: $((SECONDS - web_started)) s)")
  [ "$rc" -eq 0 ] || failed+=("web e2e")
fi

# Nothing the run started may outlive it: servers end, then whatever is left is a fault.
stop_servers
for _ in $(seq 1 50); do
  [ -z "$(list_leftovers --pids)" ] && break
  sleep 0.1
done
leftovers=$(list_leftovers)
if [ -n "$leftovers" ]; then
  echo "== processes the run started are still running:"
  echo "$leftovers"
  end_leftovers
  summary+=("leftovers: $(echo "$leftovers" | wc -l) processes were still running")
  failed+=("leftover processes")
else
  summary+=("leftovers: none")
fi

echo
echo "== summary ($(( (SECONDS - started) / 60 )) min $(( (SECONDS - started) % 60 )) s)"
printf '%s\n' "${summary[@]}"
if [ ${#failed[@]} -ne 0 ]; then
  printf 'FAILED: %s\n' "${failed[@]}"
  exit 1
fi
echo "all passed"
