#!/usr/bin/env bash
# Checks a built Windows executable from the Linux host, without running it:
# its format, its subsystem, that it needs nothing but DLLs every Windows
# has, and, for the desktop program, the resources Windows shows to the user
# (manifest, icons, version information).
#
#   check-pe.sh EXE ARCH KIND
#     ARCH: i686 (PE32) or x86_64 (PE32+)
#     KIND: gui (GUI subsystem, resources checked) or console
set -euo pipefail

if (($# != 3)) || [[ $2 != @(i686|x86_64) ]] || [[ $3 != @(gui|console) ]]; then
  echo "usage: $0 EXE i686|x86_64 gui|console" >&2
  exit 2
fi
exe=$1 arch=$2 kind=$3
objdump=${OBJDUMP:-objdump}

failures=0
pass() { echo "ok: $*"; }
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

[[ -f $exe ]] || { echo "FAIL: $exe does not exist"; exit 1; }
echo "checking $exe ($arch, $kind)"

declare -A format=([i686]=pei-i386 [x86_64]=pei-x86-64)
actual_format=$("$objdump" -f "$exe" | sed -n 's/.*file format //p')
if [[ $actual_format == "${format[$arch]}" ]]; then
  pass "file format $actual_format"
else
  fail "file format: expected ${format[$arch]}, actual ${actual_format:-unknown}"
fi

headers=$("$objdump" -p "$exe")
declare -A subsystem=([gui]=00000002 [console]=00000003)
actual_subsystem=$(awk '$1 == "Subsystem" { print $2 }' <<<"$headers")
if [[ $actual_subsystem == "${subsystem[$kind]}" ]]; then
  pass "subsystem $actual_subsystem ($kind)"
else
  fail "subsystem: expected ${subsystem[$kind]} ($kind), actual ${actual_subsystem:-none}"
fi

# Everything else is linked in: a DLL outside this list would have to be
# shipped beside the program.
system_dlls=" kernel32 user32 gdi32 comctl32 shell32 advapi32 uxtheme msimg32 msvcrt ole32 oleaut32 comdlg32 shlwapi version "
imports=$(awk '/DLL Name:/ { print $3 }' <<<"$headers")
if [[ -z $imports ]]; then
  fail "no imported DLLs found"
fi
for dll in $imports; do
  base=${dll,,}
  base=${base%.dll}
  if [[ $system_dlls == *" $base "* ]]; then
    pass "imports $dll"
  else
    fail "imports $dll, which is not a system DLL"
  fi
done

if [[ $kind == gui ]]; then
  resources=$(wrestool -l "$exe" 2>/dev/null || true)
  count_of_type() { grep -c -- "^--type=$1 " <<<"$resources" || true; }

  if (($(count_of_type 24) >= 1)); then pass "manifest (resource type 24)"; else fail "no manifest (resource type 24)"; fi
  if (($(count_of_type 16) >= 1)); then pass "version information (resource type 16)"; else fail "no version information (resource type 16)"; fi

  # The manifest asks for the common controls' visual styles, lays the
  # program out per monitor instead of having Windows stretch its pixels, and
  # names every Windows from Vista on as known to the program.
  manifest=$(wrestool -x --raw --type=24 "$exe" 2>/dev/null | tr -d '\r' || true)
  manifest_entries=(
    'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"'
    '<dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true/pm</dpiAware>'
    '<dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">PerMonitorV2, PerMonitor</dpiAwareness>'
    '<compatibility xmlns="urn:schemas-microsoft-com:compatibility.v1">'
    'supportedOS Id="{e2011457-1546-43c5-a5fe-008deee3d3f0}"' # Vista
    'supportedOS Id="{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"' # 7
    'supportedOS Id="{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}"' # 8
    'supportedOS Id="{1f676c76-80e1-4239-95bb-83d0f6d0da78}"' # 8.1
    'supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"' # 10 and 11
  )
  for entry in "${manifest_entries[@]}"; do
    if [[ $manifest == *"$entry"* ]]; then
      pass "manifest holds $entry"
    else
      fail "manifest lacks $entry"
    fi
  done

  group_icons=$(count_of_type 14)
  if ((group_icons >= 2)); then
    pass "$group_icons application icons (resource type 14)"
  else
    fail "application icons (resource type 14): expected at least 2, actual $group_icons"
  fi

  # Windows picks the 32-bit image where it can and the 16-colour one on a
  # display with few colours; both must be there at 32x32.
  icons_dir=$(mktemp -d)
  trap 'rm -rf "$icons_dir"' EXIT
  wrestool -x --type=14 -o "$icons_dir" "$exe" 2>/dev/null || true
  images=$(for icon in "$icons_dir"/*; do
    if [[ -f $icon ]]; then icotool -l "$icon"; fi
  done)
  for depth in 32 4; do
    if grep -q -- "--width=32 --height=32 --bit-depth=$depth " <<<"$images"; then
      pass "a 32x32 icon image at $depth bits per pixel"
    else
      fail "no 32x32 icon image at $depth bits per pixel; the images are:"$'\n'"${images:-  (none)}"
    fi
  done
fi

if ((failures > 0)); then
  echo "$failures check(s) failed for $exe"
  exit 1
fi
echo "all checks passed for $exe"
