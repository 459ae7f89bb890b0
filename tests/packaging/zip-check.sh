#!/usr/bin/env bash
# The Windows zip, as a user unpacks it.
#
#   zip-check.sh CPACK_CONFIG DIR NAME VERSION GUI_EXE CLI_EXE EMULATOR
#
# cpack makes DIR/NAME.zip, which must hold exactly the folder NAME with the
# two programs, the README, the licences and SHA256SUMS. It is unpacked into
# DIR/unpacked: sha256sum -c must accept SHA256SUMS, which names every other
# file, the programs must be the build's GUI_EXE and CLI_EXE, and the
# unpacked fendrilux-cli.exe must answer --version under EMULATOR. (The
# unpacked Fendrilux.exe is started by the GUI driver, in a test of its own.)
set -uo pipefail
config=$1 dir=$2 name=$3 version=$4 gui_exe=$5 cli_exe=$6 emulator=$7

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

rm -rf "$dir"
"${CPACK:-cpack}" --config "$config" -B "$dir" || fail "cpack could not make the zip"
zip=$dir/$name.zip
[[ -f $zip ]] || fail "cpack made no $name.zip: $(ls "$dir")"

files=(Fendrilux.exe fendrilux-cli.exe README.md LICENSE THIRD-PARTY-NOTICES SHA256SUMS)
diff -u <(printf '%s\n' "${files[@]/#/$name/}" | sort) <(unzip -Z1 "$zip" | sort) ||
  fail "the zip's listing differs from the expected one (- expected, + found)"

unzip -q "$zip" -d "$dir/unpacked" || fail "unzip failed"
folder=$dir/unpacked/$name
(cd "$folder" && sha256sum --strict -c SHA256SUMS) || fail "sha256sum -c SHA256SUMS failed"
diff -u <(printf '%s\n' "${files[@]}" | grep -vx SHA256SUMS | sort) <(awk '{print $2}' "$folder/SHA256SUMS" | sort) ||
  fail "SHA256SUMS does not name every other file (- expected, + found)"

cmp "$gui_exe" "$folder/Fendrilux.exe" || fail "the zip's Fendrilux.exe is not the build's"
cmp "$cli_exe" "$folder/fendrilux-cli.exe" || fail "the zip's fendrilux-cli.exe is not the build's"

# Through a file, not a pipe: services Wine starts may hold a pipe open.
timeout 120 "$emulator" "$folder/fendrilux-cli.exe" --version >"$dir/version.txt" 2>"$dir/version-errors.txt" </dev/null
[[ $(<"$dir/version.txt") == "fendrilux-cli $version" ]] ||
  fail "the unpacked fendrilux-cli.exe --version: [$(<"$dir/version.txt")] [$(<"$dir/version-errors.txt")]"
echo "$name.zip as expected"
