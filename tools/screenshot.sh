#!/usr/bin/env bash
# Starts a program under Xvfb, plays a few user steps with xdotool and takes screenshots, so a
# window can be looked at as a user sees it. Pictures go to shots/ (or -o DIR).
#
#   tools/screenshot.sh [-o DIR] [-s STEPS] [--] [COMMAND ARGS...]
#
# COMMAND defaults to the installed program (install/velmo, see scripts/run.sh). STEPS is a file
# (or "-" for standard input) with one step a line:
#   wait SECONDS          sleep
#   focus TITLE           give the keyboard to the first visible window whose title has TITLE
#   key KEY...            xdotool key names: Return Tab Escape alt+f ctrl+s Down ...
#   type TEXT             type text (ASCII)
#   click X Y             left click at screen position
#   shot NAME             save DIR/NAME.png of the whole screen
# Without STEPS it waits 3 seconds and takes "screen.png".
set -euo pipefail
cd "$(dirname "$0")/.."

OUT=shots
STEPS=""
while [ $# -gt 0 ]; do
  case "$1" in
    -o) OUT=$2; shift 2 ;;
    -s) STEPS=$2; shift 2 ;;
    --) shift; break ;;
    *) break ;;
  esac
done
[ $# -gt 0 ] || set -- install/velmo
mkdir -p "$OUT"

# Xvfb picks a free display itself and writes its number, so several runs never collide.
DISPLAY_FILE=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$DISPLAY_FILE" >/dev/null 2>&1 &
XVFB_PID=$!
for _ in $(seq 50); do [ -s "$DISPLAY_FILE" ] && break; sleep 0.1; done
export DISPLAY=":$(tr -d '[:space:]' < "$DISPLAY_FILE")"
rm -f "$DISPLAY_FILE"
APP_PID=""
WM_PID=""
cleanup() {
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
  [ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null || true
  kill "$XVFB_PID" 2>/dev/null || true
}
trap cleanup EXIT
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
# A window manager gives windows their title bars, maximizing and keyboard focus as on a desktop.
openbox >/dev/null 2>&1 &
WM_PID=$!
sleep 0.5

export QT_QPA_PLATFORM=xcb
"$@" >"$OUT/program.log" 2>&1 &
APP_PID=$!

run_step() {
  local cmd=$1; shift || true
  case "$cmd" in
    wait) sleep "$1" ;;
    focus)
      local id
      id=$(timeout 5 xdotool search --sync --onlyvisible --name "$*" 2>/dev/null | head -1 || true)
      [ -n "$id" ] && xdotool windowfocus --sync "$id" 2>/dev/null || echo "no window titled '$*'" >&2 ;;
    key) xdotool key --delay 80 "$@" ;;
    type) xdotool type --delay 60 "$*" ;;
    click) xdotool mousemove --sync "$1" "$2"; sleep 0.2; xdotool click 1 ;;
    shot) import -window root "$OUT/$1.png"; echo "$OUT/$1.png" ;;
    ""|\#*) ;;
    *) echo "unknown step: $cmd" >&2; return 1 ;;
  esac
}

if [ -z "$STEPS" ]; then
  sleep 3
  run_step shot screen
else
  while IFS= read -r line || [ -n "$line" ]; do
    # shellcheck disable=SC2086
    run_step $line
  done < <(if [ "$STEPS" = "-" ]; then cat; else cat "$STEPS"; fi)
fi
