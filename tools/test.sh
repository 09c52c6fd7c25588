#!/usr/bin/env bash
# Builds everything and runs every test, through the CMake workflow presets (CMakePresets.json):
# the format check, the 32-bit Windows build with its suite and the end-to-end tests on Wine, the
# native builds (plain, with the soak test and the end-to-end tests, and with ASan+UBSan), the
# fuzz targets for a bounded time, the page compiled to WebAssembly in a headless browser, and
# last the packages, each installed as a user would. Installs what the machine lacks first.
# Exits non-zero when anything fails to build or any test fails, and when anything it started
# is still running at the end. Every server it starts (Xvfb, wineserver) ends with it, also on
# Ctrl+C. One kind of test alone: ctest --preset linux -L e2e (labels unit, wine, e2e, web,
# packaging, fuzz, soak).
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
# VARNEL_JOBS caps it on a machine shared with other builds.
jobs=${VARNEL_JOBS:-$(nproc 2>/dev/null || echo 2)}
failed=()
summary=()
started=$SECONDS

# The build and the tests' commands use every core.
export CMAKE_BUILD_PARALLEL_LEVEL=$jobs CTEST_PARALLEL_LEVEL=$jobs

mkdir -p build
echo "== format: tools/format.sh --check"
if run_logged build/format.log bash tools/format.sh --check; then
  summary+=("format: clean")
else
  summary+=("format: the files above are not formatted (bash tools/format.sh formats them)")
  failed+=("format")
fi

# One workflow preset (configure, build, test; CMakePresets.json): ninja's progress stays in the
# log, the rest is shown. Its ctest summary line, and the summary lines of the end-to-end
# runners it ran (CTest shows their output only when they fail), are kept for the end.
run_workflow() {
  local preset=$1 log=build/$1-workflow.log
  echo "== workflow $preset"
  mkdir -p build
  {
    $build_prefix cmake --workflow --preset "$preset" 2>&1 | tee "$log" | grep --line-buffered -vE '^\[[0-9]+/[0-9]+\] |^-- '
    exit "${PIPESTATUS[0]}"
  } &
  wait $!
  summarise "$preset" "$log" $?
}

# The same steps with the tests left running in the background (configure and build shown as
# above): a suite that mostly waits (on Wine's server, on timers, on a screen) runs while the
# next preset builds. That build, and the next preset's tests if they start before the suite
# ends, run at a lower priority (build_prefix), so the suite's processes get a core whenever
# they want one. finish_background waits for the suite and shows its output and summary.
background_preset= background_pid=
run_workflow_tests_behind() {
  local preset=$1 log=build/$1-workflow.log
  echo "== workflow $preset (its tests then run beside the next build)"
  mkdir -p build
  {
    { $build_prefix cmake --preset "$preset" && $build_prefix cmake --build --preset "$preset"; } 2>&1 |
      tee "$log" | grep --line-buffered -vE '^\[[0-9]+/[0-9]+\] |^-- '
    exit "${PIPESTATUS[0]}"
  } &
  wait $!
  local rc=$?
  # One suite in the background at a time: the one before ends first.
  finish_background
  if [ "$rc" -ne 0 ]; then
    summarise "$preset" "$log" "$rc"
    return
  fi
  ctest --preset "$preset" >>"$log" 2>&1 &
  background_pid=$! background_preset=$preset
  build_prefix="nice -n 10"
}
finish_background() {
  [ -n "$background_pid" ] || return 0
  local preset=$background_preset log=build/$background_preset-workflow.log
  wait "$background_pid"
  local rc=$?
  background_pid= background_preset= build_prefix=
  echo "== tests of $preset"
  sed -n '/^Test project/,$p' "$log"
  summarise "$preset" "$log" "$rc"
}
build_prefix=

summarise() {
  local preset=$1 log=$2 rc=$3
  if ! grep -q 'Test project' "$log"; then
    # Configure or build failed: the first errors are the ones that matter.
    grep -m 40 -E -B2 -A6 'error|FAILED' "$log" || tail -n 60 "$log"
    echo "($preset: the whole log is $log)"
    summary+=("$preset: did not build")
    failed+=("$preset: build")
    return
  fi
  local line runner
  line=$(grep -E 'tests passed|No tests were found' "$log" | tail -1)
  summary+=("$preset: ${line:-no summary}")
  for runner in '^e2e: ' '^native e2e: ' '^web e2e: ' '^packaging: [0-9]'; do
    line=$(tr -d '\r' <"build/$preset/Testing/Temporary/LastTest.log" 2>/dev/null | grep -E "$runner" | tail -1)
    [ -z "$line" ] || summary+=("  $line")
  done
  [ "$rc" -eq 0 ] || failed+=("$preset: tests")
}

# The Windows build: its suite on Wine, then the program on Wine under Xvfb, while the native
# build compiles.
run_workflow_tests_behind windows
# The native build: its suite, the soak test, the program in its SDL window under Xvfb, while
# the sanitizer build compiles and tests.
run_workflow_tests_behind linux
run_workflow linux-asan
finish_background
# Every fuzz target for a few seconds from its seeds and regression cases (about a minute of
# processor time in all); tools/fuzz.sh runs them for longer.
run_workflow fuzz
# The page in a headless browser, compared with the native program built above.
if [ -f platform/win32/backend/web/CMakeLists.txt ]; then
  run_workflow web
else
  summary+=("web: skipped, there is no browser backend")
fi

echo "== packages: the ZIP, the installer on Wine and the Debian package"
pkg_log=build/packaging.log
run_logged "$pkg_log" ctest --preset packaging
rc=$?
line=$(tr -d '\r' <build/linux/Testing/Temporary/LastTest.log 2>/dev/null | grep -E '^packaging: [0-9]' | tail -1)
summary+=("${line:-packaging: $(grep -E 'tests passed|No tests were found' "$pkg_log" | tail -1)}")
[ "$rc" -eq 0 ] || failed+=("packaging")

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
