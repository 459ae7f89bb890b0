#!/usr/bin/env bash
# Makes, once, a private tree in which the 32-bit Windows programs can run:
# Debian's i386 Wine (the same version as the installed wine64) with the
# libraries it loads, and qemu-i386, the emulator that runs its 32-bit Linux
# code on a kernel that cannot. Nothing is installed into the system: the
# packages come through apt with a private configuration and are unpacked
# under DIR; scripts/wine32-namespace.sh puts them in place for one command.
#
#   wine32-setup.sh DIR
#
# Says nothing when DIR is already complete; ends non-zero with a message
# when the packages cannot be had.
set -euo pipefail

if (($# != 1)); then
  echo "usage: $0 DIR" >&2
  exit 2
fi
dir=$(realpath -m "$1")
tree=$dir/root
[[ -e $dir/.complete ]] && exit 0

fail() {
  echo "wine32-setup: $*" >&2
  exit 1
}

wine_version=$(dpkg-query -W -f='${Version}' libwine 2>/dev/null) ||
  fail "libwine (wine64) is not installed"
. /etc/os-release
codename=${VERSION_CODENAME:?}

echo "Setting up 32-bit Wine and qemu-i386 in $dir (a download of some 200 MB, once)"
rm -rf "$dir"
apt_dir=$dir/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$apt_dir/etc" "$tree"
: >"$apt_dir/status"

# The machine's own Debian archives (the ones signed by Debian's keyring),
# and the backports suite of its release for a recent qemu.
debian_sources() {
  local file
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -f $file ]] || continue
    awk '$1 == "deb" && ($0 !~ /signed-by=/ || $0 ~ /debian-archive-keyring/)' "$file"
  done
  for file in /etc/apt/sources.list.d/*.sources; do
    [[ -f $file ]] || continue
    # deb822 stanzas, one "deb [signed-by=...] URI SUITE COMPONENTS" line per
    # URI and suite.
    awk -v RS= -F '\n' '{
      types = uris = suites = components = keyring = ""; enabled = 1
      for (i = 1; i <= NF; i++) {
        if ($i ~ /^#/) continue
        split($i, kv, ":[ \t]*"); key = tolower(kv[1]); value = substr($i, length(kv[1]) + 2)
        sub(/^[ \t]+/, "", value)
        if (key == "types") types = value
        else if (key == "uris") uris = value
        else if (key == "suites") suites = value
        else if (key == "components") components = value
        else if (key == "signed-by") keyring = value
        else if (key == "enabled" && tolower(value) == "no") enabled = 0
      }
      if (!enabled || types !~ /(^| )deb( |$)/) next
      if (keyring != "" && keyring !~ /debian-archive-keyring/) next
      option = keyring == "" ? "" : "[signed-by=" keyring "] "
      n = split(uris, u, /[ \t]+/); m = split(suites, s, /[ \t]+/)
      for (i = 1; i <= n; i++) for (j = 1; j <= m; j++)
        print "deb " option u[i] " " s[j] " " components
    }' "$file"
  done
}
sources=$(debian_sources)
backports=$(awk -v suite="$codename" '$0 ~ " " suite " " { sub(" " suite " ", " " suite "-backports "); print; exit }' <<<"$sources")
[[ -n $backports ]] || fail "no Debian archive for $codename among the machine's apt sources"
printf '%s\n' "$sources" "$backports" >"$apt_dir/etc/sources.list"

# Only private directories, so no locks: the system's apt may be busy meanwhile.
apt_private() {
  local arch=$1
  shift
  apt-get -q -o Dir::Etc::sourcelist="$apt_dir/etc/sources.list" -o Dir::Etc::sourceparts=- \
    -o Dir::State="$apt_dir" -o Dir::State::lists="$apt_dir/lists" -o Dir::State::status="$apt_dir/status" \
    -o Dir::Cache="$apt_dir" -o Dir::Cache::archives="$apt_dir/archives" \
    -o APT::Architecture="$arch" -o APT::Architectures="$arch" \
    -o APT::Sandbox::User=root -o Debug::NoLocking=true "$@"
}

log=$dir/download.log
download() {
  local arch=$1
  shift
  apt_private "$arch" update >>"$log" 2>&1 &&
    apt_private "$arch" "$@" >>"$log" 2>&1 ||
    fail "the download of the $arch packages failed; see $log"
}

# The i386 Wine and what it loads: its dependencies, and the X libraries
# that winex11 opens at run time.
download i386 install -y --download-only --no-install-recommends \
  "wine32=$wine_version" "libwine=$wine_version" \
  libxcomposite1 libxcursor1 libxfixes3 libxi6 libxinerama1 libxrandr2 libxrender1 libxxf86vm1 \
  libgnutls30 libdbus-1-3
# qemu-user from backports starts a Wine window in seconds, the release's
# own one takes a minute. It is linked statically: the package alone does.
mkdir -p "$apt_dir/qemu"
(cd "$apt_dir/qemu" && download amd64 download "qemu-user/$codename-backports")

for package in "$apt_dir"/archives/*.deb; do
  dpkg-deb -x "$package" "$tree"
done
# Of qemu-user's emulators, the i386 one.
dpkg-deb --fsys-tarfile "$apt_dir"/qemu/qemu-user_*.deb | tar -x -C "$tree" ./usr/bin/qemu-i386
# The packages' /lib is the system's /usr/lib.
if [[ -d $tree/lib && ! -L $tree/lib ]]; then
  cp -a "$tree/lib/." "$tree/usr/lib/"
  rm -rf "$tree/lib"
fi
[[ -x $tree/usr/bin/qemu-i386 && -x $tree/usr/lib/wine/wine ]] || fail "the unpacked packages lack qemu-i386 or the Wine loader"
# The tree's /usr/lib goes over the system's: keep there only the i386
# libraries, their loader (which replaces the one of the 64-bit system's
# 32-bit compatibility libraries, should they be installed) and Wine's 32-bit
# loader. The Wine server stays the system's 64-bit one.
find "$tree/usr/lib" -mindepth 1 -maxdepth 1 ! -name i386-linux-gnu ! -name ld-linux.so.2 ! -name wine -exec rm -rf {} +
rm -f "$tree"/usr/lib/wine/wineserver*

# What libwine's install script does: the mingw zlib becomes a Wine builtin
# DLL (its DOS stub replaced by Wine's mark); without it USER32.dll fails.
zlib=$tree/usr/i686-w64-mingw32/lib/zlib1.dll
builtin_zlib=$tree/usr/lib/i386-linux-gnu/wine/i386-windows/zlib1.dll
{
  head -c 64 "$zlib"
  printf 'Wine builtin DLL'
  head -c 16 /dev/zero
  tail -c +97 "$zlib"
} >"$builtin_zlib"

rm -rf "$apt_dir/lists" "$apt_dir/archives" "$apt_dir/qemu"
touch "$dir/.complete"
