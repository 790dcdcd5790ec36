#!/usr/bin/env bash
# Under a real window manager (openbox): the frame's outer corner at the
# screen's top-left corner with the client area inside it, no resize and no
# maximise, and the keys reaching the game at once, with no click first.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

e2e_start_x
e2e_start_wm
e2e_start_audio
e2e_write_rank "$e2e_default_rank"
e2e_start_game
e2e_wait_window   # also: the window holds the keyboard focus, nothing clicked

# The stone moves on the first key. Seen on the client area alone, whose
# pixels are those of the playfield wherever the frame puts it.
client_shot() {
  local path="$e2e_shots/client-$1.png"
  import -window "$e2e_wid" "$path"
  echo "$path"
}
stone_in_client() { [ "$(stone_at "$(client_shot "$1")" "$(px "$2")")" = "$(px -240) $(px "$2")" ]; }
expect "the stone at its start, Top 3000" wait_for 2 stone_in_client start 3000
keys Down
expect "the first key, Down, moves it to Top 3100" wait_for 2 stone_in_client after-down 3100

# _NET_FRAME_EXTENTS: left, right, top, bottom, in pixels.
read -r frame_left frame_right frame_top frame_bottom < <(
  xprop -id "$e2e_wid" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ,)
e2e_log "frame extents: left $frame_left, right $frame_right, top $frame_top, bottom $frame_bottom"
expect "the window manager framed the window with a title bar (top extent $frame_top)" [ "${frame_top:-0}" -gt 0 ]

place() {
  local geometry
  geometry=$(xwininfo -id "$e2e_wid")
  echo "$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$geometry")" \
    "$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$geometry")" \
    "$(sed -n 's/^ *Width: *//p' <<<"$geometry")" "$(sed -n 's/^ *Height: *//p' <<<"$geometry")"
}
read -r x y width height < <(place)
expect "the frame's corner at the screen's (0, 0): client area at ($x, $y) inside a frame of $frame_left, $frame_top" \
  [ "$x" -eq "$frame_left" -a "$y" -eq "$frame_top" ]
expect "client area ${e2e_client_width}x${e2e_client_height} (got ${width}x$height)" \
  [ "$width" -eq "$e2e_client_width" -a "$height" -eq "$e2e_client_height" ]

actions=$(xprop -id "$e2e_wid" _NET_WM_ALLOWED_ACTIONS)
e2e_log "allowed actions: ${actions#*= }"
expect "the window manager offers to close and move it" grep -q '_NET_WM_ACTION_CLOSE.*_NET_WM_ACTION_MOVE\|_NET_WM_ACTION_MOVE.*_NET_WM_ACTION_CLOSE' <<<"$actions"
expect "no resize action" not grep -q '_NET_WM_ACTION_RESIZE' <<<"$actions"
expect "no maximise action" not grep -q '_NET_WM_ACTION_MAXIMIZE' <<<"$actions"

# A double click on the title bar maximises a window that allows it.
xdotool mousemove $((frame_left + e2e_client_width / 2)) $((frame_top / 2)) click --repeat 2 --delay 80 1
sleep 0.5
expect "a double click on the title bar leaves its place and size ($(place))" \
  [ "$(place)" = "$x $y $width $height" ]
expect "and its normal state" not grep -q '_NET_WM_STATE_MAXIMIZED' <<<"$(xprop -id "$e2e_wid" _NET_WM_STATE)"
keys Down
expect "the keys still reach the game: Down moves the stone to Top 3200" wait_for 2 stone_in_client after-click 3200
