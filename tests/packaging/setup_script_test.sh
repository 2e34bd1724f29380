#!/usr/bin/env bash
# scripts/setup.sh run by an ordinary user with a package missing: without a
# usable sudo it says in one line what root has to run and stops before
# apt-get; through sudo, whose env_reset drops the caller's variables,
# apt-get still gets DEBIAN_FRONTEND=noninteractive. The script runs from a
# copy with stand-ins for dpkg-query (one package missing), apt-get and cmake
# (which record how they were called) and, per case, for sudo; its PATH
# holds nothing else, so the machine's own sudo and apt-get are never
# reached. Run as root, the cases drop to the user nobody.
# Usage: setup_script_test.sh <project folder>
set -uo pipefail
project="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

as_user=()
if [ "$(id -u)" -eq 0 ]; then as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups); fi

mkdir -p "$work/project/scripts"
cp "$project/scripts/setup.sh" "$work/project/scripts/"
# Writable by the user the cases run as: the stand-ins record their calls here.
touch "$work/calls"
chmod 666 "$work/calls"

# The tools every case has, then one stand-in per file.
make_bin() {
  rm -rf "${work:?}/bin"
  mkdir -p "$work/bin"
  for tool in bash dirname grep id env cat; do ln -s "$(command -v "$tool")" "$work/bin/$tool"; done
  cat >"$work/bin/dpkg-query" <<'EOF'
#!/bin/bash
# Every package is installed but one.
[ "${!#}" = clang-format ] && exit 1
printf 'install ok installed'
EOF
  cat >"$work/bin/apt-get" <<EOF
#!/bin/bash
echo "apt-get \$* DEBIAN_FRONTEND=\${DEBIAN_FRONTEND:-unset}" >>"$work/calls"
EOF
  cat >"$work/bin/cmake" <<EOF
#!/bin/bash
echo "cmake \$*" >>"$work/calls"
EOF
  chmod 755 "$work/bin"/*
}

# The sudo stand-ins: none at all; one that refuses (a password nobody
# knows, or a user not in sudoers); one that lets the user through with the
# environment reset, as Debian's sudoers does.
write_sudo() {
  case "$1" in
    none) return ;;
    refuses) printf '#!/bin/bash\necho "Sorry, user may not run sudo." >&2\nexit 1\n' >"$work/bin/sudo" ;;
    admits) printf '#!/bin/bash\n[ "$1" = -v ] && exit 0\nexec /usr/bin/env -i PATH="$PATH" "$@"\n' >"$work/bin/sudo" ;;
  esac
  chmod 755 "$work/bin/sudo"
}

# sudo | exit status | apt-get calls (extended regex over the calls file)
cases=(
  "none|1|^$"
  "refuses|1|^$"
  "admits|0|^apt-get update -q .*apt-get install -y -q clang-format DEBIAN_FRONTEND=noninteractive"
)
for c in "${cases[@]}"; do
  IFS='|' read -r sudo want_status want_calls <<<"$c"
  name="sudo: $sudo"
  make_bin
  write_sudo "$sudo"
  : >"$work/calls"
  "${as_user[@]}" /usr/bin/env -i PATH="$work/bin" HOME="$work" \
    bash "$work/project/scripts/setup.sh" >"$work/out" 2>"$work/err"
  status=$?
  calls="$(grep '^apt-get' "$work/calls" | tr '\n' ' ' | sed 's/ $//')"
  [ "$status" = "$want_status" ] || fail "$name: exit status $status, expected $want_status ($(cat "$work/err"))"
  grep -Eq -- "$want_calls" <<<"$calls" || fail "$name: apt-get calls '$calls', expected '$want_calls'"
  if [ "$want_status" = 1 ]; then
    # One sentence, on one line, naming the exact command and the missing package.
    [ "$(grep -cv '^Sorry' "$work/err")" = 1 ] || fail "$name: says more than one line: $(cat "$work/err")"
    grep -Fq 'as root, run "apt-get install clang-format"' "$work/err" || fail "$name: says '$(cat "$work/err")'"
    grep -q '^cmake' "$work/calls" && fail "$name: went on to cmake"
  else
    grep -q '^cmake --build' "$work/calls" || fail "$name: did not go on to the build"
  fi
done

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "setup script: ${#cases[@]} cases passed"
