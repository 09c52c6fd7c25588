#!/usr/bin/env bash
# Builds everything and runs every test: the 32-bit Windows build with its suite on Wine, the
# native builds (plain and with ASan+UBSan), then the end-to-end tests that drive the real
# program on Wine and natively. Installs what the machine lacks first. Exits non-zero when
# anything fails to build or any test fails, and when anything it started is still running
# at the end. Every server it starts (Xvfb, wineserver) ends with it, also on Ctrl+C.
#   bash tools/test.sh
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash tools/setup.sh || { echo "test: setup failed" >&2; exit 1; }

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
  if ! cmake --preset "$preset" >"$log" 2>&1; then
    cat "$log"
    failed+=("$preset: configure")
    return
  fi
  log=build/$preset-build.log
  if ! cmake --build --preset "$preset" -j "$jobs" >"$log" 2>&1; then
    # The first errors are the ones that matter; the whole log stays for reading.
    grep -m 40 -E -B2 -A6 'error|FAILED' "$log" || tail -n 60 "$log"
    echo "($preset: the whole build log is $log)"
    failed+=("$preset: build")
    return
  fi
  echo "== $preset: tests"
  log=build/$preset-ctest.log
  ctest --preset "$preset" -j "$jobs" 2>&1 | tee "$log"
  local rc=${PIPESTATUS[0]}
  local line
  line=$(grep -E 'tests passed|No tests were found' "$log" | tail -1)
  summary+=("$preset: ${line:-no summary}")
  [ "$rc" -eq 0 ] || failed+=("$preset: tests")
}

run_preset windows
if [ -f platform/win32/CMakeLists.txt ]; then
  run_preset linux
  run_preset linux-asan
fi

echo "== e2e: the real program on Wine under Xvfb"
e2e_log=build/e2e.log
if [ -f build/windows/Varnel.exe ]; then
  python3 tests/e2e/run_e2e.py --exe build/windows/Varnel.exe 2>&1 | tee "$e2e_log"
  rc=${PIPESTATUS[0]}
  summary+=("$(grep -E '^e2e: ' "$e2e_log" | tail -1)")
  [ "$rc" -eq 0 ] || failed+=("e2e")
elif [ -f app/CMakeLists.txt ]; then
  summary+=("e2e: build/windows/Varnel.exe was not built")
  failed+=("e2e")
else
  summary+=("e2e: skipped, the program does not exist yet")
fi

echo "== e2e: the native program in its SDL window under Xvfb"
e2e_log=build/e2e-native.log
if [ -f build/linux/Varnel ]; then
  python3 tests/e2e/native/run_native_e2e.py --exe build/linux/Varnel 2>&1 | tee "$e2e_log"
  rc=${PIPESTATUS[0]}
  summary+=("$(grep -E '^native e2e: ' "$e2e_log" | tail -1)")
  [ "$rc" -eq 0 ] || failed+=("native e2e")
elif [ -f platform/win32/CMakeLists.txt ]; then
  summary+=("native e2e: build/linux/Varnel was not built")
  failed+=("native e2e")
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
