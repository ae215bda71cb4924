#!/usr/bin/env bash
# Runs a script of tests/shell on an X display of its own, in a session with an accessibility bus:
# SCRIPT PROGRAM MAKE_SAMPLE.
set -euo pipefail
trap 'kill $(jobs -p) 2>/dev/null || true' EXIT
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
openbox >/dev/null 2>&1 &
for _ in $(seq 100); do xdotool get_num_desktops >/dev/null 2>&1 && break; sleep 0.1; done
# The scripts share a module beside them, which is not to be compiled into the source tree.
PYTHONDONTWRITEBYTECODE=1 "$(dirname "$0")/$1" "${@:2}"
