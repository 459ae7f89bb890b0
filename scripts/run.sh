#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it under Wine: in
# the current X display as a window of its own, or, when there is none, in a
# private display (Xvfb), where it saves a screenshot of the window. Ctrl+C
# ends the program and whatever the script started for it.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${FENDRILUX_BUILD_DIR:-$root/build}
run_dir=$build/run

"$root/scripts/install-deps.sh"
if [[ ! -e $build/x86_64/build.ninja ]]; then
  echo "Building Fendrilux (the first run takes a minute or two)..."
  cmake -S "$root" -B "$build/x86_64" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-x86_64.cmake" >/dev/null
fi
# Ninja lists each step it takes, shown as it comes; an up-to-date build
# says nothing.
cmake --build "$build/x86_64" --target Fendrilux |
  sed -u -e '/^ninja: no work to do/d' -e '/Re-checking globbed directories/d'
exe="$build/x86_64/Fendrilux.exe"

source "$root/scripts/wine-env.sh"

# Ctrl+C reaches whatever reads the output too (a pager, tee): the message
# may find no reader, so the program is stopped first.
stop_on_signal() {
  trap - INT TERM
  trap '' PIPE
  wineserver -k 2>/dev/null || true
  printf '\nStopped Fendrilux.\n' 2>/dev/null || true
  exit "$1"
}
trap 'stop_on_signal 130' INT
trap 'stop_on_signal 143' TERM

# Ends with the program's exit status, once its window has closed.
wait_for_program() {
  local status=0
  wait "$1" || status=$?
  exit "$status"
}

if [[ -n ${DISPLAY:-} ]]; then
  # No virtual desktop: the window is one of the display's own, managed by
  # its window manager like any other.
  wine_prefix_prepare "$build/wine-run" ""
  echo "Starting Fendrilux in display $DISPLAY; Ctrl+C stops it."
  wine "$exe" &
  wait_for_program $!
fi

# The private display's own desktop is the window's frame and title bar:
# Xvfb has no window manager to draw them. The prefix itself has none, as it
# also serves the run in a real display.
trap wine_env_stop EXIT
wine_env_start "$build/wine-run" ""
mkdir -p "$run_dir"
rm -f "$run_dir/screenshot.png"
wine explorer /desktop=Fendrilux,1024x768 "$exe" >"$run_dir/wine.log" 2>&1 &
program=$!

# The window's X id, once Wine has mapped it.
find_window() {
  xwininfo -root -tree 2>/dev/null | sed -n 's/^ *\(0x[0-9a-f]*\) "Fendrilux": ("fendrilux.exe".*/\1/p' | head -n 1
}

# A screenshot once the window is drawn: when two pictures taken in a row
# no longer differ.
save_screenshot() {
  local window="" previous="" picture deadline=$((SECONDS + 60))
  while ((SECONDS < deadline)) && kill -0 "$program" 2>/dev/null; do
    sleep 0.5
    [[ -n $window ]] || window=$(find_window)
    [[ -n $window ]] || continue
    picture=$(import -display "$DISPLAY" -window "$window" ppm:- 2>/dev/null | md5sum) || continue
    if [[ $picture == "$previous" ]]; then
      import -display "$DISPLAY" -window "$window" "$run_dir/screenshot.png"
      return 0
    fi
    previous=$picture
  done
  return 1
}

echo "No X display: Fendrilux runs in a private one, DISPLAY=$DISPLAY (Xvfb, 1024x768)."
if save_screenshot; then
  echo "Screenshot of its window: $run_dir/screenshot.png"
else
  echo "Its window did not appear within a minute; Wine's output is in $run_dir/wine.log." >&2
fi
echo "To take another of the whole screen: import -display $DISPLAY -window root screen.png"
if command -v x11vnc >/dev/null; then
  echo "To use it from a VNC viewer: x11vnc -display $DISPLAY -localhost"
fi
echo "Stop it with Ctrl+C."
wait_for_program "$program"
