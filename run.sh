#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine if needed, builds the release build into
# build/ and starts the IDE. Arguments are passed to the IDE (files to open).
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh
bash scripts/build.sh build -DCMAKE_BUILD_TYPE=Release
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  echo "error: no display found (DISPLAY is not set); start the IDE from a desktop session or under Xvfb." >&2
  exit 1
fi
exec ./build/tovaro "$@"
