#!/usr/bin/env bash
# Installs what building, running and testing Varnel needs on Debian 12, and nothing that is
# already there. Safe to run any number of times; it returns at once when all is present.
#   bash tools/setup.sh        (as root, or as a user who may use sudo)
set -euo pipefail

packages=(
  cmake ninja-build g++ python3
  g++-mingw-w64-i686-posix binutils-mingw-w64-i686 mingw-w64-tools  # the 32-bit Windows build
  wine wine32:i386                                                  # runs it
  xvfb xdotool x11-utils imagemagick                                # screen, input, screenshots
  googletest libgtest-dev libbenchmark-dev                          # tests and benchmarks
  libsdl2-dev libfreetype-dev libfontconfig-dev libpng-dev fonts-dejavu-core  # the native build
  libxtst-dev                                                       # bench: pointer moves of compare.sh
  fonts-liberation                                                  # the dialog font, on Wine and natively
)

# One dpkg-query for all: it names each installed package as we spell it above.
present=" $( (dpkg-query -W -f='${db:Status-Status}:${Package}:${Architecture}\n' "${packages[@]}" 2>/dev/null || true) |
  sed -n 's/^installed:\(.*\):\(.*\)$/\1 \1:\2/p' | tr '\n' ' ') "
missing=()
for p in "${packages[@]}"; do
  [[ "$present" == *" $p "* ]] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  exec sudo -- bash "$0" "$@"
fi

echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# wine32 is an i386 package: that architecture must be known before the package lists are read.
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  dpkg --add-architecture i386
fi
apt-get update -q
apt-get install -y -q "${missing[@]}"
