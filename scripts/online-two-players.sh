#!/usr/bin/env bash
# Two players on one backend server: each step runs the game headless on one device's data
# folder (DWK_PERSISTENT_DATA=WORK/DEVICE), logged in to the server, with one walk; the steps run
# one after another and the first that fails ends the run.
#   scripts/online-two-players.sh BUILD_DIR WORK_DIR [--fresh] STEP...
#   --fresh empties WORK_DIR first (the server's data and both devices' saves).
#   STEP is DEVICE:WALK (e.g. a:returning-save, b:two-matchup), or clock:SECONDS, which restarts
#   the server (same data) with its clock that far ahead; clock:season-end moves it just past the
#   end of the season running now (seasons are the server's weeks from Monday 2026-01-05 UTC).
# Every game's output goes to stdout, so a test can match what the walks said. With
# DWK_TWO_WINDOW=1 the games play in a window on a virtual display (scripts/with-display.sh), and
# DWK_PATH_SHOTS=DIR keeps the walks' pictures. With DWK_TWO_ENGINE=postgres the server keeps its
# state in a PostgreSQL cluster of its own in WORK_DIR/postgres (scripts/postgres-test-cluster.sh).
set -euo pipefail

build=$(cd "${1:?build folder}" && pwd)
work=${2:?work folder}
shift 2
if [ "${1:-}" = --fresh ]; then
  shift
  case "$work" in /|"") echo "refusing to empty '$work'" >&2; exit 2 ;; esac
  rm -rf "$work"
fi
mkdir -p "$work/server"
work=$(cd "$work" && pwd)
log="$work/server/server.log"
server=

storage=()
if [ "${DWK_TWO_ENGINE:-sqlite}" = postgres ]; then
  "$(dirname "$0")/postgres-test-cluster.sh" start "$work/postgres"
  export PGPASSFILE="$work/postgres/pgpass"
  storage=(--storage postgres --postgres "$(cat "$work/postgres/connection")")
fi

stop_server() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
    server=
  fi
}
stop_all() {
  stop_server
  if [ ${#storage[@]} -gt 0 ]; then
    "$(dirname "$0")/postgres-test-cluster.sh" stop "$work/postgres" || true
  fi
}
trap stop_all EXIT INT TERM

start_server() {
  : >"$log"
  "$build/dwk-server" --data "$work/server" --port 0 --clock-offset "$1" "${storage[@]}" >>"$log" 2>&1 &
  server=$!
  for _ in $(seq 1 200); do
    grep -q "serving on" "$log" 2>/dev/null && break
    kill -0 "$server" 2>/dev/null || { cat "$log" >&2; exit 1; }
    sleep 0.05
  done
  grep -q "serving on" "$log" || { echo "the server did not start; see $log" >&2; exit 1; }
  head -n 1 "$log"
}

start_server 0
for step in "$@"; do
  device=${step%%:*}
  what=${step#*:}
  if [ "$device" = clock ]; then
    if [ "$what" = season-end ]; then
      now=$(date +%s)
      first=1767571200 length=604800
      what=$(( first + ((now - first) / length + 1) * length - now + 60 ))
    fi
    stop_server
    echo "== the server's clock moves $what seconds ahead"
    start_server "$what"
    continue
  fi
  mkdir -p "$work/$device"
  echo "== device $device: $what"
  status=0
  if [ "${DWK_TWO_WINDOW:-}" = 1 ]; then
    DWK_PERSISTENT_DATA="$work/$device" "$(dirname "$0")/with-display.sh" 1280x1024x24 "$build/dwk" \
      --connection "$work/server/connection.json" --play-path "$what" 2>&1 || status=$?
  else
    DWK_PERSISTENT_DATA="$work/$device" "$build/dwk" --headless --connection "$work/server/connection.json" \
      --play-path "$what" 2>&1 || status=$?
  fi
  if [ "$status" -ne 0 ]; then
    echo "== device $device: $what failed ($status)"
    exit "$status"
  fi
done
echo "== all steps walked"
