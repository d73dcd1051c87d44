#!/usr/bin/env bash
# Start-up of the Release game with files from outside that are hostile or as large as the game
# takes: the preference store (prefs.json in the data folder) and the remote-configuration file
# (--remote-config). For each case: wall time, peak memory (/usr/bin/time -v), the time to the
# first game frame the game logs, the exit code and the first errors and warnings. Memory is
# capped (ulimit -v) and every run is stopped after a time limit, so a hostile file cannot take
# the machine.
#   bench/outside_files/measure.sh GAME_BINARY [FRAMES] [LIMIT_S] [MEM_KB] [cases...]
# Large files are sparse (truncate -s) where their content does not matter, so they cost no disk.
set -uo pipefail
GAME=$1; FRAMES=${2:-120}; LIMIT=${3:-60}; MEM=${4:-8388608}; shift 4 2>/dev/null || shift $#
CASES=("$@")
HERE=$(cd "$(dirname "$0")" && pwd)
MiB=$((1024 * 1024))
# The bounds the game states (host/include/host/file_read.h).
PREFS_MAX=$((1 * MiB)); REMOTE_MAX=$((32 * MiB))
if [ ${#CASES[@]} -eq 0 ]; then
  CASES=(prefs_fifo prefs_dev_zero prefs_sparse_600M prefs_array_50M prefs_largest_members
         prefs_largest_array remote_sparse_600M remote_sparse_1G remote_string_3G
         remote_largest_empty_objects remote_largest_array remote_largest_pack_text)
fi
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# A JSON object of `size` bytes or a little less: many small members, or one array of small
# values or of empty objects (what costs the parsed tree the most per byte).
json_of_size() {  # kind size file
  python3 - "$1" "$2" "$3" <<'PY'
import sys
kind, size, path = sys.argv[1], int(sys.argv[2]), sys.argv[3]
with open(path, "w") as f:
    if kind == "members":  # {"k0":0,"k1":0,...}
        parts, n, total = [], 0, 2
        while True:
            p = '"k%d":0' % n
            if total + len(p) + 1 > size: break
            parts.append(p); total += len(p) + 1; n += 1
        f.write("{" + ",".join(parts) + "}")
    elif kind == "array":  # {"k":[0,0,...]}
        f.write('{"k":[' + ",".join(["0"] * ((size - 8) // 2)) + "]}")
    elif kind == "objects":  # {"k":[{},{},...]}
        f.write('{"k":[' + ",".join(["{}"] * ((size - 8) // 3)) + "]}")
PY
}

# The largest pack the game takes (1000 levels, 50,000 objects), its comment padded to 16 MiB
# of compact text, served as a JSON string (as a real service stores it).
largest_pack_text() {  # file
  python3 - "$1" "$HERE/../../data/LevelRepository.json" <<'PY'
import copy, json, sys
built_in = json.load(open(sys.argv[2]))
levels = []
for i in range(1000):
    lvl = copy.deepcopy(built_in["Levels"][i % len(built_in["Levels"])])
    gates = [o for o in lvl["Objects"] if o["T"] == "Gate"] or lvl["Objects"][:1]
    while len(lvl["Objects"]) < 50:
        g = copy.deepcopy(gates[len(lvl["Objects"]) % len(gates)]); g["N"] = ""
        lvl["Objects"].append(g)
    lvl["Objects"] = lvl["Objects"][:50]
    levels.append(lvl)
pack = {"Comment": "", "ScoreFactor": 1, "Levels": levels}
pack["Comment"] = "x" * (16 * 1024 * 1024 - len(json.dumps(pack, separators=(",", ":"))))
text = json.dumps(pack, separators=(",", ":"))
assert len(text) == 16 * 1024 * 1024, len(text)
json.dump({"v1.0_levels": text}, open(sys.argv[1], "w"), separators=(",", ":"))
PY
}

# Makes the case in data folder $2; prints the --remote-config file, if any.
make_case() {  # name data
  local n=$1 d=$2 r="$WORK/$1.json"
  case $n in
    prefs_fifo) mkfifo "$d/prefs.json" ;;
    prefs_dev_zero) ln -s /dev/zero "$d/prefs.json" ;;
    prefs_sparse_600M) truncate -s 600M "$d/prefs.json" ;;
    prefs_array_50M) json_of_size array $((50 * 1000 * 1000)) "$d/prefs.json" ;;
    prefs_largest_members) json_of_size members "$PREFS_MAX" "$d/prefs.json" ;;
    prefs_largest_array) json_of_size array "$PREFS_MAX" "$d/prefs.json" ;;
    remote_sparse_600M) truncate -s 600M "$r"; echo "$r" ;;
    remote_sparse_1G) truncate -s 1G "$r"; echo "$r" ;;
    remote_string_3G) printf '{"k":"' > "$r"; truncate -s 3G "$r"; echo "$r" ;;
    remote_largest_empty_objects) json_of_size objects "$REMOTE_MAX" "$r"; echo "$r" ;;
    remote_largest_array) json_of_size array "$REMOTE_MAX" "$r"; echo "$r" ;;
    remote_largest_pack_text) largest_pack_text "$r"; echo "$r" ;;
    *) echo "unknown case $n" >&2 ;;
  esac
}

printf "%-30s %8s %10s %12s %6s  %s\n" case wall_s peak_MB first_frame_s exit errors
for n in "${CASES[@]}"; do
  data="$WORK/data-$n"; mkdir -p "$data"
  out="$WORK/out-$n"
  remote=$(make_case "$n" "$data")
  args=(--headless --frames "$FRAMES" --data-dir "$data")
  [ -n "$remote" ] && args+=(--remote-config "$remote")
  ( ulimit -v "$MEM"; exec /usr/bin/time -v timeout "$LIMIT" "$GAME" "${args[@]}" ) >"$out" 2>&1
  rc=$?
  wall=$(grep "Elapsed (wall" "$out" | awk '{print $NF}')
  rss=$(grep "Maximum resident" "$out" | awk '{printf "%.0f", $NF/1024}')
  first=$(grep -aho "first game frame drawn after [0-9.]* s" "$data/game.log" 2>/dev/null | head -1 | awk '{print $6}')
  err=$(grep -ah "^\[error\]\|^\[warning\]" "$data/game.log" 2>/dev/null | head -2 | cut -c1-170 | tr '\n' '|')
  sig=$(grep -o "Command terminated by signal [0-9]*" "$out" | head -1)
  printf "%-30s %8s %10s %12s %6s  %s %s\n" "$n" "$wall" "$rss" "${first:--}" "$rc" "$sig" "$err"
  rm -rf "$data" "$out" "$WORK"/*.json
done
