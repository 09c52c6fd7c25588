#!/bin/sh
# Runs one fuzz target for a bounded time from its seeds and regression cases (read, never
# written) with an empty scratch corpus, so that each run costs the same. A folder of inputs that
# is not there (a target with no regression case yet) is left out.
#   run_fuzzer.sh FUZZER SECONDS CORPUS ARTIFACTS INPUT-FOLDER...
fuzzer=$1 seconds=$2 corpus=$3 artifacts=$4
shift 4
rm -rf "$corpus" && mkdir -p "$corpus" "$artifacts" || exit 1
for folder; do
  shift
  if [ -d "$folder" ]; then set -- "$@" "$folder"; fi
done
exec "$fuzzer" -max_total_time="$seconds" -timeout=10 -detect_leaks=0 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" "$@"
