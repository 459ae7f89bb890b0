#!/usr/bin/env bash
# Tests the 32-bit release build, build/i686, as the x86_64 one is tested:
# builds it, then runs its ctest (the checks of the files, the layer tests,
# the CLI under Wine and the drivers that use Fendrilux.exe from outside)
# under 32-bit Wine, in a namespace where qemu-i386 runs the 32-bit Linux
# code (scripts/wine32-namespace.sh), with a private X display and prefix.
# The 32-bit Wine and qemu are downloaded under build/ the first time.
#
#   test-i686.sh [CTEST-ARGUMENT...]    e.g. test-i686.sh -R gui_
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${FENDRILUX_BUILD_DIR:-$root/build}
tree=$build/wine32-tree

if [[ ${1-} == --in-namespace ]]; then
  shift
  source "$root/scripts/wine-env.sh"
  trap wine_env_stop EXIT
  wine_env_start "$build/wine32"
  wine_ctest "$build/i686" "$build/wine32" "$@"
  exit
fi

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build/i686" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" >/dev/null
cmake --build "$build/i686"
"$root/scripts/wine32-setup.sh" "$tree"
exec "$root/scripts/wine32-namespace.sh" "$tree" bash "${BASH_SOURCE[0]}" --in-namespace "$@"
