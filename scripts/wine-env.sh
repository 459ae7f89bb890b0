# Sourced: a Wine prefix, and for the tests a private X display, in which the
# Windows programs run.
#   wine_prefix_prepare DIR [DESKTOP]
#                      makes (once) and selects the prefix DIR/prefix; its
#                      windows live in a virtual desktop of size DESKTOP
#                      (1024x768 unless given), or with DESKTOP empty go
#                      straight to the X display as windows of their own
#   wine_env_start DIR [DESKTOP]
#                      starts a private display, then wine_prefix_prepare
#   wine_env_stop      ends what wine_env_start started
#   wine_ctest BUILD DIR [CTEST-ARGUMENT...]
#                      runs the Windows tests of BUILD in DIR/prefix and, for
#                      the tests labelled wine_dpi_<dpi>, in the copies for
#                      the other screen resolutions
#   wine_dpi_run DIR DPI COMMAND...
#                      runs COMMAND in a copy of DIR/prefix whose screen has
#                      DPI pixels per inch, on a display of its own, and ends
#                      what ran there

wine_prefix_prepare() {
  local dir=$1 desktop=${2-1024x768}
  mkdir -p "$dir"
  export WINEPREFIX="$dir/prefix" WINEARCH=win64 WINEDEBUG=-all
  # No Mono or Gecko: the prefix is for our programs only.
  export WINEDLLOVERRIDES="mscoree,mshtml="
  if [[ ! -e $WINEPREFIX/.configured ]]; then
    echo "Preparing the Wine prefix $WINEPREFIX (once, about a minute)..."
    wineboot -i >"$dir/wineboot.log" 2>&1
    # A virtual desktop draws title bars and closes windows at once; a crash
    # must end the test, not wait for someone to dismiss a dialog.
    if [[ -n $desktop ]]; then
      wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null 2>&1
      wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d "$desktop" /f >/dev/null 2>&1
    fi
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
    # Wine's own fonts, so that "MS Sans Serif" is the raster font the
    # windows are laid out in and title bars get their Marlett symbols.
    cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
    wineserver -w
    wine_prefix_shrink "$dir"
    touch "$WINEPREFIX/.configured"
  fi
}

# Wine copies every library and program of its own into a new prefix, 700 MB.
# Its loader needs no more than a file marked as Wine's placeholder in each
# place, and then loads the library from Wine's installation: so one small
# placeholder library and one placeholder program of each machine type (a
# prefix that runs 32-bit programs holds both) stand in for the copies.
# Files that programs read as data (type libraries, themes) stay.
wine_prefix_shrink() {
  local dir=$1 size file kind machine placeholder
  while IFS=$'\t' read -r -d '' size file; do
    wine_file_is_builtin "$file" || continue
    case ${file,,} in
      *.exe) kind=exe ;;
      *.dll | *.drv | *.sys | *.acm | *.ocx | *.ax | *.cpl | *.ds) kind=dll ;;
      *) continue ;;
    esac
    machine=$(wine_pe_machine "$file")
    placeholder=$dir/placeholder-$machine.$kind
    if [[ ! -e $placeholder ]]; then
      # The smallest copy becomes the placeholder: the mark sits right after
      # the 64-byte DOS header, where the copies carry "Wine builtin DLL".
      cp "$file" "$placeholder"
      printf 'Wine placeholder DLL\0' | dd of="$placeholder" bs=1 seek=64 conv=notrunc status=none
    fi
    cp "$placeholder" "$file"
  done < <(find "$WINEPREFIX/drive_c" -type f -printf '%s\t%p\0' | sort -z -n)
}

# The machine field of a PE file's header, in hexadecimal (14c for i386,
# 8664 for x86-64): where the header starts is at offset 60.
wine_pe_machine() {
  local header
  header=$(od -An -tu4 -j60 -N4 "$1")
  od -An -tx2 -j$((header + 4)) -N2 "$1" | tr -d ' '
}

# Whether FILE is a copy of one of Wine's own libraries or programs. Bash drops
# the header's zero bytes, which leaves the mark within the first 120 others.
wine_file_is_builtin() {
  local header
  LC_ALL=C read -r -N 120 header <"$1" 2>/dev/null
  [[ $header == *"Wine builtin DLL"* ]]
}

# Starts Xvfb with a screen of SIZE (WIDTHxHEIGHT) on a free display, its
# log in DIR; sets DISPLAY and XVFB_PID. In a session of its own, Ctrl+C in
# the terminal does not reach it: the display outlives the programs on it
# until whoever started it ends it.
wine_display_start() {
  local dir=$1 size=$2 display=90
  while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do ((display++)); done
  setsid Xvfb ":$display" -screen 0 "${size}x24" -nolisten tcp >"$dir/xvfb-$size.log" 2>&1 &
  XVFB_PID=$!
  export DISPLAY=":$display"
  local waited=0
  until [[ -e /tmp/.X11-unix/X$display ]]; do
    sleep 0.1
    if ((++waited > 100)) || ! kill -0 "$XVFB_PID" 2>/dev/null; then
      echo "Xvfb did not start" >&2
      return 1
    fi
  done
}

wine_env_start() {
  local dir=$1 desktop=${2-1024x768}
  mkdir -p "$dir"
  wine_display_start "$dir" 1024x768 || return 1
  WINE_ENV_XVFB_PID=$XVFB_PID
  wine_prefix_prepare "$dir" "$desktop"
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

# Wine does no per-monitor scaling, but it tells a program that declares
# itself aware of the resolution the one set in its prefix. A copy of the
# configured prefix (made once) is cheaper than a prefix of its own. Two Wine
# desktops on one X display disturb each other, so the copy gets a display
# of its own, large enough for the windows at 200 %.
wine_dpi_run() {
  local dir=$1 dpi=$2
  shift 2
  local copy="$dir/prefix-${dpi}dpi"
  (
    wine_display_start "$dir" 2048x1536 || exit 1
    export WINEPREFIX=$copy
    trap 'wineserver -k 2>/dev/null; kill "$XVFB_PID"; wait "$XVFB_PID" 2>/dev/null' EXIT
    if [[ ! $copy/.configured -nt $dir/prefix/.configured ]]; then
      rm -rf "$copy"
      cp -a "$dir/prefix" "$copy"
      {
        wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f
        wine reg add 'HKCC\Software\Fonts' /v LogPixels /t REG_DWORD /d "$dpi" /f
        wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 2048x1536 /f
        wineserver -w
      } >"$copy.log" 2>&1
      touch "$copy/.configured"
    fi
    wineserver -p
    wine cmd /c exit >"$dir/services-${dpi}dpi.log" 2>&1
    "$@"
  )
}

wine_ctest() {
  local build_dir=$1 wine_dir=$2 status=0 dpi
  shift 2
  ctest --test-dir "$build_dir" --output-on-failure -LE wine_dpi "$@" || status=1
  for dpi in 120 144 192; do
    wine_dpi_run "$wine_dir" "$dpi" \
      ctest --test-dir "$build_dir" --output-on-failure --no-tests=ignore -L "wine_dpi_$dpi" "$@" || status=1
  done
  return $status
}
