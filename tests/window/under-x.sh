#!/usr/bin/env bash
# Runs a window test program on a private virtual X server of its own (xvfb-run picks a free display
# number), so that the tests never touch a desktop's pointer; without Xvfb, on the X server of
# $DISPLAY. With neither it says why and exits 77, which ctest counts as skipped.
#   under-x.sh PROGRAM [ARGS...]
set -u
# A screen larger than the window: the window lies centred at an offset, so that a pointer mapping
# that takes screen coordinates for window coordinates misses.
screen="-screen 0 1024x768x24"
if command -v xvfb-run >/dev/null && command -v Xvfb >/dev/null; then
    exec xvfb-run -a -s "$screen" "$@"
fi
if [ -n "${DISPLAY:-}" ]; then
    exec "$@"
fi
echo "window tests skipped: no X server (DISPLAY is not set) and no Xvfb (xvfb-run is not installed)"
exit 77
