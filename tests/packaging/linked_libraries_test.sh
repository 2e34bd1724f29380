#!/usr/bin/env bash
# The program links no library that the first frame does not need: Qt
# Multimedia (and the audio libraries under it) and Qt Print Support are in
# the modules beside it, which the program loads at their first use. Read
# from the ELF dynamic sections' NEEDED entries.
# Usage: linked_libraries_test.sh <game folder>
set -uo pipefail
folder="$1"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

needed() { readelf --dynamic "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }

# file | a library it must link | libraries it must not link (a pattern)
cases=(
  "Mornelle|libQt6Widgets.so.6|libQt6(Multimedia|PrintSupport|Network)"
  "mornelle-audio.so|libQt6Multimedia.so.6|libQt6PrintSupport"
  "mornelle-print.so|libQt6PrintSupport.so.6|libQt6Multimedia"
)
for c in "${cases[@]}"; do
  IFS='|' read -r file must never <<<"$c"
  path="$folder/$file"
  [ -f "$path" ] || { fail "$file is not in $folder"; continue; }
  libraries="$(needed "$path")"
  echo "== $file: $(tr '\n' ' ' <<<"$libraries")"
  # An empty list would pass the check below without proving anything.
  grep -Fxq -- "$must" <<<"$libraries" || fail "$file does not link $must"
  bad="$(grep -E -- "$never" <<<"$libraries")" && fail "$file links $(tr '\n' ' ' <<<"$bad")"
done

# Each module shows its entry and no other function of the game.
for c in "mornelle-audio.so|MornelleNewSoundPlayer" "mornelle-print.so|MornellePrintScores"; do
  IFS='|' read -r file entry <<<"$c"
  [ -f "$folder/$file" ] || continue
  shown="$(readelf --dyn-syms --wide "$folder/$file" | awk '$5 != "LOCAL" && $7 != "UND" && $4 == "FUNC" { print $8 }')"
  [ "$shown" = "$entry" ] || fail "$file shows: $(tr '\n' ' ' <<<"$shown")"
done

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "linked libraries check passed"
