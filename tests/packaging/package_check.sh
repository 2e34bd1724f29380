#!/usr/bin/env bash
# Builds the Debian package from a finished build and inspects it: its
# control fields and dependencies, every file a player and a desktop need,
# nothing a player wrote, the maintainer script, and the desktop entry,
# AppStream metadata and manual page through their validators.
# Usage: package_check.sh <build folder> <version>
set -euo pipefail
build="$1"
version="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
deb="$work/out/mornelle_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { ls "$work/out"; echo "FAIL: no $deb"; exit 1; }
echo "== $(basename "$deb")"
dpkg-deb --info "$deb"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = mornelle ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)'"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
# Each dependency, alternatives split apart, without its version.
field Depends | tr ',|' '\n\n' | sed 's/(.*//; s/ //g' | sed '/^$/d' >"$work/depends"
# The Qt libraries' packages change names between releases (Debian 13's
# libqt6core6t64), so the names come from the packages that hold, on the
# building system, each Qt library the program and its modules link.
dpkg-deb --extract "$deb" "$work/root"
qt_libraries="$(for file in Mornelle mornelle-audio.so mornelle-print.so; do
  readelf --dynamic "$work/root/usr/lib/mornelle/$file" | sed -n 's/.*(NEEDED).*\[\(libQt6.*\)\]/\1/p'
done | sort -u)"
[ "$(wc -l <<<"$qt_libraries")" -ge 5 ] || fail "the packaged program links only: $qt_libraries"
for library in $qt_libraries; do
  # awk reads to the end: leaving early would break ldconfig's pipe.
  path="$(ldconfig -p | awk -v lib="$library" '$1 == lib && !found { found = $NF } END { print found }')"
  [ -n "$path" ] || { fail "$library is not installed here"; continue; }
  owner="$(dpkg -S "$(readlink -f "$path")" 2>/dev/null | awk -F: 'NR == 1 { print $1 }')"
  [ -n "$owner" ] || { fail "no package holds $path"; continue; }
  grep -Fxq -- "$owner" "$work/depends" || fail "Depends lacks $owner (for $library)"
done
# What the program reads at run time without linking it has to be named.
for package in fonts-liberation2 fonts-dejavu-core qt6-translations-l10n; do
  grep -Fxq -- "$package" "$work/depends" || fail "Depends lacks $package"
done
dpkg-deb --info "$deb" prerm | grep -q 'Mornelle.ini' || fail "no prerm script that takes a player's files"
# The modules are the game's, not the system's: no script runs ldconfig.
for script in postinst postrm; do
  dpkg-deb --info "$deb" "$script" >/dev/null 2>&1 && fail "a $script script: $(dpkg-deb --info "$deb" "$script")"
done

echo "== contents"
dpkg-deb --contents "$deb" >"$work/contents"
cat "$work/contents"
# Paths only, without the leading "." (symbolic links keep their target).
awk '{ for (i = 6; i <= NF; ++i) printf "%s%s", $i, (i < NF ? " " : "\n") }' "$work/contents" | sed 's|^\./|/|' >"$work/paths"

expected=(
  "/usr/games/mornelle -> ../lib/mornelle/Mornelle"
  /usr/lib/mornelle/Mornelle /usr/lib/mornelle/mornelle-audio.so /usr/lib/mornelle/mornelle-print.so
  /usr/lib/mornelle/Standards.bmp /usr/lib/mornelle/aquarium.bmp
  /usr/lib/mornelle/Aides/Mornelle.html /usr/lib/mornelle/Aides/Plateau.png
  /usr/share/applications/mornelle.desktop
  /usr/share/metainfo/io.github.mornelle.Mornelle.metainfo.xml
  /usr/share/man/man6/mornelle.6.gz
  /usr/share/doc/mornelle/copyright /usr/share/doc/mornelle/changelog.gz
)
for code in en de it pt es pl; do expected+=("/usr/lib/mornelle/Aides/Mornelle.$code.html"); done
for sound in Shuffle1 Pick Pop Slurp inp Zoum1 Ricochet Tyrol Tambour2 Clip; do
  expected+=("/usr/lib/mornelle/Sounds/$sound.wav")
done
for size in 16 22 24 32 48 64 128 256; do expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/mornelle.png"); done
expected+=(/usr/share/icons/hicolor/symbolic/apps/mornelle-symbolic.svg)
for path in "${expected[@]}"; do
  grep -Fxq -- "$path" "$work/paths" || fail "missing $path"
done
# Each icon has the size of its folder: a PNG's width and height are the
# big-endian words at bytes 16 and 20.
for size in 16 22 24 32 48 64 128 256; do
  png="$work/root/usr/share/icons/hicolor/${size}x${size}/apps/mornelle.png"
  [ -f "$png" ] || continue
  dimensions="$(od -An -tu1 -j16 -N8 "$png" | awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }')"
  [ "$dimensions" = "${size}x${size}" ] || fail "the ${size}x${size} icon is $dimensions"
done
grep -q 'viewBox="0 0 16 16"' "$work/root/usr/share/icons/hicolor/symbolic/apps/mornelle-symbolic.svg" 2>/dev/null ||
  fail "the symbolic icon is not drawn on a 16 px grid"
# The changelog's newest entry is this version's, from the release notes.
changelog="$(gzip -dc "$work/root/usr/share/doc/mornelle/changelog.gz" 2>/dev/null)"
[ "$(head -n1 <<<"$changelog")" = "mornelle ($version) unstable; urgency=medium" ] ||
  fail "the changelog begins: $(head -n1 <<<"$changelog")"
grep -Eq '^  \* ' <<<"$changelog" || fail "the changelog has no item"
# The program folder holds what the build put there and nothing a player wrote.
grep -Eq '/(Mornelle\.ini|Scores\.DAT)$' "$work/paths" && fail "a player's settings or scores are packaged"
top="$(grep -E '^/usr/lib/mornelle/[^/]+/?$' "$work/paths" | sed 's|^/usr/lib/mornelle/||; s|/$||' | LC_ALL=C sort | tr '\n' ' ')"
[ "$top" = "Aides Images Mornelle Motifs Sounds Standards.bmp aquarium.bmp mornelle-audio.so mornelle-print.so " ] || fail "program folder holds: $top"

echo "== validators"
desktop-file-validate "$work/root/usr/share/applications/mornelle.desktop" && echo "desktop-file-validate: no message" \
  || fail "desktop-file-validate"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/io.github.mornelle.Mornelle.metainfo.xml" \
  || fail "appstreamcli validate"
# Debian's own checks: informational and pedantic tags are taken as they
# are, errors and warnings are not.
lintian --fail-on error,warning "$deb" >"$work/lintian" 2>&1 ||
  fail "lintian: $(grep -E '^[EW]:' "$work/lintian" || cat "$work/lintian")"
echo "lintian: $(grep -c '^[EW]:' "$work/lintian") errors and warnings"
man_warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$work/root/usr/share/man/man6/mornelle.6.gz" 2>&1 >/dev/null)"
[ -z "$man_warnings" ] && echo "man --warnings: no message" || fail "manual page: $man_warnings"
# The packaged program is stripped and runs from its launcher.
for file in Mornelle mornelle-audio.so mornelle-print.so; do
  readelf --sections "$work/root/usr/lib/mornelle/$file" | grep -q '\.debug_info' && fail "the packaged $file is not stripped"
done
# The packaged modules are whole, each with its libraries and its entry.
bash "$(dirname "$0")/linked_libraries_test.sh" "$work/root/usr/lib/mornelle" || fail "the packaged program's libraries"
packaged_version="$("$work/root/usr/games/mornelle" --version)" || fail "the packaged program does not run"
[ "$packaged_version" = "Mornelle $version" ] || fail "packaged --version says '$packaged_version'"

if [ "$failures" -ne 0 ]; then
  echo "$failures failure(s)"
  exit 1
fi
echo "package check passed"
