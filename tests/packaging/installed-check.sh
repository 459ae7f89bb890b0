#!/usr/bin/env bash
# The library as a program that uses it has it, installed: the examples
# built with pkg-config and with find_package(Fendrilux), warning-free, and
# run; the Python module's tests run on the installed module.
#
#   installed-check.sh prefix BUILD_DIR WORK_DIR   cmake --install BUILD_DIR --prefix WORK_DIR/prefix, checked there
#   installed-check.sh system WORK_DIR             what the Debian packages installed in /usr
#
# The C example, built three ways (pkg-config; CMake with the shared
# library; CMake with the static one), and the Python example must print
# the installed fendrilux-cli's check lines for the same values and write
# the files its barcode command writes; the C++ example prints what the
# text below says and writes the command's PNGs of 300 dpi. Each program
# must load the installed library, never the build tree's. Python is
# Debian's, for which the module is packaged.
set -uo pipefail

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
multiarch=$(gcc -print-multiarch)
case ${1-} in
  prefix)
    build=$2 work=$3 prefix=$3/prefix
    rm -rf "$work"
    cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install failed"
    libdir=$prefix/lib/$multiarch
    # Where a prefix of one's own is found: by its loader path, pkg-config's
    # and Python's paths and CMake's prefix.
    export LD_LIBRARY_PATH=$libdir PKG_CONFIG_PATH=$libdir/pkgconfig PYTHONPATH=$prefix/lib/python3/dist-packages
    cmake_prefix=(-DCMAKE_PREFIX_PATH="$prefix")
    ;;
  system)
    work=$2 prefix=/usr libdir=/usr/lib/$multiarch cmake_prefix=()
    rm -rf "$work"
    ;;
  *)
    echo "usage: installed-check.sh prefix BUILD_DIR WORK_DIR | system WORK_DIR" >&2
    exit 2
    ;;
esac
mkdir -p "$work"
cli=$prefix/bin/fendrilux-cli
[[ -x $cli ]] || fail "no fendrilux-cli in $prefix/bin"

warnings=(-Wall -Wextra -Wpedantic -Werror)
mkdir -p "$work/pkg-config"
# shellcheck disable=SC2046 # pkg-config's words are meant to be split
cc -std=c99 "${warnings[@]}" "$source_dir/examples/c/fendrilux_example.c" $(pkg-config --cflags --libs fendrilux) \
  -o "$work/pkg-config/fendrilux_example" || fail "the C example does not build with pkg-config"
cmake -S "$source_dir/examples" -B "$work/cmake" "${cmake_prefix[@]}" -DCMAKE_C_FLAGS="${warnings[*]}" \
  -DCMAKE_CXX_FLAGS="${warnings[*]}" >"$work/cmake.log" 2>&1 || fail "find_package(Fendrilux): $(<"$work/cmake.log")"
cmake --build "$work/cmake" >>"$work/cmake.log" 2>&1 || fail "the examples do not build: $(<"$work/cmake.log")"

# The library each program loads, as a file (/lib is /usr/lib on Debian):
# the installed one, or none for those linked statically.
loaded() {
  ldd "$1" | awk '$1 == "libfendrilux.so.1" {print $3}' | xargs -r realpath
}
for program in "$work/pkg-config/fendrilux_example" "$work/cmake/fendrilux_example"; do
  [[ $(loaded "$program") == "$(realpath "$libdir/libfendrilux.so.1")" ]] ||
    fail "$program loads \"$(loaded "$program")\", not $libdir/libfendrilux.so.1"
done
for program in "$work/cmake/fendrilux_example_static" "$work/cmake/fendrilux_example_cpp"; do
  [[ -z $(loaded "$program") ]] || fail "$program, linked statically, loads the shared library"
done

values=(4006381333931 978-0-306-40615-7 4006381333932 '(01)09506000134352(10)ABC123'
        https://id.gs1.org/01/09506000134352/21/X1)
mkdir -p "$work/command"
"$cli" check "${values[@]}" >"$work/command/lines"
"$cli" barcode -d "$work/command" "${values[@]}" >/dev/null
mkdir -p "$work/command-png"
"$cli" barcode -d "$work/command-png" -f png --dpi 300 "${values[@]}" >/dev/null

# Runs an example in a folder of its own: its lines and files.
run_example() {
  local name=$1
  shift
  mkdir -p "$work/run/$name"
  (cd "$work/run/$name" && "$@" "${values[@]}" >../"$name".lines 2>../"$name".errors)
  echo $? >"$work/run/$name.status"
}
for example in pkg-config/fendrilux_example cmake/fendrilux_example cmake/fendrilux_example_static; do
  run_example "${example//\//-}" "$work/$example"
done
run_example python /usr/bin/python3 -B "$source_dir/examples/python/fendrilux_example.py"
for name in pkg-config-fendrilux_example cmake-fendrilux_example cmake-fendrilux_example_static python; do
  [[ $(<"$work/run/$name.status") == 1 ]] || fail "$name: exit status $(<"$work/run/$name.status"), not 1"
  diff -u "$work/command/lines" "$work/run/$name.lines" ||
    fail "$name: its lines differ from fendrilux-cli check's (- the command, + the example)"
  diff -r -x lines "$work/command" "$work/run/$name" || fail "$name: its files differ from fendrilux-cli barcode's"
done

run_example cpp "$work/cmake/fendrilux_example_cpp"
diff -u - "$work/run/cpp.lines" <<'EOF' || fail "the C++ example's output differs (- expected, + found)"
4006381333931	4006381333931	valid EAN-13
  picture: 4006381333931.png, EAN-13
978-0-306-40615-7	9780306406157	valid EAN-13
  hyphens: 978-0-306-40615-7 (English language)
  picture: 9780306406157.png, EAN-13
4006381333932	invalid	wrong check digit: 2, expected 1 (EAN-13)
(01)09506000134352(10)ABC123	(01)09506000134352(10)ABC123	valid GTIN, BATCH/LOT
  (01) GTIN: 09506000134352
  (10) BATCH/LOT: ABC123
  Digital Link URI: https://id.gs1.org/01/09506000134352/10/ABC123
  picture: 01_09506000134352_10_ABC123.png, GS1-128 (01)09506000134352(10)ABC123
https://id.gs1.org/01/09506000134352/21/X1	(01)09506000134352(21)X1	valid GTIN, SERIAL
  (01) GTIN: 09506000134352
  (21) SERIAL: X1
  Digital Link URI: https://id.gs1.org/01/09506000134352/21/X1
  picture: 01_09506000134352_21_X1.png, QR Code 3-M https://id.gs1.org/01/09506000134352/21/X1
EOF
for picture in "$work/run/cpp"/*.png; do
  cmp "$picture" "$work/command-png/$(basename "$picture")" || fail "the C++ example's $(basename "$picture")"
done

FENDRILUX_CLI=$cli FENDRILUX_HEADER=$prefix/include/fendrilux.h FENDRILUX_LIBRARY=$libdir/libfendrilux.so.1 \
  /usr/bin/python3 -B -m pytest -p no:cacheprovider -q "$source_dir/tests/python" || fail "the Python module's tests"
echo "the installed library in $prefix: examples built and run, the Python module tested"
