#!/usr/bin/env bash
# Takes the pictures of the LAN screens in docs/lan/: the games set-up with
# four games ticked, and the host's lobby with two test peers (Rask and
# Vindle) connected over 127.0.0.1. Run after a build:
#   bash tools/docs/lan_pictures.sh [BUILD_DIR]
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$here/build}"
out="$here/docs/lan"
mkdir -p "$out"
tmp="$(mktemp -d "${TMPDIR:-/tmp}/brinkhop-lan-pictures.XXXXXX")"
trap 'rm -rf "$tmp"' EXIT

# Host, tick Coloryze, SuicideSquad, TheBoulder and GemFinders, two rounds more, Done.
cat > "$tmp/host.input" <<'SCRIPT'
5 mouse 640 300
5 mousepress left
6 mouserelease left
10 mouse 420 170
10 mousepress left
11 mouserelease left
14 mouse 800 170
14 mousepress left
15 mouserelease left
18 mouse 420 390
18 mousepress left
19 mouserelease left
22 mouse 800 500
22 mousepress left
23 mouserelease left
26 mouse 1085 125
26 mousepress left
27 mouserelease left
28 mousepress left
29 mouserelease left
50 mouse 1100 672
50 mousepress left
51 mouserelease left
SCRIPT

"$build/brinkhop" --headless --seed 1 --save-dir "$tmp/a" --room Room_Multiplayer_LAN_UserType \
  --input "$tmp/host.input" --frames 45 --screenshot 40:"$out/setup.png" 2>/dev/null

port="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')"
"$build/brinkhop" --headless --realtime --seed 1 --save-dir "$tmp/b" --lan-port "$port" \
  --room Room_Multiplayer_LAN_UserType --input "$tmp/host.input" --frames 330 \
  --screenshot 320:"$out/lobby.png" 2>/dev/null &
game=$!
# Two peers speaking the wire: each sends its character name every 50 ms.
timeout 8 python3 - "$port" <<'PEERS' || true
import socket, struct, sys, time
port = int(sys.argv[1])
def frame(body): return struct.pack("<H", len(body)) + body
peers = []
end = time.time() + 6
while time.time() < end and len(peers) < 2:
    try:
        peers.append(socket.create_connection(("127.0.0.1", port), timeout=1))
    except OSError:
        time.sleep(0.1)
while time.time() < end:
    for s, name in zip(peers, (b"Rask", b"Vindle")):
        try:
            s.sendall(frame(b"\x02" + name + b"\x00"))
            s.setblocking(False)
            try:
                s.recv(65536)
            except BlockingIOError:
                pass
            s.setblocking(True)
        except OSError:
            pass
    time.sleep(0.05)
PEERS
wait "$game"
echo "wrote $out/setup.png and $out/lobby.png"
