# Sourced by the benchmarks that write files, after they set root, build
# and rounds: the optimised program, a temporary folder, the best time of a
# few rounds each into an empty folder, and the floor that the times are
# measured against, `cp` of the files written.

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
# The best of the rounds of a command that writes into OUT, in nanoseconds.
best_time() {
  local out=$1 best= start elapsed round
  shift
  for ((round = 0; round < rounds; round++)); do
    rm -rf "$out" && mkdir "$out" && sync
    start=$(now)
    "$@"
    elapsed=$(($(now) - start))
    if [[ -z $best ]] || ((elapsed < best)); then best=$elapsed; fi
  done
  echo "$best"
}

copy_files() { cp "$1"/* "$2"/; }
