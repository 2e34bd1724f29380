#!/usr/bin/env bash
# Fails when a C++ file of the project drifts from .clang-format.
set -euo pipefail
cd "$1"
if ! command -v clang-format >/dev/null; then
  echo "clang-format is not installed" >&2
  exit 1
fi
mapfile -t files < <(git ls-files '*.cpp' '*.h' 2>/dev/null || find src tests tools bench fuzz -name '*.cpp' -o -name '*.h')
clang-format --dry-run -Werror "${files[@]}"
echo "${#files[@]} files follow .clang-format"
