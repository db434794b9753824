#!/usr/bin/env bash
# The gift maker's window in a real X server with a window manager, used as a person
# would with the keyboard alone: it starts on a photo, the piece count, the title and
# the opening text are typed in, Save As writes a self-contained gift to a name typed
# into the file dialog. The gift is then played in the real player up to its start
# window, whose opening text is read back (selected with the mouse, as a person would
# copy it, and taken from the X selection).
#
# Usage: maker_end_to_end_test.sh MAKER PHOTO [SHOT_DIR]
# Every wait is for a state, with a generous limit; nothing waits a fixed time.
set -euo pipefail

maker="$(realpath "$1")"
photo_in="$(realpath "$2")"
shots="${3:-$(mktemp -d)}"
mkdir -p "$shots"
shots="$(realpath "$shots")"

tmp="$(mktemp -d)"
export TMPDIR="$tmp" QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy
pids=()
cleanup() {
    local p
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    rm -rf "$tmp"
}
trap cleanup EXIT
fail() {
    echo "maker end-to-end: FAILED: $*" >&2
    kill -0 "${pids[0]}" 2>/dev/null || { echo "the X server has ended:" >&2; cat "$tmp/xvfb.log" >&2; }
    kill -0 "${pids[1]}" 2>/dev/null || { echo "the window manager has ended:" >&2; cat "$tmp/openbox.log" >&2; }
    echo "windows shown:" >&2
    xdotool search --onlyvisible --name . getwindowname %@ >&2 2>/dev/null || true
    shot failed || true
    exit 1
}
step() { echo "maker end-to-end: $*"; }
shot() { import -window root "$shots/$1.png"; }
. "$(dirname "${BASH_SOURCE[0]}")/wait_for.sh"  # wait_for SECONDS COMMAND...

# A private X server on a display it picks itself, and a window manager on it.
exec 5> "$tmp/display"
Xvfb -displayfd 5 -screen 0 1600x1000x24 -nolisten tcp -noreset >"$tmp/xvfb.log" 2>&1 &
pids+=($!)
wait_for 20 test -s "$tmp/display" || fail "no X server"
export DISPLAY=":$(head -1 "$tmp/display")"
openbox >"$tmp/openbox.log" 2>&1 &
pids+=($!)
# xprop succeeds also when the property is missing: the window manager is up once the
# property names its check window, and only then may the maker map its window.
wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_for 20 wm_up || fail "no window manager"

window_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1; }
keys() {  # keys WINDOW KEY...
    local w="$1"; shift
    xdotool windowactivate --sync "$w" 2>/dev/null || xdotool windowfocus --sync "$w"
    xdotool key --clearmodifiers --delay 40 "$@"
}
type_text() { xdotool type --clearmodifiers --delay 20 "$1"; }

photo="$tmp/holiday.jpg"
cp "$photo_in" "$photo"
gift="$tmp/holiday-gift"
opening="Hello from the keyboard test"

step "starting the maker on $photo"
"$maker" window "$photo" &
maker_pid=$!
pids+=($maker_pid)
wait_for 30 window_named '^New gift — Tesselle Gift Maker$' || fail "no maker window"
win="$(window_named '^New gift — Tesselle Gift Maker$')"

step "pieces, title and opening text by the keyboard"
keys "$win" alt+p ctrl+a
type_text 24
keys "$win" Tab alt+l ctrl+a
type_text "Holiday puzzle"
keys "$win" alt+o ctrl+a
type_text "$opening"
shot 01-maker

step "Save As, a full path typed into the file dialog"
save_dialog() { window_named '^Save the gift$'; }
# Save As comes on once the player has checked the cut: ask until the dialog is there.
wait_for 30 bash -c "xdotool windowactivate --sync $win; xdotool key ctrl+shift+s; \
    for i in \$(seq 10); do xdotool search --onlyvisible --name '^Save the gift\$' && exit 0; sleep 0.1; done; exit 1" \
    || fail "no Save dialog"
dialog="$(save_dialog)"
keys "$dialog" ctrl+a
type_text "$gift"
keys "$dialog" Return
wait_for 30 test -x "$gift" || fail "no self-contained gift written"
wait_for 30 window_named '^holiday-gift — Tesselle Gift Maker$' || fail "the window does not name the saved gift"
shot 02-saved

record="$("$maker" inspect "$gift")"
grep -q '"Title": "Holiday puzzle"' <<<"$record" || fail "the title is not in the gift"
grep -q '"PieceCount": 24,' <<<"$record" || fail "the piece count is not in the gift"
grep -q "\"OpeningText\": \"$opening\"" <<<"$record" || fail "the opening text is not in the gift"

step "Quit (nothing unsaved: no question)"
keys "$win" ctrl+q
wait_for 20 bash -c "! kill -0 $maker_pid" || fail "the maker did not end on Ctrl+Q"
wait "$maker_pid" || fail "the maker ended with status $?"

step "playing $gift"
"$gift" &
player_pid=$!
pids+=($player_pid)
start_window() {  # the start window: 434 pixels wide
    local id
    for id in $(xdotool search --onlyvisible --pid "$player_pid" 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$id")"
        if [[ "$WIDTH" == 434 ]]; then echo "$id"; return 0; fi
    done
    return 1
}
wait_for 30 start_window || fail "no start window"
# Selects the memo's text with the mouse (the start window is shown again once the
# puzzle is built, so this is tried until the selection holds the whole text).
read_opening() {
    local w x y
    w="$(start_window)" || return 1
    eval "$(xdotool getwindowgeometry --shell "$w")"
    x=$X y=$Y
    # The memo lies at (18, 185) in the window, 397 x 193 (the panel at 8, the memo at 10, 177).
    xdotool mousemove $((x + 22)) $((y + 189)) mousedown 1 mousemove $((x + 200)) $((y + 300)) \
        mousemove $((x + 395)) $((y + 370)) mouseup 1
    [[ "$(xclip -o -selection primary 2>/dev/null)" == "$opening" ]]
}
wait_for 60 read_opening || fail "the start window does not show \"$opening\" (selection: \"$(xclip -o -selection primary 2>/dev/null || true)\")"
step "the start window says \"$(xclip -o -selection primary)\""
shot 03-start-window

step "Play, then close the player"
# Esc is Play once the puzzle is built (before, the start window's buttons are off):
# pressed until the start window has gone.
press_play() {
    local w
    w="$(start_window)" || return 0
    keys "$w" Escape 2>/dev/null || true
    return 1
}
wait_for 60 press_play || fail "the start window stayed"
wait_for 30 xdotool search --onlyvisible --name '^Tesselle Gift$' || fail "no player window"
kill "$player_pid"
wait "$player_pid" 2>/dev/null || true
step "passed; screenshots in $shots"
