#!/bin/sh
# Speak the commentator lines of commentator.txt into assets/sounds/*.ogg.
# Usage: tools/sfx/render_voice.sh [ASSETS_DIR]
# Needs espeak-ng, sox and oggenc (vorbis-tools).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
assets=${1:-$here/../../assets}
mkdir -p "$assets/sounds"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# An excited announcer: a lower male voice, fast, with wide pitch swings.
VOICE=en-us+m3
SPEED=168
PITCH=42

grep -v '^#' "$here/commentator.txt" | grep '|' | while IFS='|' read -r name text; do
    espeak-ng -m -v "$VOICE" -s "$SPEED" -p "$PITCH" -a 180 -w "$tmp/raw.wav" \
        "<speak><prosody range=\"x-high\">$text</prosody></speak>"
    # Loudspeaker in a stadium: band-limited, a little driven, short echo.
    sox -R "$tmp/raw.wav" -r 44100 "$tmp/pa.wav" \
        gain -9 highpass 250 lowpass 4200 overdrive 8 12 \
        reverb 35 40 70 20 12 echo 0.8 0.6 90 0.25 \
        silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse \
        norm -1
    # soft edges so the line neither starts nor stops on a click
    sox -R "$tmp/pa.wav" "$tmp/out.wav" fade t 0.01 "$(soxi -D "$tmp/pa.wav")" 0.06
    oggenc --quiet -q 4 --serial 1 -o "$assets/sounds/$name.ogg" "$tmp/out.wav"
    echo "$name: $(soxi -D "$assets/sounds/$name.ogg") s"
done
