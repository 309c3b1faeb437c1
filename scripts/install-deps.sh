#!/usr/bin/env bash
# Installs the Debian packages the program needs. Does nothing when every
# package is already present.
#
# Usage: scripts/install-deps.sh [--test] [--bench]
#   (none)   building and running the program
#   --test   also the tools of `make test`, `make tsan` and `make screenshot`
#   --bench  also what `make bench` compares with and reads
set -euo pipefail

# Building and running; the GStreamer base plug-ins give the live test camera
# (ZV_TEST_CAMERA=videotest) its picture.
packages=(
  cmake ninja-build g++ lld make pkg-config
  qt6-base-dev qt6-declarative-dev qt6-svg-dev qt6-5compat-dev qt6-tools-dev
  qt6-l10n-tools qt6-multimedia-dev qt6-image-formats-plugins libxkbcommon-dev
  qml6-module-qtquick qml6-module-qtquick-window qml6-module-qtqml-workerscript
  qml6-module-qt5compat-graphicaleffects qml6-module-qtquick-shapes
  qml6-module-qtquick-controls qml6-module-qtquick-templates
  qml6-module-qtquick-layouts
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libswresample-dev
  libavfilter-dev
  libopencv-core-dev libopencv-imgproc-dev libopencv-photo-dev libopencv-videoio-dev
  libwebp-dev libraw-dev libudev-dev zlib1g-dev
  breeze-icon-theme libgl1-mesa-dri fonts-dejavu-core
  gstreamer1.0-plugins-base
)
# Tests, the ThreadSanitizer build and screenshots: the Qt Quick test module,
# the style and QML checkers, a headless X server with its window tools,
# ImageMagick, FFmpeg's command-line tool for output checks, GStreamer's
# tools, demuxers and decoders to read the renders back as a second,
# independent player, the menu-entry, MIME and AppStream checkers and a
# private D-Bus daemon for the file-manager call, poppler's tools to read the
# PDFs written, stress-ng to load the machine while the tests run,
# and Python for the QML folder check.
test_packages=(
  qml6-module-qttest qt6-declarative-dev-tools qml6-module-qtqml qml6-module-qtqml-models clang-format
  python3
  xvfb xauth x11-utils imagemagick ffmpeg
  gstreamer1.0-tools gstreamer1.0-plugins-base-apps gstreamer1.0-plugins-good gstreamer1.0-libav
  desktop-file-utils shared-mime-info appstream dbus-daemon poppler-utils stress-ng
)
# Benchmarks: FFmpeg's command-line tool as the reference, real photographs.
bench_packages=(ffmpeg mate-backgrounds)

for option in "$@"; do
  case $option in
    --test) packages+=("${test_packages[@]}") ;;
    --bench) packages+=("${bench_packages[@]}") ;;
    *) echo "usage: $0 [--test] [--bench]" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
SUDO=""
[[ $(id -u) -ne 0 ]] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
