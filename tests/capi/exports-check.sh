#!/usr/bin/env bash
# The shared library as its callers' loaders see it.
#
#   exports-check.sh LIBRARY HEADER VERSION
#
# LIBRARY (libfendrilux.so) must lead to libfendrilux.so.VERSION, carry the
# SONAME of VERSION's major number and export, as defined functions, the
# functions HEADER declares and no other symbol.
set -uo pipefail
library=$1 header=$2 version=$3

fail() {
  echo "FAILED: $*" >&2
  exit 1
}

[[ $(basename "$(realpath "$library")") == "libfendrilux.so.$version" ]] ||
  fail "$library is $(realpath "$library"), not libfendrilux.so.$version"
soname=$(readelf -d "$library" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
[[ $soname == "libfendrilux.so.${version%%.*}" ]] || fail "the SONAME is \"$soname\""

# Each declaration begins with the export macro, its name on that line.
declared=$(grep -E '^FENDRILUX_API ' "$header" | grep -oE '\bfendrilux_[a-z0-9_]+\(' | tr -d '(' | sort)
exported=$(nm -D --defined-only "$library" | awk '{print $2 " " $3}' | sort -k2)
[[ -n $declared ]] || fail "no function declared in $header"
diff -u <(sed 's/^/T /' <<<"$declared") <(cat <<<"$exported") ||
  fail "the exported symbols differ from the header's functions (- declared, + exported)"
echo "$(wc -l <<<"$declared") functions exported, nothing else; SONAME $soname"
