#!/bin/sh
# Runs a command under its own virtual X server. The server picks a free display itself
# (-displayfd), so tests started at once never share or fight over one display number.
# Usage: with-display.sh WIDTHxHEIGHTxDEPTH command [args...]
set -u
screen="$1"
shift
dir=$(mktemp -d "${TMPDIR:-/tmp}/dwk-display.XXXXXX") || exit 1
Xvfb -displayfd 3 -nolisten tcp -screen 0 "$screen" 3>"$dir/display" 2>"$dir/log" &
server=$!
cleanup() {
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
    rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
# The server writes its display number once it takes connections.
waited=0
while ! grep -q '^[0-9][0-9]*$' "$dir/display" 2>/dev/null; do
    if ! kill -0 "$server" 2>/dev/null || [ "$waited" -ge 300 ]; then
        echo "with-display: the X server did not start" >&2
        cat "$dir/log" >&2
        exit 1
    fi
    sleep 0.1
    waited=$((waited + 1))
done
DISPLAY=":$(cat "$dir/display")" "$@"
