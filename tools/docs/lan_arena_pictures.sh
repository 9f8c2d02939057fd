#!/usr/bin/env bash
# Takes the pictures of the eight LAN game rooms in docs/lan/: each room as
# it opens (the welcome card over the four players on their crates) and 35 s
# into its game, when the saws have cut the first two crates away. The rooms
# are run on their own, without a LAN entity, so the players are the
# placeholders as placed and nobody moves. Run after a build:
#   bash tools/docs/lan_arena_pictures.sh [BUILD_DIR]
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$here/build}"
out="$here/docs/lan"
mkdir -p "$out"
tmp="$(mktemp -d "${TMPDIR:-/tmp}/brinkhop-lan-arenas.XXXXXX")"
trap 'rm -rf "$tmp"' EXIT
countdown=185 fps=60
mid=$((countdown + 35 * fps))
for game in Coloryze ShyFloor SuicideSquad RocketRain TheBoulder BlockCrush GemFinders GiveMeMyJelly; do
  room="Room_Multiplayer_LAN_Game_$game"
  "$build/brinkhop" --headless --seed 1 --save-dir "$tmp/s" --room "$room" --frames 10 \
    --screenshot 5:"$out/arena_${game}_start.png" 2>/dev/null
  "$build/brinkhop" --headless --seed 1 --save-dir "$tmp/s" --room "$room" --frames $((mid + 5)) \
    --screenshot "$mid":"$out/arena_${game}_mid.png" 2>/dev/null
done
