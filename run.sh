#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine if needed, builds the release build into
# build/ and starts the IDE. Arguments are passed to the IDE (files to open).
set -euo pipefail
cd "$(dirname "$0")"
# Said before the set-up and the build, which take a minute or more.
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  echo "no display: neither DISPLAY nor WAYLAND_DISPLAY is set (under Xvfb: DISPLAY=:99 ./run.sh)" >&2
  exit 1
fi
bash scripts/setup.sh
bash scripts/build.sh build -DCMAKE_BUILD_TYPE=Release
exec ./build/tovaro "$@"
