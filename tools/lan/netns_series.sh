#!/usr/bin/env bash
# A LAN series as people have it: a host and two joiners, each in a network
# namespace of its own on this machine, joined by a bridge through links
# delayed by 40 ms +- 10 ms each way (Debian's vde-switch and vde-wirefilter;
# host to joiner crosses two links: 80 ms +- 20 ms). Two runs:
#   1. a one-game series: player 3 runs into spikes at once, player 2 runs a
#      long way right into spikes of its own, the host wins; every machine
#      must reach the scores with the same points. The traces give how far
#      player 2's puppet on player 3's machine lags behind player 2 itself,
#      in frames, beside the links' delay measured by ping.
#   2. player 2's process is killed once the game runs: the host and player
#      3 play on and count it as dead; then the host's process is killed and
#      player 3 must show the keep-alive message and exit 0.
# Needs root; every wait is bounded; everything it made (namespaces, the
# processes it started, its folder) goes when it ends.
# Usage: sudo tools/lan/netns_series.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
exe=$(realpath "${1:-build}")/brinkhop
[ -x "$exe" ] || { echo "no game at $exe (build it first)" >&2; exit 2; }
[ "$(id -u)" -eq 0 ] || { echo "needs root (network namespaces)" >&2; exit 2; }
for tool in vde_switch wirefilter ping; do
  command -v $tool >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq vde-switch vde-wirefilter iputils-ping
done

tag=bh$$                 # a prefix of our own for the namespaces
work=$(mktemp -d /tmp/brinkhop-netns.XXXXXX)
net=${tag}n              # the namespace of the bridge and the delaying links
hosts=(1 2 3)            # 1 the host, 2 and 3 the joiners
declare -A addr=([1]=10.77.0.1 [2]=10.77.0.2 [3]=10.77.0.3)
started=()               # pids of the games this script started

cleanup() {
  set +e
  for p in "${started[@]}"; do kill "$p" 2>/dev/null; done
  for ns in $net ${tag}1 ${tag}2 ${tag}3; do
    # Only what runs inside our own namespaces: the switches and filters.
    for p in $(ip netns pids "$ns" 2>/dev/null); do kill "$p" 2>/dev/null; done
    ip netns del "$ns" 2>/dev/null
  done
  rm -rf "$work"
}
trap cleanup EXIT

ip netns add $net
ip -n $net link add br0 type bridge
ip -n $net link set br0 up
for i in "${hosts[@]}"; do
  ns=${tag}$i
  ip netns add $ns
  ip -n $net link add v$i type veth peer name e$i netns $ns
  ip -n $ns addr add ${addr[$i]}/24 dev e$i
  ip -n $ns link set e$i up
  ip -n $ns link set lo up
  # The host's side: its veth and tap A on a bridge of its own; tap B on the
  # network's bridge; the filter between A and B delays both directions.
  ip -n $net link add b$i type bridge
  ip -n $net tuntap add ta$i mode tap
  ip -n $net tuntap add tb$i mode tap
  ip -n $net link set v$i master b$i
  ip -n $net link set ta$i master b$i
  ip -n $net link set tb$i master br0
  for d in v$i b$i ta$i tb$i; do ip -n $net link set $d up; done
  ip netns exec $net vde_switch --daemon --hub --tap ta$i --sock "$work/sw$i" </dev/null >"$work/sw$i.log" 2>&1
  ip netns exec $net setsid -f sh -c "sleep infinity | wirefilter -v $work/sw$i:tap://tb$i -d 40+10" \
    </dev/null >"$work/wf$i.log" 2>&1
done

# The links' round trip, host to each joiner.
for i in 2 3; do
  ip netns exec ${tag}$i ping -c 10 -i 0.2 -W 2 ${addr[1]} | tail -1 | sed "s/^/ping host from joiner $((i)): /"
done

# The game's data with a Coloryze arena of its own: spikes just right of
# player 3 and far right of player 2.
data=$work/data
mkdir -p "$data/rooms"
ln -s "$PWD/assets" "$data/assets"
for f in rooms/*; do [ "$(basename "$f")" = Room_Multiplayer_LAN_Game_Coloryze.json ] || ln -s "$PWD/$f" "$data/rooms/"; done
python3 - "$PWD/rooms/Room_Multiplayer_LAN_Game_Coloryze.json" "$data/rooms/Room_Multiplayer_LAN_Game_Coloryze.json" <<'EOF'
import json, sys
room = json.load(open(sys.argv[1]))
for layer in room["layers"]:
    if layer["type"] == "objectgroup":
        for i, x in enumerate((1180, 840)):
            layer["objects"].append({"id": 1000 + i, "name": "", "type": "Obj_Pinchos", "x": x, "y": 608,
                                     "width": 0, "height": 0, "rotation": 0, "visible": True})
json.dump(room, open(sys.argv[2], "w"))
EOF

port=8000
cat >"$work/host.input" <<EOF
5 mouse 640 300
5 mousepress left
6 mouserelease left
10 mouse 420 170
10 mousepress left
11 mouserelease left
14 mouse 1085 255
14 mousepress left
15 mouserelease left
17 mousepress left
18 mouserelease left
22 mouse 1100 672
22 mousepress left
23 mouserelease left
300 mouse 1140 640
300 mousepress left
301 mouserelease left
EOF
joiner_input() {  # $1: the frame it starts holding right (0: never)
  printf '3 answer %s\n3 answer %s\n8 mouse 640 400\n8 mousepress left\n9 mouserelease left\n' ${addr[1]} $port
  [ "$1" -gt 0 ] && printf '%s press D\n' "$1"
  return 0
}

# Starts a game in namespace $1 as $2 for $3 frames with input $4, tracing
# kinds $5; its pid in $pid.
game() {
  mkdir -p "$work/$2"
  ip netns exec ${tag}$1 "$exe" --headless --realtime --seed $1 --frames $3 --data "$data" \
    --save-dir "$work/$2" --lan-port $port --room Room_Multiplayer_LAN_UserType --input "$4" \
    --trace "$work/$2.jsonl" --trace-kinds "$5" 2>"$work/$2.err" &
  pid=$!
  started+=($pid)
}
wait_listening() {
  for _ in $(seq 100); do
    ip netns exec ${tag}2 bash -c "exec 3<>/dev/tcp/${addr[1]}/$port" 2>/dev/null && return 0
    sleep 0.05
  done
  echo "the host never listened" >&2
  return 1
}
# Waits for pid $1 (called $3) at most $2 seconds and tells its exit status.
wait_for() {
  for _ in $(seq $(($2 * 10))); do
    if ! kill -0 "$1" 2>/dev/null; then
      local rc=0
      wait "$1" || rc=$?
      echo "$3 exit: $rc"
      return 0
    fi
    sleep 0.1
  done
  kill "$1"
  echo "$3: still running after $2 s; ended"
}
kinds_host=Obj_Multiplayer_LAN_Server,Obj_MultiplayerLAN_Player1_Server,Obj_MultiplayerLAN_Player2_Client,Obj_MultiplayerLAN_Player3_Client
kinds_joiner=Obj_Multiplayer_LAN_Client,Obj_MultiplayerLAN_Player2_Server,Obj_MultiplayerLAN_Player3_Server,Obj_MultiplayerLAN_Player2_Client,Obj_MultiplayerLAN_Player3_Client

echo "== run 1: a one-game series over delayed links"
joiner_input 40 >"$work/j.input"
game 1 host 800 "$work/host.input" $kinds_host; h=$pid
wait_listening
game 2 p2 5000 "$work/j.input" $kinds_joiner; j1=$pid
sleep 0.3  # player 2 connects first
game 3 p3 5000 "$work/j.input" $kinds_joiner; j2=$pid
wait_for $h 40 host
wait_for $j1 10 "player 2"
wait_for $j2 10 "player 3"
python3 - "$work" <<'EOF'
import json, sys
work = sys.argv[1]
def frames(who):
    return [json.loads(l) for l in open(f"{work}/{who}.jsonl") if l.strip()]
def fields(frame, kind):
    for e in frame["entities"]:
        if e["kind"] == kind:
            return e
    return None
ok = True
last = {}
for who, kind in (("host", "Obj_Multiplayer_LAN_Server"), ("p2", "Obj_Multiplayer_LAN_Client"),
                  ("p3", "Obj_Multiplayer_LAN_Client")):
    fr = frames(who)
    f = fields(fr[-1], kind)["fields"]
    last[who] = f
    print(f"{who}: room {fr[-1]['room']}, points", [f[f'PointsP{k}'] for k in range(1, 5)],
          "games played", f["NumberOfGamesPlayed"])
    ok &= fr[-1]["room"] == "Room_Multiplayer_LAN_Scores"
agree = all([last[w][f"PointsP{k}"] for k in range(1, 5)] == [last["host"][f"PointsP{k}"] for k in range(1, 5)]
            for w in ("p2", "p3"))
print("every machine agrees on the points:", agree)
ok &= agree and last["host"]["PointsP1"] == 1
# Player 2's own x on its machine against its puppet's x on player 3's, both
# counted from the frame each entered the game room (the host's room change
# reaches both over links of the same delay).
def run(who, kind):
    fr = frames(who)
    start = next(i for i, f in enumerate(fr) if f["room"].startswith("Room_Multiplayer_LAN_Game_"))
    out = {}
    for i, f in enumerate(fr[start:]):
        e = fields(f, kind)
        if e:
            out[i] = e["x"]
    return out
own, puppet = run("p2", "Obj_MultiplayerLAN_Player2_Server"), run("p3", "Obj_MultiplayerLAN_Player2_Client")
lags = []
for g, px in puppet.items():
    # The first frame of the owner at that x, while it runs (x rising).
    for f in sorted(own):
        if f > 0 and own[f] >= px and own[f] > own.get(f - 1, own[f]):
            if own[f] - own[f - 1] > 4:  # running at full speed
                lags.append(g - f)
            break
if lags:
    lags.sort()
    print(f"player 2's puppet on player 3's machine lags behind player 2: median {lags[len(lags)//2]} frames,"
          f" from {lags[0]} to {lags[-1]} ({len(lags)} running frames)")
sys.exit(0 if ok else 1)
EOF
for w in host p2 p3; do grep -h "Sever could not\|Failed" "$work/$w.err" | sed "s/^/$w: /" || true; done

echo "== run 2: player 2's process killed mid-game, then the host's"
joiner_input 0 >"$work/j.input"
game 1 host2 5000 "$work/host.input" Obj_Multiplayer_LAN_Server; h=$pid
wait_listening
game 2 q2 5000 "$work/j.input" Obj_Multiplayer_LAN_Client; j1=$pid
sleep 0.3
game 3 q3 5000 "$work/j.input" Obj_Multiplayer_LAN_Client,Obj_MultiplayerLAN_Player2_Client; j2=$pid
sleep 9   # the game starts at about frame 485 (8 s)
kill -KILL "$j1"
sleep 2
echo "player 3 still running: $(kill -0 $j2 2>/dev/null && echo yes || echo no)"
kill -TERM "$h"
wait_for $h 10 host
wait_for $j2 10 "player 3"
grep -h "Sever could not keep up" "$work/q3.err" | sed 's/^/player 3: /' || echo "player 3: no keep-alive message"
python3 - "$work" <<'EOF'
import json, sys
work = sys.argv[1]
def last(who):
    fr = [json.loads(l) for l in open(f"{work}/{who}.jsonl") if l.strip()]
    return fr[-1]
h = last("host2")
print("host: room", h["room"], "survivors", h["entities"][0]["fields"]["PlayersLeft"])
q3 = last("q3")
print("player 3: puppet of player 2 still there:", any(e["kind"] == "Obj_MultiplayerLAN_Player2_Client" for e in q3["entities"]))
EOF
