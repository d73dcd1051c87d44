#!/usr/bin/env bash
# Start-up of the Release game with each remote-config file of a folder (made by
# make_hostile_packs.py): wall time, peak memory, the time to the first game frame the game
# logs, how the run ended and the errors it logged. Memory is capped (ulimit -v) and each run
# is stopped after a time limit, so a hostile pack cannot take the machine.
#   bench/hostile_packs/measure.sh GAME_BINARY PACK_DIR [FRAMES] [LIMIT_S] [MEM_KB] [names...]
set -uo pipefail
GAME=$1; DIR=$2; FRAMES=${3:-120}; LIMIT=${4:-120}; MEM=${5:-8388608}; shift 5 2>/dev/null || shift $#
NAMES=("$@")
if [ ${#NAMES[@]} -eq 0 ]; then for f in "$DIR"/*.json; do NAMES+=("$(basename "$f" .json)"); done; fi
printf "%-22s %8s %10s %12s %6s  %s\n" pack wall_s peak_MB first_frame_s exit errors
for n in "${NAMES[@]}"; do
  data=$(mktemp -d)
  out=$(mktemp)
  ( ulimit -v "$MEM"; exec /usr/bin/time -v timeout "$LIMIT" "$GAME" --headless --frames "$FRAMES" \
      --remote-config "$DIR/$n.json" --data-dir "$data" ) >"$out" 2>&1
  rc=$?
  wall=$(grep "Elapsed (wall" "$out" | awk '{print $NF}')
  rss=$(grep "Maximum resident" "$out" | awk '{printf "%.0f", $NF/1024}')
  first=$(grep -ho "first game frame drawn after [0-9.]* s" "$data/game.log" "$out" 2>/dev/null | head -1 | awk '{print $6}')
  err=$(grep -h "^\[error\]" "$data/game.log" 2>/dev/null | head -2 | cut -c1-160 | tr '\n' '|')
  sig=$(grep -o "Command terminated by signal [0-9]*" "$out" | head -1)
  printf "%-22s %8s %10s %12s %6s  %s %s\n" "$n" "$wall" "$rss" "${first:--}" "$rc" "$sig" "$err"
  rm -rf "$data" "$out"
done
