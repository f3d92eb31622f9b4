#!/usr/bin/env bash
# Configures and builds into the given folder: build.sh FOLDER [CMAKE OPTIONS...]
set -euo pipefail
folder=$1
shift
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S "$root" -B "$root/$folder" "$@" >/dev/null
cmake --build "$root/$folder" -j "$jobs"
