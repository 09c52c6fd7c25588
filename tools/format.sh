#!/usr/bin/env bash
# Formats the C++ sources of platform/ and tests/ with their .clang-format (control/ and app/,
# and the tests written in their style, keep theirs). Installs clang-format when it is missing.
#   bash tools/format.sh            rewrite the files
#   bash tools/format.sh --check    list the files that would change; non-zero when any would
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

command -v clang-format >/dev/null || bash tools/setup.sh
mapfile -t files < <(git ls-files platform tests | grep -E '\.(cpp|h)$')

if [ "${1:-}" = --check ]; then
  changed=0
  for f in "${files[@]}"; do
    if ! clang-format --style=file "$f" | cmp -s - "$f"; then
      echo "$f"
      changed=1
    fi
  done
  exit "$changed"
fi
clang-format --style=file -i "${files[@]}"
