#!/usr/bin/env bash
# Installs every Debian package the project needs, only when one is missing.
set -euo pipefail

packages=(
  build-essential cmake pkg-config clang-format
  qt6-base-dev qt6-qpa-plugins qt6-translations-l10n libqscintilla2-qt6-dev libpcre2-dev libxcb1-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  openjdk-17-jdk-headless
  fonts-noto-cjk
  openjfx xvfb libxcb1-dev xdotool
  desktop-file-utils libxml2-utils shared-mime-info
  # Real input methods for the test that types pinyin through them.
  ibus ibus-libpinyin dbus-x11 fcitx5 fcitx5-chinese-addons fcitx5-frontend-qt6
)
# Only for regenerating the checked-in tables (tools/); the build needs none of it.
[[ "${1:-}" == "--regenerate" ]] && packages+=(unicode-data)
# Only for tools/fuzz.sh: clang with libFuzzer and the sanitizer runtimes.
[[ "${1:-}" == "--fuzz" ]] && packages+=(clang libclang-rt-dev)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  if ! command -v sudo >/dev/null; then
    echo "error: packages are missing (${missing[*]}) and sudo is not available; run this as root." >&2
    exit 1
  fi
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update
"${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
