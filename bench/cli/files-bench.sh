# Sourced by the benchmarks that write files, after they set root: the
# optimised program, a temporary folder, the best time of a few rounds each
# into an empty folder, and the floor that the times are measured against,
# `cp` of the files written.

build=${FENDRILUX_BENCH_BUILD_DIR:-$root/build/bench-release}
count=${FENDRILUX_BENCH_NUMBERS:-10000}
rounds=3

# Sets cli to the program of an optimised build without sanitizers in
# $build, made or brought up to date here.
build_cli() {
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFENDRILUX_SANITIZE=OFF >/dev/null
  cmake --build "$build" --target fendrilux-cli >/dev/null
  cli=$build/cli/fendrilux-cli
}

# Sets work to a new folder named after $1, removed when the script ends
# (FENDRILUX_BENCH_TMP chooses where).
make_work_folder() {
  work=$(mktemp -d "${FENDRILUX_BENCH_TMP:-${TMPDIR:-/tmp}}/$1.XXXXXX")
  trap 'rm -rf "$work"' EXIT
}

now() { date +%s%N; }
# The best of the rounds of a command that writes into OUT, in nanoseconds:
# the elapsed time, and the processor time (user and system, its child
# processes included, to the millisecond), each the best of its own.
best_times() {
  local out=$1 best= best_cpu= start elapsed cpu round report TIMEFORMAT='%3U %3S'
  shift
  report=$(mktemp)
  for ((round = 0; round < rounds; round++)); do
    rm -rf "$out" && mkdir "$out" && sync
    start=$(now)
    # time's report to the file, the command's own errors where they went.
    { time "$@" 2>&4; } 4>&2 2>"$report"
    elapsed=$(($(now) - start))
    # %d stops at 2^31 - 1 in mawk: 2.147 s; %.0f writes any whole number.
    cpu=$(awk '{ printf "%.0f", ($1 + $2) * 1e9 }' "$report")
    if [[ -z $best ]] || ((elapsed < best)); then best=$elapsed; fi
    if [[ -z $best_cpu ]] || ((cpu < best_cpu)); then best_cpu=$cpu; fi
  done
  rm -f "$report"
  echo "$best $best_cpu"
}
# The best elapsed time alone.
best_time() { best_times "$@" | cut -d ' ' -f 1; }

copy_files() { cp "$1"/* "$2"/; }
