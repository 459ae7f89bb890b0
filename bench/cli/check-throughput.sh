#!/usr/bin/env bash
# Times `fendrilux-cli check` over 10 million EAN-13 lines next to `wc -l`
# on the same file, in the same run and pinned to the same processor, and
# prints for both the lines per second, the ratio of the times and the peak
# resident memory; then `check --column` over the same numbers as the third
# column of a CSV file (CR LF, a quoted name with a comma before them), next
# to `wc -l` on that file. The aim: check takes at most 3 times as long as
# wc -l, which only counts the lines; the last line of the first table says
# whether the run met it. Last, `hyphenate` over 10 million ISBN-13 lines
# next to `check` over the same lines; the aim there: hyphenate takes at
# most 2 times as long as check.
#
# Both the elapsed time and the processor time (user + system) are given:
# on a machine that other work keeps busy the elapsed time also counts the
# waits for a processor, which the processor time leaves out. Each is the
# best of a few rounds, the least disturbed one.
#
# Settings (environment): FENDRILUX_BENCH_BUILD_DIR, an optimised build
# made here if needed (default build/bench, as for the engine benchmark);
# FENDRILUX_BENCH_LINES (default 10000000); FENDRILUX_BENCH_ROUNDS (5);
# FENDRILUX_BENCH_CPU, the processor to run on (default the last one).
# The data lives in a temporary directory that is removed afterwards.
# Not a test: nothing fails when the figures are low.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${FENDRILUX_BENCH_BUILD_DIR:-$root/build/bench}
lines=${FENDRILUX_BENCH_LINES:-10000000}
rounds=${FENDRILUX_BENCH_ROUNDS:-5}
cpu=${FENDRILUX_BENCH_CPU:-$(($(nproc) - 1))}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFENDRILUX_SANITIZE=OFF >/dev/null
cmake --build "$build" --target fendrilux-cli >/dev/null
cli=$build/cli/fendrilux-cli

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data=$work/ean13.txt
# Article numbers spread over the range, each completed with its check digit.
seq 400000000000 7 $((400000000000 + 7 * (lines - 1))) | "$cli" complete ean13 | cut -f 2 >"$data"
[[ $(wc -l <"$data") -eq $lines ]] || { echo "generating the data failed" >&2; exit 1; }

csv=$work/ean13.csv
awk '{ printf "%d,\"Article %d, grey\",%s\r\n", NR, NR, $1 }' "$data" >"$csv"

# Runs the command after the input file once over that file and appends
# "elapsed cpu peak-KiB" to the results file named first, the times in
# seconds. The processor time is the kernel's count for the children, which
# `times` gives to the millisecond: /usr/bin/time's hundredths would be a
# sixth of what wc -l takes.
run_once() {
  local results=$1 input=$2 start end
  shift 2
  start=$EPOCHREALTIME
  ( /usr/bin/time -f '%M' -o "$work/rss" taskset -c "$cpu" "$@" <"$input" >/dev/null; times ) | tail -n 1 >"$work/times"
  end=$EPOCHREALTIME
  awk -v start="$start" -v end="$end" -v kib="$(cat "$work/rss")" '{
    split($1, user, /[ms]/); split($2, sys, /[ms]/)
    printf "%.3f %.3f %s\n", end - start, user[1] * 60 + user[2] + sys[1] * 60 + sys[2], kib
  }' "$work/times" >>"$results"
}

# The rounds alternate between the commands, so that a change of load falls
# on all of them; each keeps its best round by processor time.
for ((round = 0; round < rounds; round++)); do
  run_once "$work/check" "$data" "$cli" check
  run_once "$work/wc" "$data" wc -l
  run_once "$work/column" "$csv" "$cli" check --column 3 --delimiter ,
  run_once "$work/csv-wc" "$csv" wc -l
done
best() { sort -n -k 2 "$1" | head -n 1; }
read -r check_elapsed check_cpu check_kib < <(best "$work/check")
read -r wc_elapsed wc_cpu wc_kib < <(best "$work/wc")
read -r column_elapsed column_cpu column_kib < <(best "$work/column")
read -r csv_wc_elapsed csv_wc_cpu csv_wc_kib < <(best "$work/csv-wc")
awk -v lines="$lines" -v size="$(stat -c %s "$data")" -v rounds="$rounds" -v cpu="$cpu" \
    -v ce="$check_elapsed" -v cc="$check_cpu" -v ck="$check_kib" \
    -v we="$wc_elapsed" -v wc="$wc_cpu" -v wk="$wc_kib" -v csvsize="$(stat -c %s "$csv")" \
    -v oe="$column_elapsed" -v oc="$column_cpu" -v ok="$column_kib" \
    -v ve="$csv_wc_elapsed" -v vc="$csv_wc_cpu" -v vk="$csv_wc_kib" 'BEGIN {
  printf "%d lines of EAN-13 (%.0f MB) on processor %d, best of %d rounds, output to /dev/null\n",
         lines, size / 1e6, cpu, rounds
  printf "%-20s %9s %15s %9s %15s %10s\n", "", "elapsed", "lines/s", "cpu", "lines/s", "peak RSS"
  printf "%-20s %8.3fs %13.2fM %8.3fs %13.2fM %7.1f MB\n", "fendrilux-cli check", ce, lines / ce / 1e6, cc, lines / cc / 1e6, ck / 1024
  printf "%-20s %8.3fs %13.2fM %8.3fs %13.2fM %7.1f MB\n", "wc -l", we, lines / we / 1e6, wc, lines / wc / 1e6, wk / 1024
  printf "check takes %.2f times as long as wc -l (elapsed), %.2f times (processor time)\n", ce / we, cc / wc
  aim = 3
  printf "aim: at most %d times; elapsed %s, processor time %s\n", aim,
         ce / we <= aim ? "met" : "not met", cc / wc <= aim ? "met" : "not met"
  printf "\nThe same numbers as the third column of a CSV file (%.0f MB)\n", csvsize / 1e6
  printf "%-20s %8.3fs %13.2fM %8.3fs %13.2fM %7.1f MB\n", "check --column 3", oe, lines / oe / 1e6, oc, lines / oc / 1e6, ok / 1024
  printf "%-20s %8.3fs %13.2fM %8.3fs %13.2fM %7.1f MB\n", "wc -l", ve, lines / ve / 1e6, vc, lines / vc / 1e6, vk / 1024
  printf "check --column takes %.2f times as long as wc -l (elapsed), %.2f times (processor time)\n", oe / ve, oc / vc
}'

# ISBN-13s spread over 978 and 979 in steps of 7919 that wrap around,
# kept where the agency has assigned them (about half of them), as a book
# trade's list would hold them: hyphenate beside check.
isbns=$work/isbn13.txt
awk -v n=$((lines * 5 / 2)) 'BEGIN { for (i = 0; i < n; i++) printf "%.0f\n", 978000000000 + i * 7919 % 2000000000 }' \
  | "$cli" complete isbn13 | cut -f 2 | "$cli" hyphenate | awk -F '\t' '$2 != "invalid" { print $1 }' \
  | head -n "$lines" >"$isbns" || true
[[ $(wc -l <"$isbns") -eq $lines ]] || { echo "generating the ISBN-13s failed" >&2; exit 1; }
for ((round = 0; round < rounds; round++)); do
  run_once "$work/isbn-check" "$isbns" "$cli" check
  run_once "$work/hyphenate" "$isbns" "$cli" hyphenate
done
read -r isbn_check_elapsed isbn_check_cpu isbn_check_kib < <(best "$work/isbn-check")
read -r hyphenate_elapsed hyphenate_cpu hyphenate_kib < <(best "$work/hyphenate")
awk -v lines="$lines" -v size="$(stat -c %s "$isbns")" \
    -v ce="$isbn_check_elapsed" -v cc="$isbn_check_cpu" -v ck="$isbn_check_kib" \
    -v he="$hyphenate_elapsed" -v hc="$hyphenate_cpu" -v hk="$hyphenate_kib" '
  function row(name, elapsed, cpu, kib) {
    printf "%-20s %8.3fs %13.2fM %8.3fs %13.2fM %7.1f MB\n", name, elapsed, lines / elapsed / 1e6, cpu,
           lines / cpu / 1e6, kib / 1024
  }
  BEGIN {
    printf "\n%d lines of assigned ISBN-13s (%.0f MB)\n", lines, size / 1e6
    row("check", ce, cc, ck)
    row("hyphenate", he, hc, hk)
    aim = 2
    printf "hyphenate takes %.2f times as long as check (elapsed), %.2f times (processor time); aim: at most %d\n",
           he / ce, hc / cc, aim
    printf "elapsed %s, processor time %s\n", he / ce <= aim ? "met" : "not met", hc / cc <= aim ? "met" : "not met"
  }'
