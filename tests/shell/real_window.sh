#!/usr/bin/env bash
# Works the real program on an X display: Edit > Money, 500, OK, File > Save, Exit.
set -euo pipefail
program=$1 make_sample=$2

folder=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$folder"' EXIT
cd "$folder"
export XDG_CONFIG_HOME=$folder XDG_RUNTIME_DIR=$folder QT_QPA_PLATFORM=xcb

await() {
  for _ in $(seq 600); do
    "$@" >/dev/null 2>&1 && return
    sleep 0.1
  done
  echo "Gave up waiting for: $*" >&2
  exit 1
}
is_active() { [[ $(xdotool getactivewindow getwindowname) == "$1" ]]; }

openbox >/dev/null 2>&1 &
await xdotool get_num_desktops

"$make_sample" GAME.KV
cp GAME.KV EXPECTED.KV
printf '\xF4\x01\x00\x00' | dd of=EXPECTED.KV bs=1 seek=365964 conv=notrunc status=none

"$program" GAME.KV &
editor=$!
await is_active 'KV/2: GAME.KV'
xdotool key --delay 200 alt+e m
await is_active 'Raise Funds:'
xdotool key --delay 100 shift+Tab 5 0 0 Return
await is_active 'KV/2: GAME.KV'
xdotool key --delay 200 alt+f s
await is_active 'Editor for Kelvane Voyages 2'
xdotool key --delay 200 alt+f x
await is_active 'End Program Requested'
xdotool key Return

wait $editor
cmp GAME.KV EXPECTED.KV
