#!/usr/bin/env bash
# Times `fendrilux-cli barcode --symbol datamatrix` and `--symbol qr` writing
# SVG files of 10,000 element strings each into one folder, next to `cp` of
# the same number of files of the same sizes (the file system's floor), and
# gives the ratios of the elapsed and of the processor times. The element
# strings are made up but valid and varied, as on real labels: GTINs with
# batch, expiry, serial or weight, SSCCs with content and count, GLNs with
# extension, GIAIs. Uses an optimised build
# without sanitizers (FENDRILUX_BENCH_BUILD_DIR, by default
# build/bench-release); the files live in a temporary directory that is
# removed afterwards (FENDRILUX_BENCH_TMP chooses where).
# Not a test: nothing fails when the figures are low.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
source "$root/bench/cli/files-bench.sh"
build_cli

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

read -r dm_ns dm_cpu < <(best_times "$work/datamatrix" write_barcodes "$work/datamatrix" datamatrix)
read -r qr_ns qr_cpu < <(best_times "$work/qr" write_barcodes "$work/qr" qr)
for symbol in datamatrix qr; do
  files=$(find "$work/$symbol" -type f | wc -l)
  if ((files != count)); then
    echo "matrix-throughput: --symbol $symbol wrote $files files for $count element strings" >&2
    exit 1
  fi
done
read -r dm_cp_ns dm_cp_cpu < <(best_times "$work/datamatrix-copy" copy_files "$work/datamatrix" "$work/datamatrix-copy")
read -r qr_cp_ns qr_cp_cpu < <(best_times "$work/qr-copy" copy_files "$work/qr" "$work/qr-copy")

awk -v n="$count" -v dm="$dm_ns" -v qr="$qr_ns" -v dmcp="$dm_cp_ns" -v qrcp="$qr_cp_ns" \
    -v dmcpu="$dm_cpu" -v qrcpu="$qr_cpu" -v dmcpcpu="$dm_cp_cpu" -v qrcpcpu="$qr_cp_cpu" \
    -v dmsize="$(du -sb "$work/datamatrix" | cut -f 1)" -v qrsize="$(du -sb "$work/qr" | cut -f 1)" '
  function row(name, ns, cpu, size) {
    printf "%-28s %7.3f s  %7.3f s  %7.0f files/s", name, ns / 1e9, cpu / 1e9, n / (ns / 1e9)
    if (size) printf "  (%.1f MB)", size / 1e6
    printf "\n"
  }
  BEGIN {
    printf "%d element strings, SVG, best of '"$rounds"' rounds, into one folder\n", n
    printf "%-28s %9s  %9s\n", "", "elapsed", "processor"
    row("barcode --symbol datamatrix", dm, dmcpu, dmsize)
    row("cp of the Data Matrix SVGs", dmcp, dmcpcpu, 0)
    row("barcode --symbol qr", qr, qrcpu, qrsize)
    row("cp of the QR SVGs", qrcp, qrcpcpu, 0)
    printf "Data Matrix takes %.2f times as long as cp (processor time %.2f times), QR %.2f times (%.2f times)\n",
           dm / dmcp, dmcpu / dmcpcpu, qr / qrcp, qrcpu / qrcpcpu
  }'
