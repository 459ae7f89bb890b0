# Sourced: a Wine prefix, and for the tests a private X display, in which the
# Windows programs run.
#   wine_prefix_prepare DIR  makes (once) and selects the prefix DIR/prefix
#   wine_env_start DIR       starts a private display, then wine_prefix_prepare
#   wine_env_stop            ends what wine_env_start started

wine_prefix_prepare() {
  local dir=$1
  mkdir -p "$dir"
  export WINEPREFIX="$dir/prefix" WINEARCH=win64 WINEDEBUG=-all
  # No Mono or Gecko: the prefix is for our programs only.
  export WINEDLLOVERRIDES="mscoree,mshtml="
  if [[ ! -e $WINEPREFIX/.configured ]]; then
    wineboot -i >"$dir/wineboot.log" 2>&1
    # A virtual desktop draws title bars and closes windows at once; a crash
    # must end the test, not wait for someone to dismiss a dialog.
    wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1024x768 /f >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
    # Wine's own fonts, so that "MS Sans Serif" is the raster font the
    # windows are laid out in and title bars get their Marlett symbols.
    cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
    wineserver -w
    touch "$WINEPREFIX/.configured"
  fi
}

wine_env_start() {
  local dir=$1
  mkdir -p "$dir"
  local display=90
  while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do ((display++)); done
  Xvfb ":$display" -screen 0 1024x768x24 -nolisten tcp >"$dir/xvfb.log" 2>&1 &
  WINE_ENV_XVFB_PID=$!
  export DISPLAY=":$display"
  local waited=0
  until [[ -e /tmp/.X11-unix/X$display ]]; do
    sleep 0.1
    if ((++waited > 100)) || ! kill -0 "$WINE_ENV_XVFB_PID" 2>/dev/null; then
      echo "Xvfb did not start" >&2
      return 1
    fi
  done
  wine_prefix_prepare "$dir"
  # One server for the whole run instead of one per program started, and
  # Wine's own services started now, with their output in a log: started by
  # a test, they would hold that test's output open after it ends.
  wineserver -p
  wine cmd /c exit >"$dir/services.log" 2>&1
}

wine_env_stop() {
  if [[ -n ${WINEPREFIX:-} ]]; then wineserver -k 2>/dev/null || true; fi
  if [[ -n ${WINE_ENV_XVFB_PID:-} ]]; then
    kill "$WINE_ENV_XVFB_PID" 2>/dev/null || true
    wait "$WINE_ENV_XVFB_PID" 2>/dev/null || true
    unset WINE_ENV_XVFB_PID
  fi
}
