#!/usr/bin/env bash
# A PostgreSQL cluster of its own for the server's tests, in a temporary folder:
#   scripts/postgres-test-cluster.sh start DIR [--durable]
#                                                makes DIR, starts the cluster on a free port of
#                                                127.0.0.1, and writes DIR/connection (a libpq
#                                                connection string) and DIR/pgpass (its password);
#                                                --durable keeps PostgreSQL's flushes at each commit
#                                                (for measurements), which tests go without
#   scripts/postgres-test-cluster.sh stop DIR    stops it and removes DIR
# The password is made at random for each cluster and kept in DIR/pgpass, readable by its owner
# alone. As root, the cluster runs as the "postgres" user, since PostgreSQL refuses root.
set -euo pipefail

what=${1:?start or stop}
dir=${2:?cluster folder}
case "$dir" in /|"") echo "refusing the folder '$dir'" >&2; exit 2 ;; esac

bin=$(dirname "$(command -v pg_ctl 2>/dev/null || ls -d /usr/lib/postgresql/*/bin/pg_ctl 2>/dev/null | sort -V | tail -n 1)")
[ -x "$bin/pg_ctl" ] || { echo "PostgreSQL is not installed (scripts/deps.sh installs it)" >&2; exit 1; }

as_owner() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

case "$what" in
start)
  if [ -f "$dir/data/postmaster.pid" ]; then
    as_owner "$bin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
  fi
  rm -rf "$dir"
  mkdir -p "$dir"
  password=$(head -c 18 /dev/urandom | base64 | tr -d '/+=')
  port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  umask 077
  printf '%s\n' "$password" >"$dir/password"
  [ "$(id -u)" -eq 0 ] && chown postgres "$dir" "$dir/password"
  as_owner "$bin/initdb" -D "$dir/data" -U dwk --pwfile="$dir/password" -A scram-sha-256 --no-sync -E UTF8 \
    --locale=C >"$dir/initdb.log" 2>&1 || { cat "$dir/initdb.log" >&2; exit 1; }
  rm -f "$dir/password"
  # A test cluster: nothing it holds must outlive a crash, so it skips the disk flushes.
  flushes="-c fsync=off -c synchronous_commit=off"
  [ "${3:-}" = --durable ] && flushes=
  as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/data/server.log" -w -t 60 \
    -o "-p $port -k $dir -c listen_addresses=127.0.0.1 $flushes -c max_connections=300" \
    start >/dev/null || { cat "$dir/data/server.log" >&2; exit 1; }
  printf '127.0.0.1:%s:*:dwk:%s\n' "$port" "$password" >"$dir/pgpass"
  printf 'host=127.0.0.1 port=%s user=dwk dbname=postgres\n' "$port" >"$dir/connection"
  echo "test cluster on 127.0.0.1:$port in $dir"
  ;;
stop)
  if [ -f "$dir/data/postmaster.pid" ]; then
    as_owner "$bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null || true
  fi
  rm -rf "$dir"
  ;;
*)
  echo "usage: $0 start|stop DIR" >&2
  exit 2
  ;;
esac
