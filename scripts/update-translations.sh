#!/usr/bin/env bash
# Extracts the user-visible texts of the sources into the Russian translation
# sources, one file per translation context (qml/translation/<Context>.ru_RU.ts),
# keeping the translations already made. Translate the new entries, then build.
# A new context also goes into Startup::translationContexts (shell/startup.cpp).
set -euo pipefail
cd "$(dirname "$0")/.."
bin=/usr/lib/qt6/bin
folders=(base state guides project jobs capture preview interface shell qml)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$bin/lconvert" -i qml/translation/*.ts -o "$tmp/all.ts"
"$bin/lupdate" -silent -locations none -no-obsolete "${folders[@]}" -ts "$tmp/all.ts"
python3 scripts/split_ts.py "$tmp/all.ts" qml/translation shell/startup.cpp
