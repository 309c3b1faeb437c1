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

# ---- clips -------------------------------------------------------------------
# rate-<rate>.mp4   H.264/MP4, 2 s at 24000/1001, 24, 25, 30000/1001, 30, 50
#                   and 60000/1001 fps (named with _ for /), key frame every 12
# mpeg2.mpeg        MPEG-2 program stream, GOP 12 with B pictures, 3 s at 25 fps
# h264.ts           H.264 in MPEG-TS, 3 s at 25 fps
# vp9.webm          VP9 in WebM, 3 s at 25 fps
# mjpeg.avi         MJPEG in AVI, 3 s at 25 fps
# phone.mp4         H.264/MP4 coded 160x120 whose display matrix turns it a
#                   quarter clockwise (-90 degrees), as phones record upright
# turned.mov        the same in a MOV turned the other way (270 degrees clockwise)
#                   both 1 s at 25 fps of FFmpeg's test picture, shown 120x160
# Every picture carries its index as seven black or white blocks across the
# top third (bit 0 on the left) over grey, the code tests/testclip.h reads
# back, drawn by FFmpeg itself so the frames are FFmpeg's own.
# Needs FFmpeg's ffmpeg.

ff() { ffmpeg -nostdin -hide_banner -loglevel error -y "$@"; }

indexed() { # rate seconds [size]
    local size=${3:-160x120}
    echo "color=gray:size=$size:rate=$1:duration=$2,format=yuv420p,geq=lum='if(lt(Y,H/3),if(mod(floor(N/pow(2,floor(X/floor(W/7)))),2),235,16),128)':cb=128:cr=128"
}

corpus_clips() {
    local out=$1/clips
    mkdir -p "$out"
    local rate name
    for rate in 24000/1001 24 25 30000/1001 30 50 60000/1001; do
        name=$(echo "$rate" | tr / _)
        ff -f lavfi -i "$(indexed "$rate" 2)" -c:v libx264 -g 12 -pix_fmt yuv420p "$out/rate-$name.mp4"
    done
    # One encoder thread: the stream is then the same on every machine, with
    # the wrong packet times and the short length estimate of a real one.
    ff -f lavfi -i "$(indexed 25 3)" -c:v mpeg2video -threads 1 -g 12 -bf 2 -q:v 2 "$out/mpeg2.mpeg"
    ff -f lavfi -i "$(indexed 25 3)" -c:v libx264 -g 12 -pix_fmt yuv420p "$out/h264.ts"
    ff -f lavfi -i "$(indexed 25 3)" -c:v libvpx-vp9 -g 12 -b:v 0 -crf 30 -deadline realtime "$out/vp9.webm"
    ff -f lavfi -i "$(indexed 25 3)" -c:v mjpeg -q:v 3 -pix_fmt yuvj420p "$out/mjpeg.avi"
    # The muxer writes the matrix from the stream's "rotate" tag, which counts
    # the other way round.
    ff -f lavfi -i testsrc=size=160x120:rate=25:duration=1 -c:v libx264 -g 12 -pix_fmt yuv420p "$out/upright.mp4"
    ff -i "$out/upright.mp4" -c copy -metadata:s:v rotate=270 "$out/phone.mp4"
    ff -i "$out/upright.mp4" -c copy -metadata:s:v rotate=90 "$out/turned.mov"
    rm "$out/upright.mp4"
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
