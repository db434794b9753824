#!/usr/bin/env bash
# tests/install/install_test.sh — builds the Debian package, unpacks it into a scratch
# root and checks it as a desktop would use it: its dependencies, the same files from
# cmake --install, every file where the desktop looks for it, the desktop entry, the gift
# file type and the metainfo accepted by their validators, the manual pages rendered
# without a warning, the programs' --help, --version and usage errors, the maker copying
# the unpacked player, and the player started from its menu entry and from a gift file
# the way a file manager opens it (the default handler of its type) on a private X
# server, until its start window shows.
#
# Usage: install_test.sh BUILD-DIR SOURCE-DIR VERSION APP-ID
# Every check prints "ok" or "FAIL" with what it saw; the exit status is 1 if any failed.
set -uo pipefail

build="$1" source="$2" version="$3" app_id="$4"
scratch="$build/packaging/install-test"
root="$scratch/root"
failures=0

ok() { echo "ok   - $*"; }
fail() { echo "FAIL - $*"; failures=$((failures + 1)); }
# check DESCRIPTION COMMAND...: passes when the command succeeds.
check() {
  local what="$1"; shift
  if "$@"; then ok "$what"; else fail "$what"; fi
}

xvfb_pid="" player_pids=()
# stop_players: ends the players this test started, asking first and insisting after 5 s
# (an orderly close may wait on its closing window).
stop_players() {
  local pid alive
  for pid in "${player_pids[@]}"; do kill "$pid" 2>/dev/null; done
  for _ in $(seq 20); do
    alive=""
    for pid in "${player_pids[@]}"; do kill -0 "$pid" 2>/dev/null && alive=1; done
    [ -z "$alive" ] && return
    sleep 0.25
  done
  for pid in "${player_pids[@]}"; do kill -KILL "$pid" 2>/dev/null; done
}
cleanup() {
  stop_players
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT

rm -rf "$scratch"
mkdir -p "$root" "$scratch/home" "$scratch/config" "$scratch/runtime"
chmod 700 "$scratch/runtime"
# A desktop session of our own: nothing of the user's or the machine's settings leaks in,
# and the unpacked programs come first on the path.
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_CONFIG_DIRS="$scratch/config"
export XDG_DATA_HOME="$scratch/home/.local/share" XDG_RUNTIME_DIR="$scratch/runtime"
export XDG_DATA_DIRS="$root/usr/share:/usr/share"
export PATH="$root/usr/bin:$PATH"
export SDL_AUDIODRIVER=dummy
unset QT_QPA_PLATFORM DISPLAY WAYLAND_DISPLAY

echo "== The package"
if ! (cd "$build" && cpack -G DEB -B "$scratch/package" >"$scratch/cpack.log" 2>&1); then
  cat "$scratch/cpack.log"
  fail "cpack builds the package"
  exit 1
fi
deb="$scratch/package/tesselle-gift_${version}_$(dpkg --print-architecture).deb"
check "cpack builds $(basename "$deb")" test -f "$deb"
dpkg-deb -x "$deb" "$root" || { fail "dpkg-deb unpacks the package"; exit 1; }
depends="$(dpkg-deb -f "$deb" Depends)"
echo "     Depends: $depends"
for p in libqt6widgets6 libqt6svg6 libsdl2-mixer-2.0-0 libjpeg62-turbo fonts-liberation timgm6mb-soundfont qt6-wayland; do
  case ", $depends," in
    *", $p "*|*", $p,"*) ok "Depends names $p" ;;
    *) fail "Depends names $p" ;;
  esac
done

echo "== cmake --install"
# Installed straight from the build tree, the same files land under the prefix, and the
# desktop's caches there learn the new file type and entry at once.
prefix="$scratch/prefix"
if cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1; then
  ok "cmake --install installs into a prefix"
else
  fail "cmake --install installs into a prefix: $(tail -5 "$scratch/install.log")"
fi
listing() { (cd "$1" && find . -type f | grep -v -e '^./share/mime/[^p]' -e '/mimeinfo.cache$' \
  -e '/icon-theme.cache$' | sort); }
difference="$(diff <(listing "$root/usr") <(listing "$prefix"))"
if [ -z "$difference" ]; then ok "cmake --install installs the package's files"
else fail "cmake --install installs the package's files: $difference"; fi
check "cmake --install updates the MIME cache of the prefix" test -s "$prefix/share/mime/mime.cache"
check "cmake --install updates the desktop entries' cache of the prefix" \
  grep -q "^application/x-tesselle-gift=" "$prefix/share/applications/mimeinfo.cache"

echo "== Files where the desktop expects them"
share="$root/usr/share"
for f in usr/bin/tesselle-gift usr/bin/tesselle-gift-maker; do
  check "$f is an executable program" test -x "$root/$f" -a -f "$root/$f"
done
for f in "applications/$app_id.desktop" "metainfo/$app_id.metainfo.xml" \
         mime/packages/tesselle-gift.xml icons/hicolor/scalable/apps/tesselle-gift.svg \
         man/man6/tesselle-gift.6.gz man/man1/tesselle-gift-maker.1.gz tesselle-gift/sample.tgift; do
  check "usr/share/$f is there" test -s "$share/$f"
done
for size in 16 24 32 48 64 128 256; do
  png="$share/icons/hicolor/${size}x${size}/apps/tesselle-gift.png"
  kind="$(file -b "$png" 2>&1)"
  case "$kind" in
    "PNG image data, $size x $size, "*) ok "${size}x${size} icon is a $size x $size PNG" ;;
    *) fail "${size}x${size} icon is a $size x $size PNG (file says: $kind)" ;;
  esac
done

echo "== Desktop entry"
entry="$share/applications/$app_id.desktop"
out="$(desktop-file-validate "$entry" 2>&1)"
if [ $? -eq 0 ] && [ -z "$out" ]; then ok "desktop-file-validate accepts the entry"
else fail "desktop-file-validate accepts the entry: $out"; fi
for line in "Exec=tesselle-gift %f" "Categories=Game;BoardGame;" \
            "MimeType=application/x-tesselle-gift;" "Icon=tesselle-gift"; do
  check "the entry says $line" grep -qxF "$line" "$entry"
done

echo "== Gift file type"
# What the package triggers of shared-mime-info and desktop-file-utils do on installing.
check "update-mime-database takes the MIME package" update-mime-database "$share/mime"
check "update-desktop-database takes the entry" update-desktop-database "$share/applications"
gift="$scratch/Holiday at the sea.tgift"
cp "$share/tesselle-gift/sample.tgift" "$gift"
type="$(gio info -a standard::content-type "$gift" 2>&1 | sed -n 's/^ *standard::content-type: //p')"
if [ "$type" = application/x-tesselle-gift ]; then ok "a .tgift file is application/x-tesselle-gift, though it starts as a JPEG"
else fail "a .tgift file is application/x-tesselle-gift (gio says: $type)"; fi
handler="$(gio mime application/x-tesselle-gift 2>&1)"
case "$handler" in
  *"Default application for"*": $app_id.desktop"*) ok "the player's entry is the type's default application" ;;
  *) fail "the player's entry is the type's default application (gio says: $handler)" ;;
esac

echo "== Metainfo"
out="$(appstreamcli validate --no-net "$share/metainfo/$app_id.metainfo.xml" 2>&1)"
status=$?
echo "$out" | sed 's/^/     /'
if [ $status -eq 0 ]; then ok "appstreamcli validate --no-net accepts the metainfo"
else fail "appstreamcli validate --no-net accepts the metainfo"; fi
newest="$(grep -o '<release version="[^"]*"' "$share/metainfo/$app_id.metainfo.xml" | head -1 | cut -d'"' -f2)"
check "the metainfo's newest release is the package version ($newest)" test "$newest" = "$version"

echo "== Manual pages"
for page in man6/tesselle-gift.6.gz man1/tesselle-gift-maker.1.gz; do
  name="$(basename "$page" .gz)"
  warnings="$(zcat "$share/man/$page" | groff -man -Tutf8 -ww 2>&1 >/dev/null)"
  if [ -z "$warnings" ]; then ok "groff -man -Tutf8 -ww renders $name without warnings"
  else fail "groff renders $name without warnings: $warnings"; fi
  shown="$(MANWIDTH=80 man -l -P cat "$share/man/$page" 2>&1)"
  case "$shown" in
    *NAME*"${name%.*} - "*SYNOPSIS*) ok "man -l shows $name" ;;
    *) fail "man -l shows $name: $(echo "$shown" | head -5)" ;;
  esac
  case "$shown" in
    *"$version"*) ok "$name names version $version" ;;
    *) fail "$name names version $version" ;;
  esac
done

echo "== Command lines"
# run NAME COMMAND...: runs it, keeping exit status and both outputs.
run() {
  local name="$1"; shift
  "$@" >"$scratch/$name.out" 2>"$scratch/$name.err"
  echo $? >"$scratch/$name.status"
}
# matches TEXT PATTERN: a shell pattern match, where an empty pattern wants empty text.
matches() {
  if [ -z "$2" ]; then [ -z "$1" ]; else [[ "$1" == $2 ]]; fi
}
# expect NAME STATUS STDOUT-PATTERN STDERR-PATTERN: the outcome of `run NAME`.
expect() {
  local name="$1" status="$2" got out err
  got="$(cat "$scratch/$name.status")" out="$(cat "$scratch/$name.out")" err="$(cat "$scratch/$name.err")"
  if [ "$got" = "$status" ] && matches "$out" "$3" && matches "$err" "$4"; then
    ok "$name: exit $got"
  else
    fail "$name: exit $got (want $status); stdout: ${out:0:300}; stderr: ${err:0:300}"
  fi
}
player="$root/usr/bin/tesselle-gift" maker="$root/usr/bin/tesselle-gift-maker"
run "tesselle-gift --help" "$player" --help
expect "tesselle-gift --help" 0 "Usage: tesselle-gift \[GIFT-FILE\]*--version*" ""
run "tesselle-gift --version" "$player" --version
expect "tesselle-gift --version" 0 "tesselle-gift (Tesselle Gift) $version" ""
run "tesselle-gift --no-such-option" "$player" --no-such-option
expect "tesselle-gift --no-such-option" 2 "" "*unknown option*--no-such-option*--help*"
run "tesselle-gift a.tgift b.tgift" "$player" a.tgift b.tgift
expect "tesselle-gift a.tgift b.tgift" 2 "" "*only one gift file*"
run "tesselle-gift-maker --version" "$maker" --version
expect "tesselle-gift-maker --version" 0 "tesselle-gift-maker (Tesselle Gift) $version" ""
run "tesselle-gift-maker --help" "$maker" --help
expect "tesselle-gift-maker --help" 0 "Usage: tesselle-gift-maker COMMAND*" ""

echo "== The unpacked maker"
picture="$scratch/Sea view.jpg"
cp "$source/assets/cat.jpg" "$picture"
run "maker makes a self-contained gift" "$maker" make --picture "$picture" -o "$scratch/sea-gift"
expect "maker makes a self-contained gift" 0 "" ""
size="$(stat -c %s "$player")"
if cmp -s -n "$size" "$player" "$scratch/sea-gift"; then ok "the gift starts with the unpacked player"
else fail "the gift starts with the unpacked player"; fi
run "the self-contained gift answers --version" "$scratch/sea-gift" --version
expect "the self-contained gift answers --version" 0 "sea-gift (Tesselle Gift) $version" ""
(cd "$scratch" && run "maker makes a payload-only gift" "$maker" make --picture "$picture" --payload-only)
expect "maker makes a payload-only gift" 0 "" ""
check "the payload-only gift is named Sea view.tgift" test -s "$scratch/Sea view.tgift"

echo "== The maker's desktop entry, icons and metainfo"
# The maker's window is offered in "Open With" for photos and gifts without taking them
# over: the package names no default application, and gift files keep opening in the
# player (checked above, with both entries installed).
maker_id="${app_id}Maker"
maker_entry="$share/applications/$maker_id.desktop"
for f in "applications/$maker_id.desktop" "metainfo/$maker_id.metainfo.xml" \
         icons/hicolor/scalable/apps/tesselle-gift-maker.svg; do
  check "usr/share/$f is there" test -s "$share/$f"
done
for size in 16 24 32 48 64 128 256; do
  kind="$(file -b "$share/icons/hicolor/${size}x${size}/apps/tesselle-gift-maker.png" 2>&1)"
  case "$kind" in
    "PNG image data, $size x $size, "*) ok "the maker's ${size}x${size} icon is a $size x $size PNG" ;;
    *) fail "the maker's ${size}x${size} icon is a $size x $size PNG (file says: $kind)" ;;
  esac
done
# Graphics and Game are both main categories on purpose (the maker shows in both menus);
# the validator mentions that as a hint, and anything more is a failure.
out="$(desktop-file-validate "$maker_entry" 2>&1)"
status=$?
echo "$out" | sed '/^$/d; s/^/     /'
if [ $status -eq 0 ] && [ -z "$(echo "$out" | grep -v ': hint: ')" ]; then ok "desktop-file-validate accepts the maker's entry"
else fail "desktop-file-validate accepts the maker's entry: $out"; fi
for line in "Name=Tesselle Gift Maker" "Exec=tesselle-gift-maker window %f" "Categories=Graphics;Game;" \
            "MimeType=image/jpeg;image/png;application/x-tesselle-gift;" "Icon=tesselle-gift-maker"; do
  check "the maker's entry says $line" grep -qxF "$line" "$maker_entry"
done
for type in image/jpeg image/png application/x-tesselle-gift; do
  handlers="$(gio mime "$type" 2>&1)"
  case "$handlers" in
    *"Registered applications:"*"$maker_id.desktop"*) ok "the maker is offered for $type" ;;
    *) fail "the maker is offered for $type (gio says: $handlers)" ;;
  esac
done
defaults="$(find "$root" -name '*mimeapps.list' -o -name defaults.list)"
check "the package names no default application${defaults:+ ($defaults)}" test -z "$defaults"
out="$(appstreamcli validate --no-net "$share/metainfo/$maker_id.metainfo.xml" 2>&1)"
status=$?
echo "$out" | sed '/^$/d; s/^/     /'
if [ $status -eq 0 ]; then ok "appstreamcli validate --no-net accepts the maker's metainfo"
else fail "appstreamcli validate --no-net accepts the maker's metainfo"; fi
check "the maker's metainfo launches its entry" \
  grep -qF "<launchable type=\"desktop-id\">$maker_id.desktop</launchable>" "$share/metainfo/$maker_id.metainfo.xml"
shown="$(MANWIDTH=80 man -l -P cat "$share/man/man1/tesselle-gift-maker.1.gz" 2>&1)"
case "$shown" in
  *"tesselle-gift-maker [window [picture|gift]]"*$'\n'"   window"$'\n'*) ok "the maker's manual page explains its window" ;;
  *) fail "the maker's manual page explains its window" ;;
esac

echo "== The player on a private X server"
exec 3>"$scratch/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
if [ ! -s "$scratch/display" ]; then
  fail "Xvfb starts: $(cat "$scratch/xvfb.log")"
  exit 1
fi
export DISPLAY=":$(head -1 "$scratch/display")"
echo "     display $DISPLAY"

# The visible windows of the unpacked player, "id pid name" a line; windows of players
# started earlier (in player_pids) are left out, so each start is judged on its own.
player_windows() {
  local id pid exe
  # Qt names every top-level window's class; a borderless window may have no title.
  for id in $( (xdotool search --onlyvisible --name ''; xdotool search --onlyvisible --class '') 2>/dev/null | sort -u); do
    pid="$(xdotool getwindowpid "$id" 2>/dev/null)" || continue
    exe="$(readlink "/proc/$pid/exe" 2>/dev/null)"
    [ "$exe" = "$(readlink -f "$player")" ] || continue
    [[ " ${player_pids[*]} " == *" $pid "* ]] && continue
    echo "$id $pid $(xdotool getwindowname "$id" 2>/dev/null)"
  done
}
# remember_players WINDOWS: adds the players owning those windows to player_pids.
remember_players() {
  local pid
  for pid in $(echo "$1" | cut -d' ' -f2 | sort -u); do player_pids+=("$pid"); done
}

# The width of a window, from its X geometry "WxH+X+Y".
window_width() { xwininfo -id "$1" 2>/dev/null | awk '/-geometry/ {split($2, g, "x"); print g[1]}'; }

# expect_start_window HOW: after the player was started in that way, its main window
# "Tesselle Gift" and its start window (borderless, 434 pixels wide; an error box is not
# it) become visible within 30 s and the screen shows a picture. The player is closed
# afterwards.
expect_start_window() {
  local how="$1" main="" start="" windows="" colours shot id
  for _ in $(seq 60); do
    windows="$(player_windows)"
    main="" start=""
    for id in $(echo "$windows" | cut -d' ' -f1); do
      if [ "$(window_width "$id")" = 434 ]; then start="$id"
      elif echo "$windows" | grep -qx "$id [0-9]* Tesselle Gift"; then main="$id"; fi
    done
    [ -n "$main" ] && [ -n "$start" ] && break
    sleep 0.5
  done
  for id in $(echo "$windows" | cut -d' ' -f1); do
    echo "     window $(xwininfo -id "$id" | awk '/-geometry/ {print $2}') $(echo "$windows" | grep "^$id " | cut -d' ' -f3-)"
  done
  if [ -n "$main" ]; then ok "$how: the player opens its main window \"Tesselle Gift\""
  else fail "$how: the player opens its main window \"Tesselle Gift\" (no such visible window)"; fi
  if [ -n "$start" ]; then
    ok "$how: the player shows its start window ($(xwininfo -id "$start" | awk '/geometry/ {print $2}'))"
  else
    fail "$how: the player shows its start window (no other visible window 434 pixels wide)"
  fi
  shot="$scratch/$(echo "$how" | tr -c 'a-z0-9\n' '-').png"
  import -display "$DISPLAY" -window root "$shot" 2>/dev/null
  colours="$(identify -format %k "$shot" 2>/dev/null || echo 0)"
  if [ "${colours:-0}" -gt 64 ]; then ok "$how: the screen shows a picture ($colours colours, $shot)"
  else fail "$how: the screen shows a picture (only ${colours:-0} colours in $shot)"; fi
  remember_players "$windows"
  stop_players
}

# From the desktop's menu: the entry starts the bare player, which plays the sample.
gio launch "$entry" >"$scratch/launch.log" 2>&1 || fail "gio launch starts the player: $(cat "$scratch/launch.log")"
expect_start_window "started from the menu"
# A double-click in a file manager: the type's default application opens the file.
gio open "$gift" >"$scratch/open.log" 2>&1 || fail "gio open starts the player: $(cat "$scratch/open.log")"
expect_start_window "a gift file double-clicked"

# A gift file that is not there: a line on standard error and a message box; once the
# box is answered the player stays open without a puzzle, and nothing crashes.
missing="$scratch/missing.tgift"
"$player" "$missing" >"$scratch/missing.out" 2>"$scratch/missing.err" &
missing_pid=$!
for _ in $(seq 40); do grep -q "missing.tgift" "$scratch/missing.err" && break; sleep 0.25; done
if grep -qF "Cannot open the gift file \"$missing\": No such file or directory" "$scratch/missing.err"; then
  ok "a missing gift file is reported on standard error"
else
  fail "a missing gift file is reported on standard error: $(cat "$scratch/missing.err")"
fi
box=""
for _ in $(seq 40); do
  box="$(player_windows | awk -v p="$missing_pid" '$2 == p {print $1}' | head -1)"
  [ -n "$box" ] && break
  kill -0 "$missing_pid" 2>/dev/null || break
  sleep 0.25
done
import -display "$DISPLAY" -window root "$scratch/missing-gift-box.png" 2>/dev/null
if [ -n "$box" ] && [ "$(window_width "$box")" != 434 ]; then
  ok "a missing gift file gets a message box ($(xwininfo -id "$box" | awk '/-geometry/ {print $2}'), $scratch/missing-gift-box.png)"
  xdotool windowfocus --sync "$box" key Return 2>/dev/null
else
  fail "a missing gift file gets a message box (no window other than the start window showed)"
fi
after=""
for _ in $(seq 20); do
  after="$(player_windows | awk -v p="$missing_pid" -v b="$box" '$2 == p && $1 != b {print $1}' | head -1)"
  [ -n "$after" ] && ! player_windows | grep -q "^$box " && break
  after=""
  sleep 0.25
done
player_pids+=("$missing_pid")
if kill -0 "$missing_pid" 2>/dev/null && [ -n "$after" ]; then
  ok "the box closes on Return and the player goes on, its window open ($(xwininfo -id "$after" | awk '/-geometry/ {print $2}'))"
elif kill -0 "$missing_pid" 2>/dev/null; then
  fail "the box closes on Return and the player goes on (the box stayed, or no window is left open)"
else
  wait "$missing_pid"
  status=$?
  if [ "$status" -lt 128 ]; then fail "the player goes on after the message box (it ended with status $status)"
  else fail "the player goes on after the message box (it died with signal $((status - 128)))"; fi
fi
stop_players

echo "== $failures failed"
[ "$failures" -eq 0 ]
