#!/bin/bash
# tests/ui/with_window_manager.sh COMMAND... — runs COMMAND on a private X server with a
# window manager, for the window tests that need real frames, placement and focus.
#
# Xvfb picks a free display itself (-displayfd), so that tests never meet another
# server; openbox then manages the windows. Both are waited for by their state (the
# display number written, the window manager's check window present), never by a
# fixed sleep, and both end with the command.
set -u
fail() { echo "with_window_manager: $*" >&2; exit 1; }
command -v Xvfb >/dev/null || fail "Xvfb is not installed"
command -v openbox >/dev/null || fail "openbox is not installed"
command -v xprop >/dev/null || fail "xprop is not installed"

work="$(mktemp -d)"
xvfb=""; wm=""
cleanup() {
    [[ -n "$wm" ]] && kill "$wm" 2>/dev/null
    [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

exec {fd}<> "$work/display"
Xvfb -displayfd "$fd" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 600); do  # up to 60 s for the server to name its display
    [[ -s "$work/display" ]] && break
    kill -0 "$xvfb" 2>/dev/null || fail "Xvfb ended: $(cat "$work/xvfb.log")"
    sleep 0.1  # poll interval
done
[[ -s "$work/display" ]] || fail "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display" | tr -dc 0-9)"

# openbox's own configuration only: nothing from the user's home.
export XDG_CONFIG_HOME="$work/config" XDG_CONFIG_DIRS="$work/none"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
for _ in $(seq 600); do  # the window manager is up once it names its check window
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    kill -0 "$wm" 2>/dev/null || fail "openbox ended: $(cat "$work/openbox.log")"
    sleep 0.1  # poll interval
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || fail "openbox did not start"

export QT_QPA_PLATFORM=xcb
"$@"
