#!/usr/bin/env bash
# Installs the program, moves the installation, and starts it without a display.
set -euo pipefail
cmake=$1 build=$2

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder"
"$cmake" --install "$build" --prefix "$folder/first" >/dev/null
mv first moved
test -f moved/share/kv2ed/help/KV2H049.HLP
test "$(ldd moved/bin/kv2ed | grep -c "libkv2ed.*$folder/moved/")" = 4

status=0
message=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb moved/bin/kv2ed 2>&1) || status=$?
test "$status: $message" = '1: kv2ed: cannot open a display'
