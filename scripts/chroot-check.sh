#!/usr/bin/env bash
# Runs the README's two commands in a fresh Debian system made with
# debootstrap, as a player would on a new machine:
#   1. scripts/setup.sh as an ordinary user without sudo must stop with the
#      one apt-get line to run as root;
#   2. with sudo given to that user, ./test.sh installs what the build needs
#      through sudo, builds and runs every test;
#   3. ./play.sh --version: the second command, up to the program itself. A
#      chroot has no display, so the game prints its version and exits
#      instead of opening its window;
#   4. the package the README makes with cpack installs with apt, runs from
#      the player's PATH and purges.
# The system is built in a new folder and removed afterwards (--keep leaves
# it). The chroot's /proc, /sys, /dev, /dev/pts and /dev/shm are mounted by
# this script and unmounted by it on any exit; every command runs in a PID
# namespace of its own, so nothing it started outlives it.
# The committed state (HEAD) of the repository is what is tested.
# Needs root, debootstrap and git. Usage:
#   scripts/chroot-check.sh [--keep] [--mirror URL] [--bases DIR] [--deb FILE] RELEASE
# RELEASE: bookworm, trixie. With --bases, the untouched output of
# debootstrap is kept as DIR/RELEASE.tar and unpacked from there by later
# runs, which then skip debootstrap's long first stage; every run still
# starts from a system nothing has run in. With --deb, only the last step
# runs, on that package (one built on another release, say).
set -euo pipefail

keep=false
mirror=http://deb.debian.org/debian
bases=""
deb=""
while (($#)); do
  case "$1" in
    --keep) keep=true; shift ;;
    --mirror) mirror="$2"; shift 2 ;;
    --bases) bases="$2"; shift 2 ;;
    --deb) deb="$(realpath "$2")"; shift 2 ;;
    -*) echo "unknown option '$1'" >&2; exit 2 ;;
    *) break ;;
  esac
done
if [ $# -ne 1 ]; then
  echo "Usage: $0 [--keep] [--mirror URL] [--bases DIR] [--deb FILE] RELEASE" >&2
  exit 2
fi
release="$1"
[ "$(id -u)" -eq 0 ] || { echo "chroot-check.sh needs root (debootstrap, mount, chroot)." >&2; exit 2; }
for tool in debootstrap git unshare; do
  command -v "$tool" >/dev/null || { echo "chroot-check.sh needs $tool." >&2; exit 2; }
done

source_dir="$(cd "$(dirname "$0")/.." && pwd)"
root="$(mktemp -d "${TMPDIR:-/var/tmp}/mornelle-$release.XXXXXX")"
# mktemp's folder is the chroot's /, which every user has to get through.
chmod 755 "$root"
started=$SECONDS
mounted=()

say() { printf '[%4ds] %s\n' $((SECONDS - started)) "$*"; }

# Processes whose root is the chroot: none should be left, but a stray one
# would keep its mounts busy.
stop_leftovers() {
  local dir
  for dir in /proc/[0-9]*; do
    [ "$(readlink "$dir/root" 2>/dev/null)" = "$root" ] && kill -KILL "${dir#/proc/}" 2>/dev/null &&
      say "stopped process ${dir#/proc/}"
  done
  return 0
}

teardown() {
  local status=$? i
  stop_leftovers
  for ((i = ${#mounted[@]} - 1; i >= 0; --i)); do
    umount "${mounted[i]}" 2>/dev/null || umount --lazy "${mounted[i]}" || say "could not unmount ${mounted[i]}"
  done
  if grep -q " $root" /proc/mounts; then
    say "still mounted under $root, left in place:"
    grep " $root" /proc/mounts
  elif $keep; then
    say "kept $root"
  else
    rm -rf --one-file-system "$root"
  fi
  say "done, exit status $status"
  exit "$status"
}
trap teardown EXIT
trap 'exit 130' INT TERM

mount_in() { # mount_in TARGET MOUNT-ARGUMENTS...
  local target="$root$1"
  shift
  mkdir -p "$target"
  mount "$@" "$target"
  mounted+=("$target")
  # Nothing mounted below it may reach the host's own /dev.
  mount --make-private "$target"
}

# A command in the chroot, in a PID namespace of its own: when it ends, the
# kernel ends every process it left. The namespace gets its own /proc, as a
# booted system has (in a mount namespace of its own, so the host never sees
# it): under the host's /proc, Debian 13's D-Bus gave each client the id the
# host numbers it by, which the client itself does not know, and a screen
# reader's client could not find the game by its process id.
in_chroot() { # in_chroot USER COMMAND...
  local user="$1" home=/root
  shift
  [ "$user" = root ] || home="/home/$user"
  unshare --pid --fork --kill-child --mount --mount-proc="$root/proc" -- chroot --userspec="$user:$user" "$root" \
    env -i HOME="$home" USER="$user" LOGNAME="$user" PATH=/usr/local/bin:/usr/bin:/bin:/usr/sbin:/sbin \
    LANG=C.UTF-8 TERM=dumb "$@"
}

# Installs a package file (a path inside the chroot) with apt, runs the game
# as the player and purges it again.
install_package() {
  in_chroot root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$1" >/dev/null
  in_chroot root dpkg-query -W -f='${Package} ${Version}: ${Depends}\n' mornelle
  # A login shell, for the PATH a player has (/usr/games is in it); the
  # interface font is fontconfig's sans-serif, which must not be a mono one.
  in_chroot player bash -lc 'command -v mornelle && mornelle --version && echo "sans-serif: $(fc-match sans-serif)"'
  in_chroot root env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q mornelle >/dev/null
  in_chroot root sh -c '! dpkg-query -W mornelle 2>/dev/null && [ ! -e /usr/lib/mornelle ] && [ ! -e /usr/games/mornelle ]'
  echo "purged: no package, no /usr/lib/mornelle, no /usr/games/mornelle"
}

if [ -n "$bases" ] && [ -f "$bases/$release.tar" ]; then
  say "unpacking the debootstrap output $bases/$release.tar into $root"
  tar -xpf "$bases/$release.tar" -C "$root"
else
  say "debootstrap $release from $mirror into $root"
  debootstrap --variant=minbase "$release" "$root" "$mirror" >"$root.debootstrap.log" 2>&1 ||
    { tail -n 30 "$root.debootstrap.log"; rm -f "$root.debootstrap.log"; exit 1; }
  rm -f "$root.debootstrap.log"
  if [ -n "$bases" ]; then
    mkdir -p "$bases"
    tar -cpf "$bases/$release.tar.part" -C "$root" . && mv "$bases/$release.tar.part" "$bases/$release.tar"
  fi
fi
say "system ready"

mount_in /proc -t proc proc
mount_in /sys -t sysfs sysfs
mount_in /dev --bind /dev
mount_in /dev/pts --bind /dev/pts
mount_in /dev/shm -t tmpfs tmpfs

# The updates and security archives, as an installed system has them.
security_mirror="${mirror%/debian}/debian-security"
cat >"$root/etc/apt/sources.list" <<EOF
deb $mirror $release main
deb $mirror $release-updates main
deb $security_mirror $release-security main
EOF
cp /etc/resolv.conf "$root/etc/resolv.conf"
echo "127.0.0.1 localhost $(cat "$root/etc/hostname" 2>/dev/null || hostname)" >"$root/etc/hosts"
in_chroot root useradd --create-home --shell /bin/bash player
if [ -n "$deb" ]; then
  cp "$deb" "$root/tmp/"
  in_chroot root bash -c 'apt-get update -q >/dev/null'
  install_package "/tmp/$(basename "$deb")"
  say "the package passed on $release"
  exit 0
fi
git clone --quiet --no-local "$source_dir" "$root/home/player/mornelle"
in_chroot root chown -R player:player /home/player/mornelle
say "testing $(git -C "$source_dir" log -1 --format='%h %s')"
grep PRETTY_NAME "$root/etc/os-release"

say "1. scripts/setup.sh as a user without sudo"
set +e
message="$(in_chroot player bash -c 'cd ~/mornelle && scripts/setup.sh' 2>&1)"
status=$?
set -e
echo "$message"
[ "$status" -ne 0 ] || { say "FAIL: setup.sh went on without root"; exit 1; }
grep -q 'as root, run "apt-get install ' <<<"$message" || { say "FAIL: setup.sh did not say what to run as root"; exit 1; }

say "2. ./test.sh as a user with sudo"
in_chroot root bash -c 'apt-get update -q >/dev/null && DEBIAN_FRONTEND=noninteractive apt-get install -y -q sudo >/dev/null'
echo 'player ALL=(ALL) NOPASSWD: ALL' >"$root/etc/sudoers.d/player"
chmod 0440 "$root/etc/sudoers.d/player"
in_chroot player bash -c 'cd ~/mornelle && ./test.sh'
say "./test.sh passed"

say "3. ./play.sh --version"
in_chroot player bash -c 'cd ~/mornelle && ./play.sh --version'
say "4. the README's package: cpack, apt install, run, purge"
in_chroot player bash -c 'cd ~/mornelle/build/default && cpack >/dev/null && ls mornelle_*.deb'
package="$(cd "$root" && ls home/player/mornelle/build/default/mornelle_*.deb)"
install_package "/$package"
say "all passed on $release"
