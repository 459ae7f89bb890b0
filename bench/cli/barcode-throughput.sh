#!/usr/bin/env bash
# Times `fendrilux-cli barcode` writing the same 10,000 EAN-13 numbers as
# SVG files and as PNG files into one folder, next to `cp` of 10,000 files of
# the same sizes (the file system's floor), and reports the largest resident
# memory for 10,000 and for 100,000 input lines. Uses an optimised build
# without sanitizers (FENDRILUX_BENCH_BUILD_DIR, by default
# build/bench-release); the files live in a temporary directory that is
# removed afterwards (FENDRILUX_BENCH_TMP chooses where).
# Not a test: nothing fails when the figures are low.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/bench/cli/files-bench.sh"
build_cli

make_work_folder barcode-bench
numbers=$work/ean13.txt
seq 400000000000 7 $((400000000000 + 7 * (count - 1))) | "$cli" complete ean13 | cut -f 2 >"$numbers"

write_barcodes() { "$cli" barcode -d "$1" -f "$2" <"$numbers" >/dev/null; }

svg_ns=$(best_time "$work/svg" write_barcodes "$work/svg" svg)
png_ns=$(best_time "$work/png" write_barcodes "$work/png" png)
svg_cp_ns=$(best_time "$work/svg-copy" copy_files "$work/svg" "$work/svg-copy")
png_cp_ns=$(best_time "$work/png-copy" copy_files "$work/png" "$work/png-copy")

# Memory: the same numbers ten times over are ten times the input and the
# same files, so only the length of the input changes.
peak_kb() { /usr/bin/time -f %M "$cli" barcode -d "$work/png" -f png <"$1" 2>&1 >/dev/null | tail -1; }
for _ in 1 2 3 4 5 6 7 8 9 10; do cat "$numbers"; done >"$work/ten-times.txt"
small_kb=$(peak_kb "$numbers")
large_kb=$(peak_kb "$work/ten-times.txt")

awk -v n="$count" -v svg="$svg_ns" -v png="$png_ns" -v svgcp="$svg_cp_ns" -v pngcp="$png_cp_ns" \
    -v svgsize="$(du -sb "$work/svg" | cut -f 1)" -v pngsize="$(du -sb "$work/png" | cut -f 1)" \
    -v small="$small_kb" -v large="$large_kb" 'BEGIN {
  printf "%d EAN-13 numbers, best of '"$rounds"' rounds, into one folder\n", n
  printf "barcode -f svg  %7.3f s  %7.0f files/s  (%.1f MB)\n", svg / 1e9, n / (svg / 1e9), svgsize / 1e6
  printf "cp of the SVGs  %7.3f s  %7.0f files/s\n", svgcp / 1e9, n / (svgcp / 1e9)
  printf "barcode -f png  %7.3f s  %7.0f files/s  (%.1f MB)\n", png / 1e9, n / (png / 1e9), pngsize / 1e6
  printf "cp of the PNGs  %7.3f s  %7.0f files/s\n", pngcp / 1e9, n / (pngcp / 1e9)
  printf "SVG takes %.2f times as long as cp, PNG %.2f times\n", svg / svgcp, png / pngcp
  printf "largest resident memory (PNG): %d kB for %d lines, %d kB for %d lines\n", small, n, large, 10 * n
}'
