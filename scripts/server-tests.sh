#!/usr/bin/env bash
# Runs the database-facing tests (ctest label "pg") again with their account sets on a throw-away
# PostgreSQL server: a cluster in a temporary folder, reached through its socket only, without
# fsync, stopped and removed on exit. Run as root (CI), the server runs as the `postgres` user.
# Extra arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=$(cd "${BUILD_DIR:-build}" && pwd)
BIN=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)
DIR=$(mktemp -d /tmp/velmo-pg.XXXXXX)
chmod 755 "$DIR"
RUNAS=()
if [ "$(id -u)" -eq 0 ]; then
  chown postgres "$DIR"
  RUNAS=(runuser -u postgres --)
fi
cleanup() {
  "${RUNAS[@]}" "$BIN/pg_ctl" -D "$DIR/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$DIR"
}
trap cleanup EXIT
"${RUNAS[@]}" "$BIN/initdb" -D "$DIR/data" -U postgres --auth=trust --encoding=UTF8 --locale=C >/dev/null
"${RUNAS[@]}" "$BIN/pg_ctl" -D "$DIR/data" -l "$DIR/server.log" -w -o \
  "-c listen_addresses='' -c unix_socket_directories='$DIR' -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=300" \
  start >/dev/null
export PGHOST="$DIR" PGUSER=postgres VELMO_TEST_ENGINE=pg
cd "$BUILD"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" -L pg "$@"
