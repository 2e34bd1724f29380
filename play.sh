#!/usr/bin/env bash
# Sets everything up if needed and starts the game.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh default
exec build/default/Mornelle/Mornelle "$@"
