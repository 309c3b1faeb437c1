#!/usr/bin/env bash
# Installs a built tree into a temporary prefix and checks what a desktop
# needs to start the program from its menu: the program, the menu entry (valid
# for desktop-file-validate, naming the installed program and icon, opening
# the project files of the installed MIME type), the icon in the hicolor
# theme, the AppStream metainfo and the documents; then starts the installed program
# under Xvfb and checks that it stays up and shows its window.
# Usage: scripts/check-install.sh <build folder>
set -euo pipefail
build=${1:?usage: check-install.sh <build folder>}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
fail() { echo "FAIL: $*" >&2; exit 1; }
# Width and height from a PNG's header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }'; }

cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log" >&2; fail "cmake --install"; }

desktop=$prefix/share/applications/ZorvaneDravik.desktop
[[ -f $desktop ]] || fail "no menu entry at $desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
program=$(sed -n 's/^TryExec=//p' "$desktop")
[[ -x $prefix/bin/$program ]] || fail "the menu entry starts '$program', which is not in $prefix/bin"
[[ $(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop") == "$program" ]] || fail "Exec and TryExec name different programs"
[[ $(sed -n 's/^Exec=//p' "$desktop") == *' %f' ]] || fail "the menu entry's Exec takes no file (%f)"
mimetype=$(sed -n 's/^MimeType=\([^;]*\);.*/\1/p' "$desktop")
[[ -n $mimetype ]] || fail "the menu entry names no MIME type"
mime=$prefix/share/mime/packages/zorvanedravik.xml
[[ -f $mime ]] || fail "no MIME type at $mime"
grep -qF "<mime-type type=\"$mimetype\">" "$mime" || fail "$mime does not define $mimetype"
grep -qF '<glob pattern="*.zvpx"/>' "$mime" || fail "$mime does not match *.zvpx"
# The MIME database accepts the file and tells a project by its name.
cp -r "$prefix/share/mime" "$work/mime"
update-mime-database "$work/mime" || fail "update-mime-database rejects $mime"
grep -qF "$mimetype:*.zvpx" "$work/mime/globs" || fail "the MIME database does not map *.zvpx to $mimetype"
metainfo=$(ls "$prefix"/share/metainfo/*.metainfo.xml 2>/dev/null || true)
[[ -n $metainfo ]] || fail "no AppStream metainfo in $prefix/share/metainfo"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate rejects $metainfo"
grep -qF "<launchable type=\"desktop-id\">$(basename "$desktop")</launchable>" "$metainfo" \
  || fail "the metainfo does not launch $(basename "$desktop")"
grep -qF "<mediatype>$mimetype</mediatype>" "$metainfo" || fail "the metainfo does not provide $mimetype"
icon=$(sed -n 's/^Icon=//p' "$desktop")
[[ -f $prefix/share/icons/hicolor/scalable/apps/$icon.svg ]] || fail "no scalable icon '$icon'"
for size in 16 22 24 32 48 64 128 256; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png
  [[ -f $png ]] || fail "no ${size}x${size} icon"
  [[ $(png_size "$png") == "${size}x${size}" ]] || fail "$png is not ${size}x${size}"
done
for doc in README.md docs/architecture.md; do
  [[ -f $prefix/share/doc/ZorvaneDravik/$doc ]] || fail "$doc is not installed"
done
# The device-list QML module goes with the program's libraries, in a folder
# the program adds to its QML engine's import path; nothing but the program
# lies in the program's folder.
libdir=$(sed -n 's/^CMAKE_INSTALL_LIBDIR:[A-Z]*=//p' "$build/CMakeCache.txt")
module=$prefix/${libdir:-lib}/zorvanedravik/qml/OsSpecific
[[ -f $module/qmldir ]] || fail "the OsSpecific module is not installed at $module"
plugin=$(sed -n 's/^plugin \([^ ]*\).*/\1/p' "$module/qmldir")
[[ -n $plugin && -f $module/lib$plugin.so ]] || fail "the OsSpecific module's plug-in library is not installed"
[[ $(ls "$prefix/bin") == "$program" ]] || fail "$prefix/bin holds more than the program: $(ls "$prefix/bin")"
# OpenCV's video capture is the capture module's alone, which the program
# loads from <libdir>/zorvanedravik beside its own folder when it first opens
# a camera.
capture=$prefix/${libdir:-lib}/zorvanedravik/libzvcvsource.so
[[ -f $capture ]] || fail "the capture module is not installed at $capture"
! ldd "$capture" | grep -F "not found" || fail "the capture module's libraries are missing"
! ldd "$prefix/bin/$program" | grep -F libopencv_videoio || fail "the program links OpenCV's video capture itself"

# The program has no option to quit by itself: start it, wait for its window,
# check that it is still running a moment later, then end it.
unset QML_IMPORT_PATH QML2_IMPORT_PATH
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data QT_QPA_PLATFORM=xcb
export ASAN_OPTIONS=detect_leaks=0 PATH=$prefix/bin:$PATH
mkdir -p "$HOME"
xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  program=$0 work=$1 class=$2
  "$program" >"$work/program.log" 2>&1 &
  pid=$!
  # A shown window of the class the menu entry names. The splash closes
  # 1.5 s after start, so three seconds later only the main window remains.
  shown() {
    local id
    for id in $(xwininfo -root -tree 2>/dev/null | grep -F "(\"$program\" \"$class\")" | awk "{ print \$1 }"); do
      xwininfo -id "$id" | grep -q "Map State: IsViewable" && return 0
    done
    return 1
  }
  for _ in $(seq 60); do
    shown && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.5
  done
  sleep 3
  status=0
  kill -0 "$pid" 2>/dev/null || { echo "FAIL: the installed program ended early" >&2; status=1; }
  shown || { echo "FAIL: no program window" >&2; status=1; }
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  # The scene loads only with the device-list module found.
  if grep -F "OsSpecific" "$work/program.log" >&2; then
    echo "FAIL: the program did not load its device-list module" >&2
    status=1
  fi
  [[ $status -eq 0 ]] || cat "$work/program.log" >&2
  exit $status
' "$program" "$work" "$(sed -n 's/^StartupWMClass=//p' "$desktop")"
echo "installed tree and start: OK"
