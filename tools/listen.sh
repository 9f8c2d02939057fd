#!/bin/sh
# Play every sound effect and music piece of assets/ in turn.
# Usage: tools/listen.sh [--short] [--seams] [OUT.ogg]
#   --short   only the first 12 seconds of each music piece
#   --seams   for music, play the last 3 s followed by the first 3 s, to hear the loop point
#   OUT.ogg   write everything into one OGG instead of playing (also used
#             automatically when no audio device works; default build/listen.ogg)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
assets=$here/../assets
short=0 seams=0 out=""
for a in "$@"; do
    case $a in
        --short) short=1 ;;
        --seams) seams=1 ;;
        *) out=$a ;;
    esac
done
if [ -z "$out" ] && ! play -q -n trim 0 0.05 2>/dev/null; then
    out=$here/../build/listen.ogg
    echo "no audio device: writing $out"
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
i=0
for f in "$assets"/sounds/*.ogg "$assets"/music/*.ogg; do
    i=$((i + 1))
    name=$(basename "$f" .ogg)
    part=$tmp/$(printf '%03d' $i).wav
    case $f in
        */music/*)
            if [ $seams = 1 ]; then
                len=$(soxi -D "$f")
                sox "$f" -r 44100 -c 1 "$tmp/end.wav" trim "$(awk "BEGIN { print $len - 3 }")"
                sox "$f" -r 44100 -c 1 "$tmp/start.wav" trim 0 3
                sox "$tmp/end.wav" "$tmp/start.wav" "$part"
            elif [ $short = 1 ]; then
                sox "$f" -r 44100 -c 1 "$part" trim 0 12
            else
                sox "$f" -r 44100 -c 1 "$part"
            fi ;;
        *) sox "$f" -r 44100 -c 1 "$part" ;;
    esac
    if [ -z "$out" ]; then
        echo "$name ($(soxi -D "$f") s)"
        play -q "$part"
        sleep 0.4
    else
        sox -n -r 44100 -c 1 "$tmp/$(printf '%03d' $i)b.wav" trim 0 0.6
    fi
done
if [ -n "$out" ]; then
    mkdir -p "$(dirname "$out")"
    rm -f "$tmp/end.wav" "$tmp/start.wav"
    sox "$tmp"/*.wav "$out"
    echo "wrote $out ($(soxi -D "$out") s)"
fi
