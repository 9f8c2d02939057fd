#!/bin/sh
# Remakes the replays of the levels that have a plan: tools/bots/plans/ROOM.plan
# played by plan_bot becomes rooms/replays/ROOM.input. Run from the source
# tree after building (cmake --build build --target plan_bot):
#   tools/bots/make_replays.sh [build-folder] [ROOM...]
set -e
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$here/build}
[ $# -gt 0 ] && shift
rooms=$*
[ -n "$rooms" ] || rooms=$(cd "$here/tools/bots/plans" && ls *.plan | sed 's/\.plan$//')
for room in $rooms; do
    "$build/plan_bot" "$here/tools/bots/plans/$room.plan" "$here/rooms/replays/$room.input"
done
