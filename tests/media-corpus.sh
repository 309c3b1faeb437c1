#!/bin/bash
# Makes the media the tests read, with FFmpeg's and ImageMagick's
# command-line tools, into a folder: media-corpus.sh <dir> <section>...
# Each section is one function; it writes only under <dir>.
set -euo pipefail

if [ $# -lt 2 ]; then
    echo "usage: $0 <dir> <section>..." >&2
    exit 2
fi
out=$1
shift
mkdir -p "$out"

ff() { ffmpeg -nostdin -hide_banner -loglevel error -y "$@"; }

# Clips whose every picture carries its index as seven black or white blocks
# across the top third (bit 0 on the left) over grey, the code tests/testclip.h
# reads back, drawn by FFmpeg itself so the frames are FFmpeg's own.
indexed() { # rate seconds [size]
    local size=${3:-160x120}
    echo "color=gray:size=$size:rate=$1:duration=$2,format=yuv420p,geq=lum='if(lt(Y,H/3),if(mod(floor(N/pow(2,floor(X/floor(W/7)))),2),235,16),128)':cb=128:cr=128"
}

clips() {
    local d="$out/clips"
    mkdir -p "$d"
    local rate name
    # H.264 in MP4 at the common rates, 2 s each (fewer than 128 pictures), named by their rate.
    for rate in 24000/1001 24 25 30000/1001 30 50 60000/1001; do
        name=$(echo "$rate" | tr / _)
        ff -f lavfi -i "$(indexed "$rate" 2)" -c:v libx264 -g 12 -pix_fmt yuv420p "$d/rate-$name.mp4"
    done
    # The other containers and codecs, 3 s at 25 fps, a key frame every 12.
    ff -f lavfi -i "$(indexed 25 3)" -c:v mpeg2video -g 12 -bf 2 -q:v 2 "$d/mpeg2.mpeg"
    ff -f lavfi -i "$(indexed 25 3)" -c:v libx264 -g 12 -pix_fmt yuv420p "$d/h264.ts"
    ff -f lavfi -i "$(indexed 25 3)" -c:v libvpx-vp9 -g 12 -b:v 0 -crf 30 -deadline realtime "$d/vp9.webm"
    ff -f lavfi -i "$(indexed 25 3)" -c:v mjpeg -q:v 3 -pix_fmt yuvj420p "$d/mjpeg.avi"
}

for section in "$@"; do
    case $section in
    clips) clips ;;
    *)
        echo "$0: unknown section $section" >&2
        exit 2
        ;;
    esac
done
