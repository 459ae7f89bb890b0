#!/usr/bin/env bash
# The Debian packages, as a user gets them: fendrilux-cli, libfendrilux1,
# libfendrilux-dev and python3-fendrilux.
#
#   deb-check.sh build CPACK_CONFIG DIR VERSION   cpack makes the four packages in DIR
#   deb-check.sh contents DIR VERSION             their fields, dependencies, control files and files
#   deb-check.sh lintian DIR VERSION              Debian's checker finds no error and no warning
#   deb-check.sh install DIR VERSION              installed with dpkg -i, used, removed
#
# The install needs root; it is skipped (status 77) without it, and when
# one of the packages is installed already, which the test would replace.
set -uo pipefail

packages=(fendrilux-cli libfendrilux1 libfendrilux-dev python3-fendrilux)

# Scratch space, and the packages removed again if the test installed them.
scratch=$(mktemp -d)
installed=""
clean_up() {
  [[ -n $installed ]] && dpkg_waiting --purge "${packages[@]}" >/dev/null
  rm -rf "$scratch"
}
trap clean_up EXIT

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

architecture_of() {
  if [[ $1 == python3-* ]]; then echo all; else dpkg --print-architecture; fi
}

deb_of() {
  local dir=$1 package=$2 version=$3
  echo "$dir/${package}_${version}_$(architecture_of "$package").deb"
}

build() {
  local config=$1 dir=$2 version=$3 package
  rm -rf "$dir"
  "${CPACK:-cpack}" --config "$config" -B "$dir" || fail "cpack could not make the packages"
  for package in "${packages[@]}"; do
    [[ -f $(deb_of "$dir" "$package" "$version") ]] ||
      fail "cpack made no $(basename "$(deb_of "$dir" "$package" "$version")"): $(ls "$dir")"
  done
}

# The package of the file that the dynamic linker loads for a library.
package_of_library() {
  local path=$1 owner
  owner=$(dpkg -S "$path" 2>/dev/null || dpkg -S "$(realpath "$path")" 2>/dev/null) || return 1
  owner=${owner%%:*}
  echo "${owner%%,*}"
}

# Every file and folder of a package of VERSION, with its owner and mode,
# its documents too.
expected_files() {
  local package=$1 version=$2 libdir=./usr/lib/$(gcc -print-multiarch)
  case $package in
    fendrilux-cli)
      cat <<EOF
drwxr-xr-x root/root ./usr/bin/
-rwxr-xr-x root/root ./usr/bin/fendrilux-cli
drwxr-xr-x root/root ./usr/share/bash-completion/
drwxr-xr-x root/root ./usr/share/bash-completion/completions/
-rw-r--r-- root/root ./usr/share/bash-completion/completions/fendrilux-cli
drwxr-xr-x root/root ./usr/share/man/
drwxr-xr-x root/root ./usr/share/man/man1/
-rw-r--r-- root/root ./usr/share/man/man1/fendrilux-cli.1.gz
EOF
      ;;
    libfendrilux1)
      cat <<EOF
drwxr-xr-x root/root ./usr/lib/
drwxr-xr-x root/root $libdir/
lrwxrwxrwx root/root $libdir/libfendrilux.so.1 -> libfendrilux.so.$version
-rw-r--r-- root/root $libdir/libfendrilux.so.$version
EOF
      ;;
    libfendrilux-dev)
      cat <<EOF
drwxr-xr-x root/root ./usr/include/
-rw-r--r-- root/root ./usr/include/fendrilux.h
drwxr-xr-x root/root ./usr/include/fendrilux/
-rw-r--r-- root/root ./usr/include/fendrilux/barcode.h
-rw-r--r-- root/root ./usr/include/fendrilux/fault.h
-rw-r--r-- root/root ./usr/include/fendrilux/gs1.h
-rw-r--r-- root/root ./usr/include/fendrilux/numbers.h
-rw-r--r-- root/root ./usr/include/fendrilux/version.h
drwxr-xr-x root/root ./usr/lib/
drwxr-xr-x root/root $libdir/
drwxr-xr-x root/root $libdir/cmake/
drwxr-xr-x root/root $libdir/cmake/Fendrilux/
-rw-r--r-- root/root $libdir/cmake/Fendrilux/FendriluxConfig.cmake
-rw-r--r-- root/root $libdir/cmake/Fendrilux/FendriluxConfigVersion.cmake
-rw-r--r-- root/root $libdir/cmake/Fendrilux/FendriluxTargets-release.cmake
-rw-r--r-- root/root $libdir/cmake/Fendrilux/FendriluxTargets.cmake
-rw-r--r-- root/root $libdir/libfendrilux.a
lrwxrwxrwx root/root $libdir/libfendrilux.so -> libfendrilux.so.1
drwxr-xr-x root/root $libdir/pkgconfig/
-rw-r--r-- root/root $libdir/pkgconfig/fendrilux.pc
EOF
      ;;
    python3-fendrilux)
      cat <<EOF
drwxr-xr-x root/root ./usr/lib/
drwxr-xr-x root/root ./usr/lib/python3/
drwxr-xr-x root/root ./usr/lib/python3/dist-packages/
drwxr-xr-x root/root ./usr/lib/python3/dist-packages/fendrilux/
-rw-r--r-- root/root ./usr/lib/python3/dist-packages/fendrilux/__init__.py
EOF
      ;;
  esac
  cat <<EOF
drwxr-xr-x root/root ./usr/
drwxr-xr-x root/root ./usr/share/
drwxr-xr-x root/root ./usr/share/doc/
drwxr-xr-x root/root ./usr/share/doc/$package/
-rw-r--r-- root/root ./usr/share/doc/$package/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/$package/copyright
EOF
}

declare -A sections=([fendrilux-cli]=utils [libfendrilux1]=libs [libfendrilux-dev]=libdevel
                     [python3-fendrilux]=python)

contents() {
  local dir=$1 version=$2 package deb field expected
  for package in "${packages[@]}"; do
    deb=$(deb_of "$dir" "$package" "$version")
    while IFS='=' read -r field expected; do
      [[ $(dpkg-deb -f "$deb" "$field") == "$expected" ]] ||
        fail "$package: $field is \"$(dpkg-deb -f "$deb" "$field")\", expected \"$expected\""
    done <<EOF
Package=$package
Version=$version
Architecture=$(architecture_of "$package")
Section=${sections[$package]}
Priority=optional
EOF
    [[ $(dpkg-deb -f "$deb" Maintainer) =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] ||
      fail "$package: Maintainer: $(dpkg-deb -f "$deb" Maintainer)"
    [[ $(dpkg-deb -f "$deb" Homepage) == https://* ]] || fail "$package: Homepage: $(dpkg-deb -f "$deb" Homepage)"

    diff -u <(expected_files "$package" "$version" | sort) <(dpkg-deb -c "$deb" | awk '$6 != "./" {
        print $1, $2, $6 ($7 == "->" ? " -> " $8 : "")}' | sort) ||
      fail "$package: its files differ from the expected ones (- expected, + found)"

    local unpacked=$scratch/$package
    dpkg-deb -x "$deb" "$unpacked"
    dpkg-deb -e "$deb" "$unpacked/DEBIAN"

    # Each library a program or library loads must be a dependency, with a version.
    local depends elf library path owner
    depends=$(dpkg-deb -f "$deb" Depends)
    while read -r elf; do
      while read -r library path; do
        owner=$(package_of_library "$path") || fail "no package has $path, which $elf loads"
        [[ ", $depends" == *", $owner (>= "* ]] || fail "$elf loads $library of $owner; Depends: $depends"
      done < <(ldd "$elf" | awk '$2 == "=>" && $3 ~ /^\// {print $1, $3}')
    done < <(find "$unpacked/usr" -type f \( -perm -u+x -o -name '*.so.*' \))

    # The licences, whole: the program's and zlib's.
    local source_dir copyright
    source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
    copyright=$(<"$unpacked/usr/share/doc/$package/copyright")
    [[ $copyright == "$package, "* ]] || fail "$package: the copyright file is not its own: ${copyright%%$'\n'*}"
    [[ $copyright == *"$(<"$source_dir/LICENSE")"* ]] || fail "$package: the copyright file lacks the LICENSE"
    [[ $copyright == *"$(<"$source_dir/THIRD-PARTY-NOTICES")"* ]] || fail "$package: the copyright lacks zlib's notice"
    zcat "$unpacked/usr/share/doc/$package/changelog.gz" | head -1 | grep -q "^fendrilux-cli ($version) " ||
      fail "$package: the changelog's latest entry is not for $version"
    echo "$package: contents as expected; Depends: $depends"
  done

  # What the packages say of each other, and their control files.
  local control=$scratch/libfendrilux1/DEBIAN
  [[ $(<"$control/shlibs") == "libfendrilux 1 libfendrilux1 (>= $version)" ]] ||
    fail "libfendrilux1's shlibs: $(<"$control/shlibs")"
  [[ $(<"$control/triggers") == "activate-noawait ldconfig" && ! -e $control/postinst && ! -e $control/postrm ]] ||
    fail "libfendrilux1 should update the loader's cache by the ldconfig trigger alone: $(ls "$control")"
  [[ $(dpkg-deb -f "$(deb_of "$dir" libfendrilux-dev "$version")" Depends) == \
     "libfendrilux1 (= $version), zlib1g-dev" ]] || fail "libfendrilux-dev's Depends"
  [[ $(dpkg-deb -f "$(deb_of "$dir" python3-fendrilux "$version")" Depends) == \
     "python3:any, libfendrilux1 (>= $version)" ]] || fail "python3-fendrilux's Depends"
  [[ -x $scratch/python3-fendrilux/DEBIAN/postinst && -x $scratch/python3-fendrilux/DEBIAN/prerm ]] ||
    fail "python3-fendrilux compiles and removes its byte code by its postinst and prerm"
}

run_lintian() {
  local dir=$1 version=$2 package debs=()
  for package in "${packages[@]}"; do
    debs+=("$(deb_of "$dir" "$package" "$version")")
  done
  # Notes are shown; an error or a warning fails.
  lintian --fail-on error,warning --display-info "${debs[@]}" || fail "lintian found errors or warnings"
  echo "lintian: no errors, no warnings"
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
  local dir=$1 version=$2 package debs=()
  if [[ $(id -u) -ne 0 ]]; then
    echo "skipped: installing a package needs root"
    exit 77
  fi
  # One such test at a time on the machine, however many builds run theirs.
  exec 9>/run/lock/fendrilux-cli-deb-test.lock
  flock -w 600 9 || fail "another install test holds the lock for more than 10 minutes"
  for package in "${packages[@]}"; do
    if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q ' installed$'; then
      echo "skipped: $package is installed on this machine, and the test would replace it" \
        "(dpkg --purge ${packages[*]} removes them)"
      exit 77
    fi
    debs+=("$(deb_of "$dir" "$package" "$version")")
  done
  installed=yes
  dpkg_waiting -i "${debs[@]}" || fail "dpkg -i failed"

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

  # The library, its examples and its Python module, as installed.
  bash "$(dirname "${BASH_SOURCE[0]}")/installed-check.sh" system "$scratch/library" || fail "the installed library"

  # Their files, and the folders that are theirs alone (the Python module's
  # with its byte code).
  local path owned=(/usr/include/fendrilux "/usr/lib/$(gcc -print-multiarch)/cmake/Fendrilux"
                    /usr/lib/python3/dist-packages/fendrilux)
  for package in "${packages[@]}"; do
    owned+=("/usr/share/doc/$package")
  done
  while read -r path; do
    [[ -f $path || -L $path ]] && owned+=("$path")
  done < <(dpkg -L "${packages[@]}")
  installed=""
  dpkg_waiting --purge "${packages[@]}" || fail "dpkg --purge failed"
  for path in "${owned[@]}"; do
    [[ ! -e $path && ! -L $path ]] || fail "$path is left after the packages' removal"
  done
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
