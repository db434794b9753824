#!/usr/bin/env bash
# The real player in a real X server, played as a person would, with the mouse and the
# keyboard through xdotool: the self-contained sample gift starts, Play is pressed, a
# piece is dragged, the auto-solver is started from the Cheat menu by its access keys,
# the congratulations and the zoomed picture come and go, File/Exit brings the closing
# window, Esc ends the program. Screenshots are checked for the board colour and the
# pieces; no temporary tune file (jig*) may be left behind.
#
# Usage: end_to_end_test.sh GIFT BOARD_COLOUR [SHOT_DIR]
# Runs itself under xvfb-run on a free display when it has no X server of its own, with
# -noreset: else the server starts afresh whenever its last client leaves (an xdotool
# call before the player is up), and a player connecting just then finds no server.
set -euo pipefail

gift="$(realpath "$1")"
board_colour="${2#\#}"          # e.g. 2E4A62
shots="${3:-$(mktemp -d)}"
mkdir -p "$shots"
shots="$(realpath "$shots")"

if [[ -z "${TG_E2E_DISPLAY_READY:-}" ]]; then
    export TG_E2E_DISPLAY_READY=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" "$0" "$@"
fi

tmp="$(mktemp -d)"
export TMPDIR="$tmp"              # the tune file goes here; it must be gone at the end
export QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy
pid=""
fail() {
    echo "end-to-end: FAILED: $*" >&2
    [[ -n "$pid" ]] && kill "$pid" 2>/dev/null || true
    exit 1
}
step() { echo "end-to-end: $*"; }

shot() {  # shot NAME: the whole screen as $shots/NAME.png
    import -window root "$shots/$1.png"
}
# The number of pixels of colour $2 (RRGGBB) in $1, inside the geometry $3 (WxH+X+Y).
count_colour() {
    convert "$1" -crop "$3" +repage -depth 8 -format '%c' histogram:info:- |
        awk -v want="#$2" 'toupper($3) == toupper(want) { sub(":", "", $1); n = $1 } END { print n + 0 }'
}
# The number of distinct colours in $1 inside $2 (WxH+X+Y).
count_colours() {
    convert "$1" -crop "$2" +repage -format '%k' info:
}
. "$(dirname "${BASH_SOURCE[0]}")/wait_for.sh"  # wait_for SECONDS COMMAND...
# The visible window of the player of size WxH (at 100 %, undecorated).
window_of_size() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$id")"
        if [[ "${WIDTH}x${HEIGHT}" == "$1" ]]; then echo "$id"; return 0; fi
    done
    return 1
}
geometry_of() {  # WxH+X+Y of a window
    eval "$(xdotool getwindowgeometry --shell "$1")"
    echo "${WIDTH}x${HEIGHT}+${X}+${Y}"
}
# Whether window $1 is mapped and all its ancestors too: only then can it take the focus.
viewable() {
    xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'
}
# focus_window SECONDS FINDER...: gives the keyboard focus to the window whose id the
# command FINDER... prints, waiting up to SECONDS for it to be viewable and to take it. A
# window just shown may still be unmapped, or unmapped and mapped again (or made anew)
# as its flags are set, so every try looks it up afresh. Prints the window's id.
focus_window() {
    local w limit=$(( $1 * 10 )); shift
    for ((i = 0; i < limit; ++i)); do
        w="$("$@" 2>/dev/null | head -1)"
        if [[ -n "$w" ]] && viewable "$w" &&
            timeout 5 xdotool windowfocus --sync "$w" 2>/dev/null; then
            echo "$w"
            return 0
        fi
        sleep 0.1
    done
    return 1
}
keys_to() {  # keys_to WINDOW KEY...: focus the window, then type the keys
    local w="$1"; shift
    focus_window 30 echo "$w" >/dev/null || return 1
    xdotool key --delay 80 "$@"
}
named() {  # named TITLE-PATTERN: the first visible window of that title
    xdotool search --onlyvisible --name "$1"
}
keys_to_named() {  # keys_to_named TITLE-PATTERN KEY...: as keys_to, the window found by title
    local title="$1"; shift
    focus_window 30 named "$title" >/dev/null || return 1
    xdotool key --delay 80 "$@"
}
# until_shot SECONDS NAME CHECK...: takes the screenshot NAME until the command CHECK...
# succeeds (the window has drawn what is looked for), for up to SECONDS.
until_shot() {
    local limit=$(( $1 * 4 )) name="$2"; shift 2
    for ((i = 0; i < limit; ++i)); do
        shot "$name"
        if "$@"; then return 0; fi
        sleep 0.25
    done
    return 1
}

step "starting $gift"
"$gift" &
pid=$!

wait_for 60 xdotool search --onlyvisible --name '^Tesselle Gift$' || fail "no main window"
main="$(xdotool search --onlyvisible --name '^Tesselle Gift$' | head -1)"
main_geometry="$(geometry_of "$main")"
[[ "$main_geometry" == 577x501+* ]] || fail "main window is $main_geometry, not 577 x 501"

# The start window: 434 pixels wide, centred, shown modally once the puzzle is built
# (it becomes an ordinary window then, which gives it a new window id).
start_window() { window_of_size 434x400 || window_of_size 434x394; }
wait_for 60 start_window || fail "no start window"
shot 01-start
step "Play"
# Return is pressed until the start window goes: Play takes effect once the first tick
# has built the puzzle behind it.
played=""
for _ in $(seq 200); do
    start_window >/dev/null || { played=1; break; }
    focus_window 2 start_window >/dev/null && xdotool key Return
    sleep 0.3
done
[[ -n "$played" ]] || fail "the start window did not close on Play"

# The play area lies between the toolbar (41) and the status line (28) below the menu.
eval "$(xdotool getwindowgeometry --shell "$main")"
main_x=$X main_y=$Y
play_area="561x360+$((main_x + 8))+$((main_y + 70))"
board_pixels=0 colours=0
board_drawn() {
    board_pixels="$(count_colour "$shots/02-playing.png" "$board_colour" "$play_area")"
    colours="$(count_colours "$shots/02-playing.png" "$play_area")"
    (( board_pixels > 50000 && colours > 64 ))
}
until_shot 30 02-playing board_drawn || true
step "board colour #$board_colour: $board_pixels pixels; $colours colours in the play area"
(( board_pixels > 50000 )) || fail "the board colour is missing"
(( colours > 64 )) || fail "no pieces on the board (only $colours colours)"

# A piece: the first pixel of the play area that is not the board colour, well inside.
piece="$(convert "$shots/02-playing.png" -crop "$play_area" +repage txt:- |
    awk -v bg="#$board_colour" 'NR > 1 {
        split($1, xy, /[,:]/); x = xy[1]; y = xy[2]
        if (!found && x > 40 && y > 40 && x < 520 && y < 320 && $3 != bg &&
            $3 !~ /^#(000000|FFFFFF)/) { found = 1; print x, y } }')"
[[ -n "$piece" ]] || fail "no piece found on the board"
read -r px py <<<"$piece"
sx=$((main_x + 8 + px + 3)) sy=$((main_y + 70 + py + 3))
step "dragging the piece at $sx,$sy"
xdotool mousemove "$sx" "$sy"
sleep 0.2
xdotool mousedown 1
for d in 10 20 30 40 50 60 70 80; do xdotool mousemove "$((sx + d))" "$((sy + d / 2))"; sleep 0.03; done
xdotool mouseup 1
changed=0
drag_drawn() {
    changed="$(compare -metric AE "$shots/02-playing.png" "$shots/03-dragged.png" null: 2>&1 || true)"
    changed="${changed%% *}"
    (( changed > 200 ))
}
until_shot 30 03-dragged drag_drawn || true
step "the drag changed $changed pixels"
(( changed > 200 )) || fail "the drag moved nothing"

step "Cheat / Auto-Solve! by access keys"
keys_to "$main" alt+c a || fail "cannot focus the main window"
wait_for 30 named '^Set speed$' || fail "no solve speed window"
# The fastest speed: End on the speed bar, which has the keyboard focus.
keys_to_named '^Set speed$' End || fail "cannot focus the solve speed window"
shot 04-solving
wait_for 180 named '^You solved it!$' || fail "never solved"
step "You solved it!"
shot 05-congratulations
keys_to_named '^You solved it!$' Return || fail "cannot focus the congratulations"

# The zoom window: the whole screen, black around the picture.
wait_for 30 window_of_size 1280x1024 || fail "no zoom window"
zoom="$(window_of_size 1280x1024)"
black=0
zoom_drawn() {
    black="$(count_colour "$shots/06-zoom.png" 000000 1280x1024+0+0)"
    (( black > 800000 && $(count_colours "$shots/06-zoom.png" 340x250+470+387) > 64 ))
}
until_shot 30 06-zoom zoom_drawn || true
(( black > 800000 )) || fail "the zoom window is not black around the picture ($black)"
(( $(count_colours "$shots/06-zoom.png" 340x250+470+387) > 64 )) || fail "no picture in the zoom window"
keys_to "$zoom" Right || fail "cannot focus the zoom window"
sleep 0.3  # time for a wrong close to show
window_of_size 1280x1024 >/dev/null || fail "an arrow key closed the zoom window"
keys_to "$zoom" space || fail "cannot focus the zoom window"
wait_for 30 bash -c "! xdotool search --onlyvisible --pid $pid 2>/dev/null | grep -qx $zoom" \
    || fail "space did not close the zoom window"

step "File / Exit"
keys_to "$main" alt+f x || fail "cannot focus the main window"
closing_window() { window_of_size 434x400 || window_of_size 434x394; }
wait_for 30 closing_window || fail "no closing window"
shot 07-closing
focus_window 30 closing_window >/dev/null || fail "cannot focus the closing window"
xdotool key Escape
for _ in $(seq 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the player did not end after the closing window"
wait "$pid" || fail "the player ended with status $?"
pid=""

left="$(find "$tmp" -name 'jig*' | wc -l)"
(( left == 0 )) || fail "$left temporary tune file(s) left behind"
rm -rf "$tmp"
step "passed; screenshots in $shots"
