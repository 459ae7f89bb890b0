#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it: under Wine on
# Linux (in the current X display, or in a private one when there is none).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${FENDRILUX_BUILD_DIR:-$root/build}

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build/x86_64" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" >/dev/null
cmake --build "$build/x86_64" --target Fendrilux

exe="$build/x86_64/Fendrilux.exe"
if [[ -n ${DISPLAY:-} ]]; then
  export WINEPREFIX=${WINEPREFIX:-$build/wine-run/prefix} WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  exec wine "$exe"
fi
echo "No X display: starting the program in a private one (Xvfb); stop it with Ctrl+C."
source "$root/scripts/wine-env.sh"
trap wine_env_stop EXIT
wine_env_start "$build/wine-run"
wine "$exe"
