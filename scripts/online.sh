#!/usr/bin/env bash
# Runs the backend server on 127.0.0.1 with its data under the game's data folder, and the game
# logged in to it; the server stops when the game quits.
#   scripts/online.sh game BUILD_DIR [game options...]
#   scripts/online.sh server BUILD_DIR        (the server alone, until Ctrl-C)
# The server's port is DWK_SERVER_PORT (default 47611, the same from run to run, since the game
# keeps the addresses of the payloads it was offered; 0 takes a free one); its data folder is
# DWK_SERVER_DATA (default: "server" in the game's data folder).
set -euo pipefail

mode=${1:?game or server}
build=${2:?build folder}
shift 2

# The game's own data folder, found the way the game finds it.
if [ -n "${DWK_PERSISTENT_DATA:-}" ]; then data=$DWK_PERSISTENT_DATA
elif [ -n "${XDG_DATA_HOME:-}" ]; then data=$XDG_DATA_HOME/dwk
else data=${HOME:-/tmp}/.local/share/dwk
fi
server_data=${DWK_SERVER_DATA:-$data/server}
mkdir -p "$server_data"
port=${DWK_SERVER_PORT:-47611}

if [ "$mode" = server ]; then
  exec "$build/dwk-server" --data "$server_data" --port "$port"
fi

log="$server_data/server.log"
# Emptied here, not by the background start: a copied data folder brings an old "serving on".
: >"$log"
"$build/dwk-server" --data "$server_data" --port "$port" >>"$log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true' EXIT INT TERM

# The connection file is (re)written once the server listens.
for _ in $(seq 1 200); do
  grep -q "serving on" "$log" 2>/dev/null && break
  kill -0 "$server" 2>/dev/null || { cat "$log" >&2; exit 1; }
  sleep 0.05
done
grep -q "serving on" "$log" || { echo "the server did not start; see $log" >&2; exit 1; }
echo "$(head -n 1 "$log")"

status=0
"$build/dwk" --connection "$server_data/connection.json" "$@" || status=$?
exit "$status"
