#!/usr/bin/env bash
# Builds the whole tree, tests included, in every build type of the three
# toolchains (native, mingw i686, mingw x86_64: Debug, Release,
# RelWithDebInfo and MinSizeRel) and the native Debug build with the
# sanitizers, each with warnings as errors, in build/types/NAME. Each build
# type optimises differently, and GCC warns of what it finds while it
# optimises, so a build type can fail where the others pass. Run it before
# a change that the test command's four builds might not show.
#
#   scripts/build-types.sh [-j N] [PATTERN...]
#
# PATTERN is a shell pattern of the names to build (native-Release,
# 'mingw-*-MinSizeRel'); all 13 when none is given. -j N is the parallel
# jobs of each build (Ninja's default when not given). It says how each
# build went and ends non-zero if any failed; the log of each is in
# build/types/NAME.log.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
types=${FENDRILUX_BUILD_DIR:-$root/build}/types

jobs=()
if [[ ${1:-} == -j ]]; then
  jobs=(-j "$2")
  shift 2
fi
patterns=("$@")
((${#patterns[@]})) || patterns=('*')

"$root/scripts/install-deps.sh"
mkdir -p "$types"

failed=0
build() {
  local name=$1 pattern
  shift
  for pattern in "${patterns[@]}"; do
    # shellcheck disable=SC2053 # the pattern is matched as a pattern
    if [[ $name == $pattern ]]; then
      local log=$types/$name.log start=$SECONDS
      if cmake -S "$root" -B "$types/$name" -G Ninja -DFENDRILUX_TESTS=ON "$@" >"$log" 2>&1 &&
        cmake --build "$types/$name" "${jobs[@]}" -- -k 0 >>"$log" 2>&1; then
        echo "$name: built in $((SECONDS - start)) s"
      else
        echo "$name: FAILED, see $log"
        failed=1
      fi
      return
    fi
  done
}

for type in Debug Release RelWithDebInfo MinSizeRel; do
  build "native-$type" -DCMAKE_BUILD_TYPE=$type
  for toolchain in mingw-i686 mingw-x86_64; do
    build "$toolchain-$type" -DCMAKE_BUILD_TYPE=$type -DCMAKE_TOOLCHAIN_FILE="$root/cmake/$toolchain.cmake"
  done
done
build native-Debug-sanitize -DCMAKE_BUILD_TYPE=Debug -DFENDRILUX_SANITIZE=ON

exit $failed
