#!/usr/bin/env bash
# Every room in rooms/ is what its room script makes: runs each script into a
# scratch folder and compares the rooms and the room order byte for byte.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
rooms="$here/../../rooms"
out="$(mktemp -d "${TMPDIR:-/tmp}/brinkhop-rooms.XXXXXX")"
trap 'rm -rf "$out"' EXIT
export BRINKHOP_ROOMS_OUT="$out"
for script in "$here"/*_rooms.py; do
  [ "$(basename "$script")" = make_rooms.py ] && continue
  python3 "$script"
done
# The room order lists the rooms that exist, so it comes last.
python3 "$here/make_rooms.py"
status=0
for f in "$rooms"/*.json "$rooms"/order.txt; do
  name="$(basename "$f")"
  if [ ! -f "$out/$name" ]; then
    echo "rooms/$name is made by no room script"; status=1
  elif ! cmp -s "$f" "$out/$name"; then
    echo "rooms/$name differs from what its room script makes (run the script and commit the room)"; status=1
  fi
done
for f in "$out"/*.json; do
  [ -f "$rooms/$(basename "$f")" ] || { echo "rooms/$(basename "$f") is made but not checked in"; status=1; }
done
exit $status
