#!/usr/bin/env bash
# Runs a command where 32-bit Windows programs run under Wine, on a kernel
# that cannot execute 32-bit code: in a private user and mount namespace, the
# i386 Linux programs go to qemu-i386 and the 32-bit Wine tree made by
# wine32-setup.sh is added to /usr/lib. Nothing outside the namespace changes,
# so the system's Wine and everyone else's programs stay as they are.
#
#   wine32-namespace.sh TREE COMMAND [ARGUMENT...]
#     TREE: the directory given to wine32-setup.sh
set -euo pipefail

if [[ ${1-} == --inside ]]; then
  root=$2
  shift 2
  # Kernels from 6.7 give each user namespace its own binfmt_misc: the rule
  # below is seen by this command and what it starts, nowhere else. Flag F
  # opens the emulator now, so it is found whatever the program's namespace.
  mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc ||
    { echo "$0: no binfmt_misc of this namespace's own (it needs Linux 6.7 or later)" >&2; exit 1; }
  elf_i386_magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
  elf_i386_mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
  printf '%s' ":qemu-i386:M::$elf_i386_magic:$elf_i386_mask:$root/usr/bin/qemu-i386:F" \
    >/proc/sys/fs/binfmt_misc/register
  # The tree's /usr/lib over the system's: /usr/lib/i386-linux-gnu with its
  # ld-linux.so.2, and the 32-bit loader beside the 64-bit Wine in
  # /usr/lib/wine (wine32-setup.sh leaves nothing else there).
  mount -t overlay overlay -o "ro,lowerdir=$root/usr/lib:/usr/lib" /usr/lib
  exec "$@"
fi

if (($# < 2)); then
  echo "usage: $0 TREE COMMAND [ARGUMENT...]" >&2
  exit 2
fi
tree=$(realpath "$1")
shift
[[ -e $tree/.complete ]] || { echo "$0: $tree is not a tree made by wine32-setup.sh" >&2; exit 1; }
exec unshare --user --map-root-user --mount -- bash "${BASH_SOURCE[0]}" --inside "$tree/root" "$@"
