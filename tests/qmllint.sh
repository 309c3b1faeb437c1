#!/bin/bash
# Lints every QML and JavaScript file of the interface as the program loads
# them: one flat folder, as the resources serve them from ":/", with the C++
# modules described by the types that qmltypesdump writes.
# Usage: qmllint.sh <qmllint> <qmltypesdump> <source folder>
set -euo pipefail
qmllint=$1
dump=$2
source=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/flat" "$work/imports"
QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 "$dump" "$work/imports"
find "$source/qml" \( -name '*.qml' -o -name '*.js' \) -print0 | while IFS= read -r -d '' file; do
    name=$(basename "$file")
    if [ -e "$work/flat/$name" ]; then
        echo "two QML files share the resource name $name" >&2
        exit 1
    fi
    cp "$file" "$work/flat/$name"
done
cp "$source/qml/.qmllint.ini" "$work/flat/.qmllint.ini"
cd "$work/flat"
"$qmllint" -I "$work/imports" *.qml
echo "qmllint: $(ls *.qml | wc -l) files without warnings"
