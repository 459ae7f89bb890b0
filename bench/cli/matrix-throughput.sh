#!/usr/bin/env bash
# Times `fendrilux-cli barcode --symbol datamatrix` and `--symbol qr` writing
# SVG files of 10,000 element strings each into one folder, next to `cp` of
# the same number of files of the same sizes (the file system's floor), and
# gives the ratios. The element strings are made up but valid and varied,
# as on real labels: GTINs with batch, expiry, serial or weight, SSCCs with
# content and count, GLNs with extension, GIAIs. Uses an optimised build
# without sanitizers (FENDRILUX_BENCH_BUILD_DIR, by default
# build/bench-release); the files live in a temporary directory that is
# removed afterwards (FENDRILUX_BENCH_TMP chooses where).
# Not a test: nothing fails when the figures are low.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${FENDRILUX_BENCH_BUILD_DIR:-$root/build/bench-release}
count=${FENDRILUX_BENCH_NUMBERS:-10000}
rounds=3

source "$root/bench/cli/files-bench.sh"
build_cli

if ! "$cli" barcode --help | grep -q -- '--symbol'; then
  echo "matrix-throughput: fendrilux-cli barcode takes no --symbol yet; this benchmark needs" \
    "GS1 DataMatrix and QR in the barcode command" >&2
  exit 1
fi

make_work_folder matrix-bench

# Keys with their check digits, by the program itself: GTIN-14s, SSCCs and
# GLNs from runs of company numbers.
seq 950600001000 37 $((950600001000 + 37 * (count - 1))) | sed 's/^/0/' | "$cli" complete ean14 | cut -f 2 \
  >"$work/gtins.txt"
seq 3950600000000000 53 $((3950600000000000 + 53 * (count / 5))) | sed 's/^/1/' | "$cli" complete sscc |
  cut -f 2 >"$work/ssccs.txt"
seq 950600010000 11 $((950600010000 + 11 * (count / 5))) | "$cli" complete gln | cut -f 2 >"$work/glns.txt"

# One element string a line, each of a kind in turn; a serial or an
# extension from the line's number keeps every file name apart.
elements=$work/elements.txt
awk -v n="$count" -v gtins="$work/gtins.txt" -v ssccs="$work/ssccs.txt" -v glns="$work/glns.txt" '
  function date(i) { return sprintf("%02d%02d%02d", 25 + i % 6, 1 + i % 12, 1 + i % 28) }
  function batch(i) { return sprintf("%s%d", substr("ABCDEFGHJKLMNPQRSTUVWXYZ", 1 + i % 24, 1 + i % 4), 100 + i % 9000) }
  BEGIN {
    for (i = 0; i < n; i++) {
      getline gtin <gtins
      kind = i % 7
      if (kind == 0) printf "(01)%s(17)%s(10)%s(21)%d\n", gtin, date(i), batch(i), 100000 + i
      else if (kind == 1) printf "(01)%s(10)%s(17)%s\n", gtin, batch(i), date(i)
      else if (kind == 2) { getline sscc <ssccs; printf "(00)%s(02)%s(37)%d\n", sscc, gtin, 1 + i % 480 }
      else if (kind == 3) { getline gln <glns; printf "(414)%s(254)DOCK-%d\n", gln, i }
      else if (kind == 4) printf "(01)%s(3103)%06d(15)%s(10)%s\n", gtin, 250 + i % 90000, date(i), batch(i)
      else if (kind == 5) printf "(8004)0950600013435%d\n", 100000 + i
      else printf "(01)%s(21)SN-%d/lot%s\n", gtin, i, batch(i)
    }
  }' >"$elements"
if ! "$cli" check <"$elements" >/dev/null; then
  echo "matrix-throughput: some made-up element strings are invalid:" >&2
  "$cli" check <"$elements" | grep -P '\tinvalid\t' | head -5 >&2
  exit 1
fi

write_barcodes() { "$cli" barcode -d "$1" --symbol "$2" <"$elements" >/dev/null; }

dm_ns=$(best_time "$work/datamatrix" write_barcodes "$work/datamatrix" datamatrix)
qr_ns=$(best_time "$work/qr" write_barcodes "$work/qr" qr)
for symbol in datamatrix qr; do
  files=$(find "$work/$symbol" -type f | wc -l)
  if ((files != count)); then
    echo "matrix-throughput: --symbol $symbol wrote $files files for $count element strings" >&2
    exit 1
  fi
done
dm_cp_ns=$(best_time "$work/datamatrix-copy" copy_files "$work/datamatrix" "$work/datamatrix-copy")
qr_cp_ns=$(best_time "$work/qr-copy" copy_files "$work/qr" "$work/qr-copy")

awk -v n="$count" -v dm="$dm_ns" -v qr="$qr_ns" -v dmcp="$dm_cp_ns" -v qrcp="$qr_cp_ns" \
    -v dmsize="$(du -sb "$work/datamatrix" | cut -f 1)" -v qrsize="$(du -sb "$work/qr" | cut -f 1)" 'BEGIN {
  printf "%d element strings, SVG, best of '"$rounds"' rounds, into one folder\n", n
  printf "barcode --symbol datamatrix  %7.3f s  %7.0f files/s  (%.1f MB)\n", dm / 1e9, n / (dm / 1e9), dmsize / 1e6
  printf "cp of the Data Matrix SVGs   %7.3f s  %7.0f files/s\n", dmcp / 1e9, n / (dmcp / 1e9)
  printf "barcode --symbol qr          %7.3f s  %7.0f files/s  (%.1f MB)\n", qr / 1e9, n / (qr / 1e9), qrsize / 1e6
  printf "cp of the QR SVGs            %7.3f s  %7.0f files/s\n", qrcp / 1e9, n / (qrcp / 1e9)
  printf "Data Matrix takes %.2f times as long as cp, QR %.2f times\n", dm / dmcp, qr / qrcp
}'
