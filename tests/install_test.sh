#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the result as a
# desktop would see it: the files in the freedesktop layout, a valid desktop
# entry and MIME type, and the installed program starting (offscreen) with
# its data from P/share/tovaro and nothing written into the prefix.
# Usage: install_test.sh BUILD_FOLDER
set -euo pipefail
build=$1
tmp=$(mktemp -d)
trap 'chmod -R u+w "$tmp"; rm -rf "$tmp"' EXIT
prefix="$tmp/前缀 with space"
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/tovaro bin/tqc share/tovaro/Color.cr share/tovaro/Dark.cr share/tovaro/examples/hello.tq \
         share/applications/tovaro.desktop share/mime/packages/tovaro.xml \
         share/icons/hicolor/scalable/apps/tovaro.svg share/tovaro/compile-server/CompileServer.class \
         share/tovaro/libs/keywords.tkts; do
  [[ -e "$prefix/$f" ]] || fail "$f is not installed"
done
[[ -d "$prefix/share/tovaro/libs" ]] || fail "share/tovaro/libs is not installed"
for size in 16 24 32 48 64 128 256; do
  png="$prefix/share/icons/hicolor/${size}x${size}/apps/tovaro.png"
  [[ -f "$png" ]] || fail "no ${size}x${size} icon"
  # The PNG header holds width and height as 4-byte big-endian numbers.
  read -r -a b <<<"$(od -An -tu1 -j16 -N8 "$png")"
  width=$(( (b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3] ))
  height=$(( (b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7] ))
  [[ $width == "$size" && $height == "$size" ]] || fail "${size}x${size} icon is ${width}x${height}"
done

desktop="$prefix/share/applications/tovaro.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
grep -qxF "Exec=\"$prefix/bin/tovaro\" %F" "$desktop" || fail "Exec does not name the installed program: $(grep ^Exec "$desktop")"
xmllint --noout "$prefix/share/mime/packages/tovaro.xml" || fail "MIME XML"
xmllint --noout "$prefix/share/icons/hicolor/scalable/apps/tovaro.svg" || fail "SVG"
update-mime-database "$prefix/share/mime"
grep -q '^50:text/x-tq:\*\.tq$' "$prefix/share/mime/globs2" || fail "*.tq is not text/x-tq"
update-desktop-database "$prefix/share/applications"
grep -q '^text/x-tq=tovaro.desktop;$' "$prefix/share/applications/mimeinfo.cache" || fail "tovaro does not open text/x-tq"

# The installed program, in a read-only prefix, with a home of its own.
listing() { (cd "$prefix" && find . | sort); }
before=$(listing)
chmod -R a-w "$prefix"
home="$tmp/home"
mkdir -p "$home"
chmod 700 "$home"
out=$(env -i PATH=/usr/bin:/bin HOME="$home" XDG_RUNTIME_DIR="$home" QT_QPA_PLATFORM=offscreen TOVARO_STARTUP_PROBE=quit \
      ASAN_OPTIONS=detect_leaks=0 "$prefix/bin/tovaro" --new-instance "$prefix/share/tovaro/examples/hello.tq" 2>&1) \
  || fail "the installed program did not start: $out"
grep -qxF "startup: colour file $prefix/share/tovaro/Color.cr" <<<"$out" || fail "colour file not found in the prefix: $out"
grep -qxF "startup: tip folder $prefix/share/tovaro/libs" <<<"$out" || fail "tip folder not found in the prefix: $out"
grep -q "first file painted" <<<"$out" || fail "the example did not open: $out"
[[ "$(listing)" == "$before" ]] || fail "the program wrote into the prefix"
echo "install test passed"
