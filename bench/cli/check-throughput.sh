#!/usr/bin/env bash
# Times `fendrilux-cli check` over 10 million EAN-13 lines, next to `wc -l`
# on the same file in the same run, and prints lines per second and the
# ratio of the two times. Uses an optimised build without sanitizers of its
# own (FENDRILUX_BENCH_BUILD_DIR, by default build/bench-release); the data
# lives in a temporary directory that is removed afterwards.
# Not a test: nothing fails when the figures are low.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build=${FENDRILUX_BENCH_BUILD_DIR:-$root/build/bench-release}
lines=${FENDRILUX_BENCH_LINES:-10000000}
rounds=3

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFENDRILUX_SANITIZE=OFF >/dev/null
cmake --build "$build" --target fendrilux-cli >/dev/null
cli=$build/cli/fendrilux-cli

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data=$work/ean13.txt
# Article numbers spread over the range, each completed with its check digit.
seq 400000000000 7 $((400000000000 + 7 * (lines - 1))) | "$cli" complete ean13 | cut -f 2 >"$data"
[[ $(wc -l <"$data") -eq $lines ]] || { echo "generating the data failed" >&2; exit 1; }

now() { date +%s%N; }
# The best of a few rounds, in nanoseconds: the least disturbed by the rest
# of the machine.
best_time() {
  local best= start elapsed round
  for ((round = 0; round < rounds; round++)); do
    start=$(now)
    "$@" <"$data" >/dev/null
    elapsed=$(($(now) - start))
    if [[ -z $best ]] || ((elapsed < best)); then best=$elapsed; fi
  done
  echo "$best"
}

check_ns=$(best_time "$cli" check)
wc_ns=$(best_time wc -l)
awk -v lines="$lines" -v check="$check_ns" -v wc="$wc_ns" -v size="$(stat -c %s "$data")" 'BEGIN {
  printf "%d lines of EAN-13 (%.0f MB), best of '"$rounds"' rounds, output to /dev/null\n", lines, size / 1e6
  printf "fendrilux-cli check  %7.3f s  %6.2f million lines/s\n", check / 1e9, lines / (check / 1e9) / 1e6
  printf "wc -l                %7.3f s  %6.2f million lines/s\n", wc / 1e9, lines / (wc / 1e9) / 1e6
  printf "check takes %.1f times as long as wc -l\n", check / wc
}'
