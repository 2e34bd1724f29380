#!/usr/bin/env bash
# Fails when a C++ file of the project drifts from .clang-format.
# Each clang-format major version places a few constructs differently with
# the same options, so only the version named in .clang-format can judge the
# code; another one reports the test skipped (exit 77) and says why.
set -euo pipefail
cd "$1"
if ! command -v clang-format >/dev/null; then
  echo "clang-format is not installed" >&2
  exit 1
fi
wanted="$(sed -n 's/^# FormattedWithMajorVersion: *\([0-9][0-9]*\) *$/\1/p' .clang-format)"
if [ -z "$wanted" ]; then
  echo ".clang-format names no 'FormattedWithMajorVersion'" >&2
  exit 1
fi
installed="$(clang-format --version | sed -n 's/.*clang-format version \([0-9][0-9]*\)\..*/\1/p')"
if [ "$installed" != "$wanted" ]; then
  echo "skipped: the code is formatted with clang-format $wanted, this is clang-format ${installed:-of an unknown version} ($(clang-format --version))"
  exit 77
fi
mapfile -t files < <(git ls-files '*.cpp' '*.h' 2>/dev/null || find src tests tools bench fuzz -name '*.cpp' -o -name '*.h')
clang-format --dry-run -Werror "${files[@]}"
echo "${#files[@]} files follow .clang-format (clang-format $installed)"
