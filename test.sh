#!/usr/bin/env bash
# Sets everything up if needed and runs every test. Under CI the build
# treats warnings as errors.
set -euo pipefail
cd "$(dirname "$0")"
preset=default
if [ "${CI:-}" = "true" ]; then preset=ci; fi
scripts/setup.sh "$preset"
ctest --preset "$preset" -j2
