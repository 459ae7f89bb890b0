#!/usr/bin/env bash
# The one test command: installs what is missing, builds the native, i686 and
# x86_64 builds and runs every test: the native unit tests under
# AddressSanitizer and UBSan, the Debian packages of a native Release build
# (installed, used by the examples and the Python tests, and removed again),
# that build's library installed into a folder and used from there, the
# checks on the built files, and the tests that drive the Windows programs
# and the DLL under Wine in a private X display, for the x86_64 build and,
# under 32-bit Wine (scripts/test-i686.sh), the i686 release build.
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
# The Debian package, made by the README's two commands: the package target
# builds the whole Release tree first, tests included, so that an optimised
# build's warnings stop the run as the Debug build's do. Only the package's
# tests run there.
cmake -S "$root" -B "$build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build/release" --target package
# The Windows builds' barcode pictures must match the native program's.
native_cli=-DFENDRILUX_NATIVE_CLI="$build/native/cli/fendrilux-cli"
configure_and_build i686 -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" "$native_cli"
configure_and_build x86_64 -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" "$native_cli"

status=0
ctest --test-dir "$build/native" --output-on-failure || status=1
# The Release build's own tests: its packages, and the library they ship,
# installed and used as a program uses it (with the Python module's tests).
ctest --test-dir "$build/release" --output-on-failure -L 'package|release' --no-tests=error || status=1

source "$root/scripts/wine-env.sh"
trap wine_env_stop EXIT
wine_env_start "$build/wine"
wine_ctest "$build/x86_64" "$build/wine" --no-tests=ignore || status=1
wine_env_stop

"$root/scripts/test-i686.sh" --no-tests=ignore || status=1

# The screenshots the GUI tests leave, as PNGs beside them.
for picture in "$build"/{i686,x86_64}/artefacts/*.bmp; do
  [[ -e $picture ]] && convert "$picture" "${picture%.bmp}.png"
done

exit $status
