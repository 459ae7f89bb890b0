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
source "$root/scripts/wine-env.sh"
if [[ -n ${DISPLAY:-} ]]; then
  wine_prefix_prepare "$build/wine-run"
  exec wine "$exe"
fi
echo "No X display: starting the program in a private one (Xvfb, display number below); stop it with Ctrl+C."
trap wine_env_stop EXIT
wine_env_start "$build/wine-run"
echo "DISPLAY=$DISPLAY"
wine "$exe"
