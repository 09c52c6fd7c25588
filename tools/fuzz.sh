#!/usr/bin/env bash
# Runs every fuzz target (fuzz/, the fuzz preset: clang, libFuzzer, ASan+UBSan) for the given
# number of seconds, all at once, each from its seeds and regression cases in
# tests/fixtures/fuzz/<target> plus a corpus of its own that stays in build/fuzz/long-corpus
# between runs. Prints executions, coverage and crashes per target; exits non-zero on a crash.
# A crash leaves its input in build/fuzz/long-artifacts/<target>/: fix the fault, then add the
# input to tests/fixtures/fuzz/<target>/regressions.
#   bash tools/fuzz.sh [seconds]      (600 by default)
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
seconds=${1:-600}
bash tools/setup.sh || exit 1
cmake --preset fuzz >/dev/null && cmake --build --preset fuzz >/dev/null || { echo "fuzz: build failed" >&2; exit 1; }
# The targets are those fuzz/CMakeLists.txt defines, as CTest lists them.
mapfile -t targets < <(ctest --test-dir build/fuzz -N -L fuzz | sed -n 's/^ *Test *#[0-9]*: fuzz_//p')
[ ${#targets[@]} -gt 0 ] || { echo "fuzz: the build defines no fuzz targets" >&2; exit 1; }
out=build/fuzz/long
mkdir -p "$out"
for t in "${targets[@]}"; do
  rm -rf build/fuzz/long-artifacts/$t
  mkdir -p build/fuzz/long-corpus/$t build/fuzz/long-artifacts/$t
  WIN32RT_BACKEND=headless ASAN_OPTIONS=detect_leaks=0 \
    build/fuzz/fuzz/fuzz_$t -max_total_time="$seconds" -timeout=25 -detect_leaks=0 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix=build/fuzz/long-artifacts/$t/ build/fuzz/long-corpus/$t \
      $(ls -d tests/fixtures/fuzz/$t/seeds tests/fixtures/fuzz/$t/regressions 2>/dev/null) >"$out/$t.log" 2>&1 &
done
wait
status=0
printf '%-16s %12s %8s %9s %8s %6s\n' target executions coverage features crashes slow
for t in "${targets[@]}"; do
  log=$out/$t.log
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  cov=$(grep -oE 'cov: [0-9]+' "$log" | tail -1 | grep -oE '[0-9]+')
  ft=$(grep -oE 'ft: [0-9]+' "$log" | tail -1 | grep -oE '[0-9]+')
  # Crashes, leaks, hangs and memory blow-ups; slow-unit files are inputs over ten seconds.
  crashes=$(find build/fuzz/long-artifacts/$t -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
  slow=$(find build/fuzz/long-artifacts/$t -type f -name 'slow-unit-*' | wc -l)
  printf '%-16s %12s %8s %9s %8s %6s\n' "$t" "${execs:-?}" "${cov:-?}" "${ft:-?}" "$crashes" "$slow"
  if [ "$crashes" -ne 0 ] || grep -qE '^==[0-9]+==ERROR|runtime error' "$log"; then
    status=1
    echo "  $t: see $log"
  fi
done
exit $status
