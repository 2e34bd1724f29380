#!/usr/bin/env bash
# The manual page and the English help (menu "?") tell the same game: the
# page names every key of the help's table of keys and no other, and every
# command and option the help's "Keys and mouse" and "Menus" sections name in
# bold. The help is what the game shows; the page is written from it by hand,
# so a key or a command added to one and forgotten in the other is caught here.
# Usage: manual_page_test.sh <manual page source> <English help>
set -uo pipefail
page="$1"
help="$2"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The keys of the keyboard among comma- or "or"-separated names; the mouse's
# entries are told in words that differ between the two and are left out.
keys_only() {
  sed 's/^ *//; s/ *$//; s/^the //' | tr 'A-Z' 'a-z' |
    grep -Ex 'f[0-9]{1,2}|[a-z]|pause|enter|return|space|tab|escape|backspace|delete|home|end|arrow keys' | sort -u
}

# The help's table of keys: the first cell of each row of the section.
help_keys="$(sed -n '/<h2 id="touches">/,/<\/table>/p' "$help" |
  sed -n 's|.*<tr><td>\([^<]*\)</td>.*|\1|p' | sed 's/ or /\n/g; s/, /\n/g' | keys_only)"
# The page's: the tag line after each .TP of its section of keys, without
# its font macro, quotes and escapes.
page_keys="$(sed -n '/^\.SH KEYS AND MOUSE/,/^\.SH /p' "$page" | sed -n '/^\.TP/{n;p}' |
  sed 's/^\.[A-Z]* //; s/"//g; s/\\-/-/g' | sed 's/ *, */\n/g' | keys_only)"

echo "help: $(tr '\n' ' ' <<<"$help_keys")"
echo "page: $(tr '\n' ' ' <<<"$page_keys")"
# An empty or short list would pass the comparison without proving anything.
[ "$(wc -l <<<"$help_keys")" -ge 8 ] || fail "read only these keys from the help: $help_keys"
missing="$(comm -23 <(echo "$help_keys") <(echo "$page_keys"))"
extra="$(comm -13 <(echo "$help_keys") <(echo "$page_keys"))"
[ -z "$missing" ] || fail "the manual page leaves out: $(tr '\n' ' ' <<<"$missing")"
[ -z "$extra" ] || fail "the manual page names keys the help does not: $(tr '\n' ' ' <<<"$extra")"

# The page as a reader sees it, in plain ASCII on lines long enough that no
# name is broken, spaces squeezed.
text="$(LC_ALL=C MANWIDTH=1000 man -E ascii -l "$page" 2>/dev/null | tr -s ' \n' '  ')"
[ -n "$text" ] || fail "man cannot render $page"
while IFS= read -r name; do
  [ -n "$name" ] || continue
  grep -Fqi -- "$name" <<<"$text" || fail "the manual page does not name \"$name\""
done < <(sed -n '/<h2 id="touches">/,/<h2 id="table">/p' "$help" | tr '\n' ' ' |
  grep -o '<b>[^<]*</b>' | sed 's|</*b>||g; s/  */ /g' | sort -u)

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "manual page check passed"
