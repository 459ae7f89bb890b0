#!/usr/bin/env bash
# The Windows zip, as a user unpacks it.
#
#   zip-check.sh CPACK_CONFIG DIR NAME VERSION GUI_EXE CLI_EXE EMULATOR DLL IMPORT_LIBRARY HEADER ARCH
#
# cpack makes DIR/NAME.zip, which must hold exactly the folder NAME with the
# two programs, the README, the licences, SHA256SUMS and the sdk folder for
# C callers (fendrilux.dll, its import library and .def file, fendrilux.h).
# It is unpacked into DIR/unpacked: sha256sum -c must accept SHA256SUMS,
# which names every other file, the programs and the DLL must be the
# build's GUI_EXE, CLI_EXE and DLL, the header the source's HEADER, and the
# unpacked fendrilux-cli.exe must answer --version under EMULATOR. The DLL
# must import only system DLLs (ARCH: i686 or x86_64) and export, as its
# import library and .def file do, the functions HEADER declares and
# nothing else. (The unpacked Fendrilux.exe is started by the GUI driver,
# and the DLL loaded by a C program, in tests of their own.)
set -uo pipefail
config=$1 dir=$2 name=$3 version=$4 gui_exe=$5 cli_exe=$6 emulator=$7 dll=$8 import_library=$9 header=${10}
arch=${11}

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

rm -rf "$dir"
"${CPACK:-cpack}" --config "$config" -B "$dir" || fail "cpack could not make the zip"
zip=$dir/$name.zip
[[ -f $zip ]] || fail "cpack made no $name.zip: $(ls "$dir")"

sdk=(sdk/fendrilux.dll sdk/libfendrilux.dll.a sdk/fendrilux.def sdk/fendrilux.h)
files=(Fendrilux.exe fendrilux-cli.exe README.md LICENSE THIRD-PARTY-NOTICES SHA256SUMS "${sdk[@]}")
diff -u <(printf '%s\n' "${files[@]/#/$name/}" | sort) <(unzip -Z1 "$zip" | grep -v '/$' | sort) ||
  fail "the zip's listing differs from the expected one (- expected, + found)"

unzip -q "$zip" -d "$dir/unpacked" || fail "unzip failed"
folder=$dir/unpacked/$name
(cd "$folder" && sha256sum --strict -c SHA256SUMS) || fail "sha256sum -c SHA256SUMS failed"
diff -u <(printf '%s\n' "${files[@]}" | grep -vx SHA256SUMS | sort) <(awk '{print $2}' "$folder/SHA256SUMS" | sort) ||
  fail "SHA256SUMS does not name every other file (- expected, + found)"

cmp "$gui_exe" "$folder/Fendrilux.exe" || fail "the zip's Fendrilux.exe is not the build's"
cmp "$cli_exe" "$folder/fendrilux-cli.exe" || fail "the zip's fendrilux-cli.exe is not the build's"
cmp "$dll" "$folder/sdk/fendrilux.dll" || fail "the zip's fendrilux.dll is not the build's"
cmp "$import_library" "$folder/sdk/libfendrilux.dll.a" || fail "the zip's import library is not the build's"
cmp "$header" "$folder/sdk/fendrilux.h" || fail "the zip's fendrilux.h is not the source's"

OBJDUMP=${OBJDUMP:-objdump} bash "$(dirname "${BASH_SOURCE[0]}")/../check-pe.sh" "$folder/sdk/fendrilux.dll" "$arch" \
  console >"$dir/pe.txt" || fail "fendrilux.dll: $(grep FAIL "$dir/pe.txt")"
# Each declaration begins with the export macro, its name on that line.
declared=$(grep -E '^FENDRILUX_API ' "$header" | grep -oE '\bfendrilux_[a-z0-9_]+\(' | tr -d '(' | sort)
[[ -n $declared ]] || fail "no function declared in $header"
exported=$("${OBJDUMP:-objdump}" -p "$folder/sdk/fendrilux.dll" |
  awk '/^\[Ordinal\/Name Pointer\] Table/ {table = 1; next} table && /^[ \t]*\[/ {print $NF} table && !NF {table = 0}' | sort)
diff -u <(cat <<<"$declared") <(cat <<<"$exported") ||
  fail "fendrilux.dll's exports differ from the header's functions (- declared, + exported)"
diff -u <(cat <<<"$declared") <(awk '$1 ~ /^fendrilux_/ {print $1}' "$folder/sdk/fendrilux.def" | sort) ||
  fail "fendrilux.def names other functions than the header (- declared, + in the .def file)"
# (An i686 C name has an underscore before it.)
diff -u <(sed 's/^/__imp_/' <<<"$declared") <("${NM:-nm}" "$folder/sdk/libfendrilux.dll.a" 2>/dev/null |
  awk '$2 == "I" && sub(/^__imp__?fendrilux_/, "__imp_fendrilux_", $3) {print $3}' | sort) ||
  fail "the import library reaches other functions than the header's (- declared, + in the library)"

# Through a file, not a pipe: services Wine starts may hold a pipe open.
timeout 120 "$emulator" "$folder/fendrilux-cli.exe" --version >"$dir/version.txt" 2>"$dir/version-errors.txt" </dev/null
[[ $(<"$dir/version.txt") == "fendrilux-cli $version" ]] ||
  fail "the unpacked fendrilux-cli.exe --version: [$(<"$dir/version.txt")] [$(<"$dir/version-errors.txt")]"
echo "$name.zip as expected"
