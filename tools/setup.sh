#!/usr/bin/env bash
# Installs what building, running and testing Varnel needs on Debian 12, and nothing that is
# already there. Safe to run any number of times; it returns at once when all is present.
#   bash tools/setup.sh        (as root, or as a user who may use sudo)
# With a purpose, only what that needs (tools/run.sh asks so):
#   bash tools/setup.sh run-native | run-wine | run-web
set -euo pipefail
purpose=${1:-all}

packages=(
  cmake ninja-build g++ python3
  g++-mingw-w64-i686-posix binutils-mingw-w64-i686 mingw-w64-tools  # the 32-bit Windows build
  wine wine32:i386                                                  # runs it
  xvfb xdotool x11-utils imagemagick                                # screen, input, screenshots
  xclip xsel openbox x11-xserver-utils                              # another program's clipboard, a window manager, xrdb
  googletest libgtest-dev libbenchmark-dev                          # tests and benchmarks
  libsdl2-dev libfreetype-dev libfontconfig-dev libpng-dev fonts-dejavu-core  # the native build
  libxtst-dev                                                       # bench: pointer moves of compare.sh
  libxcb-shm0-dev                                                   # the native window presented from shared memory
  fonts-liberation                                                  # the dialog font, on Wine and natively
  clang-format                                                      # tools/format.sh
  nsis dpkg-dev file                                                # the installer, the Debian package
  lintian desktop-file-utils appstream                              # and their checks
  emscripten dpkg-dev                                               # the WebAssembly build (FreeType from its source package)
  python3-fonttools                                                 # the web build: the fonts cut to the program's code page
  python3-brotli                                                    # and its files' brotli copies
  chromium chromium-driver python3-selenium                         # runs and drives the page in the browser tests
  clang-14 libclang-rt-14-dev                                       # the fuzz targets (libFuzzer, sanitizers)
  libatk1.0-dev libatk-bridge2.0-dev                                # the native build on the accessibility bus
  at-spi2-core dbus-daemon dbus-bin python3-pyatspi                 # its e2e test: the bus, the registry, a client
)

# Building and running the program alone: the native build (its resources are compiled with
# windres, its configure step also sets up the test suite's GoogleTest), the Windows build on
# Wine, or the page.
run_native=(cmake ninja-build g++ python3 binutils-mingw-w64-i686 googletest libgtest-dev
            libsdl2-dev libfreetype-dev libfontconfig-dev libpng-dev fonts-liberation x11-utils
            libxcb-shm0-dev)
case $purpose in
  all) ;;
  run-native) packages=("${run_native[@]}") ;;
  run-wine) packages=("${run_native[@]}" g++-mingw-w64-i686-posix mingw-w64-tools wine wine32:i386
                      xvfb xdotool imagemagick) ;;
  run-web) packages=("${run_native[@]}" emscripten dpkg-dev python3-fonttools python3-brotli) ;;
  *) echo "usage: bash tools/setup.sh [run-native|run-wine|run-web]" >&2; exit 2 ;;
esac

# The WebAssembly build takes FreeType from Debian's source package (apt-get source): the
# archive's deb-src lines, beside the deb lines this machine already has.
deb_src=/etc/apt/sources.list.d/varnel-deb-src.sources
need_sources=
if [ "$purpose" = all ] || [ "$purpose" = run-web ]; then
  if ! grep -rqs '^Types:.*deb-src\|^deb-src ' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    need_sources=1
  fi
fi

# The web build minifies the page's JavaScript with terser, this version from the npm registry,
# installed into /opt/varnel-node (where the build looks); npm comes with Node.js or on its own.
terser_version=5.51.2
need_terser=
if [ "$purpose" = all ] || [ "$purpose" = run-web ]; then
  if [ "$(/opt/varnel-node/node_modules/.bin/terser --version 2>/dev/null)" != "terser $terser_version" ]; then
    need_terser=1
    command -v npm >/dev/null || packages+=(npm)
  fi
fi

# One dpkg-query for all: it names each installed package as we spell it above.
present=" $( (dpkg-query -W -f='${db:Status-Status}:${Package}:${Architecture}\n' "${packages[@]}" 2>/dev/null || true) |
  sed -n 's/^installed:\(.*\):\(.*\)$/\1 \1:\2/p' | tr '\n' ' ') "
missing=()
for p in "${packages[@]}"; do
  [[ "$present" == *" $p "* ]] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && [ -z "$need_sources" ] && [ -z "$need_terser" ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  exec sudo -- bash "$0" "$@"
fi

export DEBIAN_FRONTEND=noninteractive
if [ -n "$need_sources" ]; then
  echo "setup: adding Debian's source package lists ($deb_src)"
  cat >"$deb_src" <<'EOF_SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF_SOURCES
  apt-get update -q
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing, for ${purpose/all/building, running and testing everything}: ${missing[*]}"
  # wine32 is an i386 package: that architecture must be known before the package lists are read.
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
  fi
  apt-get update -q
  apt-get -o DPkg::Lock::Timeout=600 install -y -q "${missing[@]}"
fi
if [ -n "$need_terser" ]; then
  echo "setup: installing terser $terser_version into /opt/varnel-node"
  npm install --prefix /opt/varnel-node --no-audit --no-fund --no-save "terser@$terser_version"
fi
