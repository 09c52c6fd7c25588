#!/usr/bin/env bash
# Builds every package of Varnel into build/packages/:
#   Varnel-<version>-win32.zip     Varnel.exe (stripped), README and copyright note
#   Varnel-<version>-setup.exe     the Windows installer (per user or per machine)
#   varnel_<version>_amd64.deb     the native program with its desktop entry and icons
#   Varnel-<version>-sdk-win32.zip, Varnel-<version>-sdk-linux-x86_64.tar.gz
#                                  CVarnelCtrl with our MFC and Win32 layers: headers, static
#                                  libraries and a CMake package, to build programs against
# Installs what the machine lacks first; builds only what the packages hold, so a fresh
# clone gets them without building the test suites.
#   bash tools/package.sh
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

bash tools/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)
mkdir -p build

# preset, then the targets the preset's packages install
package() {
  local preset=$1 log=build/$1-package.log
  shift
  echo "package: $preset"
  if ! { cmake --preset "$preset" && cmake --build --preset "$preset" -j "$jobs" --target "$@" &&
         cpack --config "build/$preset/CPackConfig.cmake" &&
         cpack --config "build/$preset/CPackSdkConfig.cmake"; } >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "package: $preset failed (the whole log is $log)" >&2
    exit 1
  fi
  sed -n 's/^CPack: - package: \(.*\) generated\.$/  \1/p' "$log"
}

package windows Varnel
package linux Varnel varnel_icons varnel_docs
