#!/usr/bin/env bash
# The program and its two modules carry what the hardening flags leave in an
# ELF file, read with readelf as Debian's hardening-check reads it: a
# read-only relocation segment (GNU_RELRO) resolved at start-up (BIND_NOW),
# the stack protector's failure handler, and, for the program, position
# independence and glibc's checked functions. The modules are built with the
# same fortify level, but none of their calls has a size the compiler can
# check, so their imports cannot show it.
# Usage: hardening_test.sh <game folder>
set -uo pipefail
folder="$1"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# file | what it must show (relro, now, pie, stack, fortify)
cases=(
  "Mornelle|relro now pie stack fortify"
  "mornelle-audio.so|relro now stack"
  "mornelle-print.so|relro now stack"
)
for c in "${cases[@]}"; do
  IFS='|' read -r file wanted <<<"$c"
  path="$folder/$file"
  [ -f "$path" ] || { fail "$file is not in $folder"; continue; }
  headers="$(readelf --program-headers --wide "$path")"
  dynamic="$(readelf --dynamic "$path")"
  imports="$(readelf --dyn-syms --wide "$path" | awk '$7 == "UND" { print $8 }' | sed 's/@.*//')"
  shown=()
  grep -q 'GNU_RELRO' <<<"$headers" && shown+=(relro)
  grep -Eq '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW' <<<"$dynamic" && shown+=(now)
  grep -Eq '\(FLAGS_1\).*PIE' <<<"$dynamic" && shown+=(pie)
  grep -qx '__stack_chk_fail' <<<"$imports" && shown+=(stack)
  grep -Eq '^__[a-z_]+_chk$' <<<"$(grep -vx '__stack_chk_fail' <<<"$imports")" && shown+=(fortify)
  echo "== $file: ${shown[*]}"
  for want in $wanted; do
    [[ " ${shown[*]} " == *" $want "* ]] || fail "$file: no $want"
  done
done

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "hardening check passed"
