#!/usr/bin/env bash
# Writes media files the way cameras, phones and other programs make them, for
# the tests to read back. Nothing large is kept in the repository: the files
# are made at test time, in a folder the test owns.
#
# Usage: tests/media-corpus.sh <folder> <section>...
# Each section is a function corpus_<section> below; it writes into
# <folder>/<section>/ and needs only the tools it names.
set -euo pipefail

# ---- photos ------------------------------------------------------------------
# orient1.jpg ... orient8.jpg  96x64 scene stored turned so that a viewer that
#                              follows the EXIF orientation (1..8) shows it
#                              upright; quality 92, as cameras write them
# big.jpg                      9504x6336 (61 MP), a smooth gradient
# bomb.jpg                     a small JPEG whose header claims 60000x60000
# lossless.webp                lossless WebP of the scene
# deep16.png, deep16.tif       16 bits per channel
# deep16-6.tif                 16 bits per channel, TIFF orientation 6
# anim.gif                     two pictures; no writer stores GIF
# fifo.jpg                     a named pipe
# caf<0xE9>.jpg                the scene under a Latin-1 (not UTF-8) name
# Needs ImageMagick's convert and FFmpeg's ffmpeg.

# An APP1 segment holding only the EXIF orientation, put right after the
# JPEG's start marker.
exif_orientation() {
    local source=$1 orientation=$2 target=$3
    {
        head -c 2 "$source"
        printf '\xff\xe1\x00\x22Exif\x00\x00MM\x00\x2a\x00\x00\x00\x08'
        printf '\x00\x01\x01\x12\x00\x03\x00\x00\x00\x01\x00'"\\x0$orientation"'\x00\x00\x00\x00\x00\x00'
        tail -c +3 "$source"
    } >"$target"
}

corpus_photos() {
    local out=$1/photos
    mkdir -p "$out"
    local scene=$out/scene.png
    # Nothing in it is symmetric: each corner has a colour of its own.
    convert -size 96x64 gradient:'#203060'-'#80a0d0' \
        -fill '#e0c020' -draw 'rectangle 0,0 31,15' \
        -fill '#c03030' -draw 'rectangle 72,40 95,63' \
        -fill '#30c060' -draw 'rectangle 80,0 95,7' \
        -fill '#f0f0f0' -draw 'circle 20,48 26,48' "$scene"

    # The turn that undoes each orientation, applied to the stored pixels.
    local -a undo=("" "" "-flop" "-rotate 180" "-flip" "-transpose" "-rotate 270" "-transverse" "-rotate 90")
    local n
    for n in 1 2 3 4 5 6 7 8; do
        # shellcheck disable=SC2086
        convert "$scene" ${undo[$n]} -quality 92 "$out/stored$n.jpg"
        exif_orientation "$out/stored$n.jpg" "$n" "$out/orient$n.jpg"
        rm "$out/stored$n.jpg"
    done

    ffmpeg -v error -y -i "$scene" -vf scale=9504:6336:flags=bilinear -pix_fmt yuvj420p -q:v 3 "$out/big.jpg"

    # SOF0: marker, length, precision, then height and width.
    convert "$scene" -quality 80 "$out/bomb.jpg"
    local sof
    sof=$(LC_ALL=C grep -obUaP '\xff\xc0' "$out/bomb.jpg" | head -n 1 | cut -d: -f1)
    printf '\xea\x60\xea\x60' | dd of="$out/bomb.jpg" bs=1 seek=$((sof + 5)) conv=notrunc status=none

    convert "$scene" -define webp:lossless=true "$out/lossless.webp"
    convert -size 96x64 gradient:'#102030'-'#f0e0d0' -depth 16 "$out/deep16.png"
    convert "$out/deep16.png" -depth 16 -compress zip "$out/deep16.tif"
    convert "$out/deep16.png" -rotate 270 -orient RightTop -depth 16 -compress zip "$out/deep16-6.tif"
    convert -delay 10 "$scene" \( "$scene" -negate \) "$out/anim.gif"
    rm -f "$out/fifo.jpg"
    mkfifo "$out/fifo.jpg"
    cp "$out/orient1.jpg" "$out/caf"$'\xe9'".jpg"
}

if [[ $# -lt 2 ]]; then
    echo "usage: $0 <folder> <section>..." >&2
    exit 2
fi
folder=$1
shift
for section in "$@"; do
    if ! declare -F "corpus_$section" >/dev/null; then
        echo "unknown section: $section" >&2
        exit 2
    fi
    "corpus_$section" "$folder"
done
