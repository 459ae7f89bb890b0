#!/usr/bin/env bash
# The one test command: installs what is missing, builds the native, i686 and
# x86_64 builds and runs every test: the native unit tests under
# AddressSanitizer and UBSan, the checks on the built files, and the tests
# that drive the Windows programs under Wine in a private X display.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${FENDRILUX_BUILD_DIR:-$root/build}

"$root/scripts/install-deps.sh"

configure_and_build() {
  local name=$1
  shift
  cmake -S "$root" -B "$build/$name" -G Ninja "$@" >/dev/null
  cmake --build "$build/$name"
}
configure_and_build native -DCMAKE_BUILD_TYPE=Debug -DFENDRILUX_SANITIZE=ON
configure_and_build i686 -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake"
configure_and_build x86_64 -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" \
  -DFENDRILUX_NATIVE_CLI="$build/native/cli/fendrilux-cli"

status=0
ctest --test-dir "$build/native" --output-on-failure || status=1
ctest --test-dir "$build/i686" --output-on-failure --no-tests=ignore || status=1

source "$root/scripts/wine-env.sh"
trap wine_env_stop EXIT
wine_env_start "$build/wine"
ctest --test-dir "$build/x86_64" --output-on-failure --no-tests=ignore -LE wine_dpi || status=1
# The tests at other screen resolutions, each in its own prefix and display.
for dpi in 120 144 192; do
  wine_dpi_run "$build/wine" "$dpi" \
    ctest --test-dir "$build/x86_64" --output-on-failure --no-tests=ignore -L "wine_dpi_$dpi" || status=1
done

# The screenshot the GUI test leaves, as a PNG beside it.
for picture in "$build"/x86_64/artefacts/*.bmp; do
  [[ -e $picture ]] && convert "$picture" "${picture%.bmp}.png"
done

exit $status
