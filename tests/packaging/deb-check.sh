#!/usr/bin/env bash
# fendrilux-cli's Debian package, as a user gets it.
#
#   deb-check.sh build CPACK_CONFIG DIR VERSION   cpack makes DIR/fendrilux-cli_VERSION_ARCH.deb
#   deb-check.sh contents DEB VERSION             its fields, dependencies and files
#   deb-check.sh lintian DEB                      Debian's checker finds no error
#   deb-check.sh install DEB VERSION              installed with dpkg -i, used, removed
#
# The install needs root; it is skipped (status 77) without it, and when a
# fendrilux-cli is installed already, which the test would replace.
set -uo pipefail

# Scratch space, and the package removed again if the test installed it.
scratch=$(mktemp -d)
installed=""
clean_up() {
  [[ -n $installed ]] && dpkg_waiting --purge fendrilux-cli >/dev/null
  rm -rf "$scratch"
}
trap clean_up EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

deb_name() {
  echo "fendrilux-cli_${1}_$(dpkg --print-architecture).deb"
}

build() {
  local config=$1 dir=$2 version=$3
  rm -rf "$dir"
  "${CPACK:-cpack}" --config "$config" -B "$dir" || fail "cpack could not make the package"
  [[ -f $dir/$(deb_name "$version") ]] || fail "cpack made no $(deb_name "$version"): $(ls "$dir")"
}

# The package of the file that the dynamic linker loads for a library.
package_of_library() {
  local path=$1 owner
  owner=$(dpkg -S "$path" 2>/dev/null || dpkg -S "$(realpath "$path")" 2>/dev/null) || return 1
  owner=${owner%%:*}
  echo "${owner%%,*}"
}

contents() {
  local deb=$1 version=$2 field expected
  while IFS='=' read -r field expected; do
    [[ $(dpkg-deb -f "$deb" "$field") == "$expected" ]] ||
      fail "$field is \"$(dpkg-deb -f "$deb" "$field")\", expected \"$expected\""
  done <<EOF
Package=fendrilux-cli
Version=$version
Architecture=$(dpkg --print-architecture)
Section=utils
Priority=optional
EOF
  [[ $(dpkg-deb -f "$deb" Maintainer) =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] ||
    fail "Maintainer: $(dpkg-deb -f "$deb" Maintainer)"
  [[ $(dpkg-deb -f "$deb" Homepage) == https://* ]] || fail "Homepage: $(dpkg-deb -f "$deb" Homepage)"

  # Every file and folder, with its owner and mode.
  local listing
  listing=$(dpkg-deb -c "$deb" | awk '{print $1, $2, $6}')
  diff -u <(sort <<EOF
drwxr-xr-x root/root ./usr/
drwxr-xr-x root/root ./usr/bin/
-rwxr-xr-x root/root ./usr/bin/fendrilux-cli
drwxr-xr-x root/root ./usr/share/
drwxr-xr-x root/root ./usr/share/bash-completion/
drwxr-xr-x root/root ./usr/share/bash-completion/completions/
-rw-r--r-- root/root ./usr/share/bash-completion/completions/fendrilux-cli
drwxr-xr-x root/root ./usr/share/doc/
drwxr-xr-x root/root ./usr/share/doc/fendrilux-cli/
-rw-r--r-- root/root ./usr/share/doc/fendrilux-cli/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/fendrilux-cli/copyright
drwxr-xr-x root/root ./usr/share/man/
drwxr-xr-x root/root ./usr/share/man/man1/
-rw-r--r-- root/root ./usr/share/man/man1/fendrilux-cli.1.gz
EOF
  ) <(sort <<<"$listing") || fail "the package's files differ from the expected ones (- expected, + found)"

  local unpacked=$scratch/unpacked
  dpkg-deb -x "$deb" "$unpacked"

  # Each library the program loads must be a dependency, with a version.
  local depends library path package
  depends=$(dpkg-deb -f "$deb" Depends)
  while read -r library path; do
    package=$(package_of_library "$path") || fail "no package has $path, which the program loads"
    [[ ", $depends" == *", $package (>= "* ]] || fail "the program loads $library of $package; Depends: $depends"
  done < <(ldd "$unpacked/usr/bin/fendrilux-cli" | awk '$2 == "=>" && $3 ~ /^\// {print $1, $3}')

  # The licences, whole: the program's and zlib's.
  local source_dir
  source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
  local copyright
  copyright=$(<"$unpacked/usr/share/doc/fendrilux-cli/copyright")
  [[ $copyright == *"$(<"$source_dir/LICENSE")"* ]] || fail "the copyright file lacks the LICENSE"
  [[ $copyright == *"$(<"$source_dir/THIRD-PARTY-NOTICES")"* ]] || fail "the copyright file lacks zlib's notice"
  zcat "$unpacked/usr/share/doc/fendrilux-cli/changelog.gz" | head -1 | grep -q "^fendrilux-cli ($version) " ||
    fail "the changelog's latest entry is not for $version"
  echo "contents as expected; Depends: $depends"
}

run_lintian() {
  local deb=$1
  # Warnings and notes are shown; an error fails.
  lintian --fail-on error --display-info "$deb" || fail "lintian found errors"
  echo "lintian: no errors"
}

# dpkg once the database is free: another install may hold its lock.
dpkg_waiting() {
  local deadline=$((SECONDS + 300)) output status
  while :; do
    output=$(dpkg "$@" 2>&1)
    status=$?
    if ((status == 0)) || [[ $output != *lock* ]] || ((SECONDS > deadline)); then
      echo "$output"
      return $status
    fi
    sleep 2
  done
}

install() {
  local deb=$1 version=$2
  if [[ $(id -u) -ne 0 ]]; then
    echo "skipped: installing a package needs root"
    exit 77
  fi
  # One such test at a time on the machine, however many builds run theirs.
  exec 9>/run/lock/fendrilux-cli-deb-test.lock
  flock -w 600 9 || fail "another install test holds the lock for more than 10 minutes"
  if dpkg-query -W -f='${Status}' fendrilux-cli 2>/dev/null | grep -q ' installed$'; then
    echo "skipped: fendrilux-cli is installed on this machine, and the test would replace it" \
      "(dpkg --purge fendrilux-cli removes it)"
    exit 77
  fi
  installed=yes
  dpkg_waiting -i "$deb" || fail "dpkg -i failed"

  [[ $(/usr/bin/fendrilux-cli --version) == "fendrilux-cli $version" ]] ||
    fail "fendrilux-cli --version: $(/usr/bin/fendrilux-cli --version 2>&1)"
  [[ $(/usr/bin/fendrilux-cli complete ean13 400638133393) == $'400638133393\t4006381333931\tEAN-13' ]] ||
    fail "fendrilux-cli complete ean13 400638133393: $(/usr/bin/fendrilux-cli complete ean13 400638133393 2>&1)"
  # A PNG: zlib from the system.
  if ! /usr/bin/fendrilux-cli barcode -o "$scratch/box.png" 4006381333931 >/dev/null ||
    [[ $(head -c 8 "$scratch/box.png" | od -An -tx1 | tr -d ' ') != 89504e470d0a1a0a ]]; then
    fail "fendrilux-cli barcode wrote no PNG"
  fi
  [[ $(env -u MANPATH man -w fendrilux-cli) == /usr/share/man/man1/fendrilux-cli.1.gz ]] ||
    fail "man -w fendrilux-cli: $(env -u MANPATH man -w fendrilux-cli 2>&1)"
  # Kinds, a command's own options and an option's values, as installed.
  local words expected offered
  while IFS='|' read -r words expected; do
    offered=$(bash --norc --noprofile -c 'source /usr/share/bash-completion/completions/fendrilux-cli &&
      COMP_WORDS=(fendrilux-cli '"$words"') COMP_CWORD='"$(wc -w <<<"$words")"' && _fendrilux_cli &&
      echo "${COMPREPLY[*]}"')
    [[ $offered == "$expected" ]] ||
      fail "the installed completion offers \"$offered\" for fendrilux-cli $words, not \"$expected\""
  done <<'COMPLETIONS'
complete is|isbn isbn13 issn ismn
convert --v|--variant --version
barcode --symbol d|datamatrix
COMPLETIONS

  installed=""
  dpkg_waiting --purge fendrilux-cli || fail "dpkg --purge failed"
  [[ ! -e /usr/bin/fendrilux-cli && ! -e /usr/share/man/man1/fendrilux-cli.1.gz &&
     ! -e /usr/share/doc/fendrilux-cli ]] || fail "files are left after the package's removal"
  echo "installed, used and removed"
}

case ${1-} in
  build) build "${@:2}" ;;
  contents) contents "${@:2}" ;;
  lintian) run_lintian "${@:2}" ;;
  install) install "${@:2}" ;;
  *)
    echo "usage: deb-check.sh build|contents|lintian|install ..." >&2
    exit 2
    ;;
esac
