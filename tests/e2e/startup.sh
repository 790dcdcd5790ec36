#!/usr/bin/env bash
# Start-up as a player sees it: the window's place, size, caption and icon,
# and the first screen: the two headings and the labels, the stone partly
# beyond the left edge, no plate.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

e2e_start_x
e2e_start_audio
e2e_write_rank "$e2e_default_rank"
e2e_start_game
started=$(now_ms)
# The first screen as early as it shows: the launcher starts a plate falling
# every half second at most, from the moment the window exists.
timeout 15 xdotool search --sync --onlyvisible --class platebreak >/dev/null ||
  e2e_fail "no visible window within 15 s"
screen=$(shot first-screen)
launches_possible=$((($(now_ms) - started) / 500 + 1))
e2e_wait_window

geometry=$(xwininfo -id "$e2e_wid")
field() { sed -n "s/^ *$1: *//p" <<<"$geometry"; }
expect "client area at the screen's top-left (got $(field 'Absolute upper-left X'),$(field 'Absolute upper-left Y'))" \
  [ "$(field 'Absolute upper-left X')" = 0 -a "$(field 'Absolute upper-left Y')" = 0 ]
expect "client area ${e2e_client_width}x${e2e_client_height} (got $(field Width)x$(field Height))" \
  [ "$(field Width)" = "$e2e_client_width" -a "$(field Height)" = "$e2e_client_height" ]

hints=$(xprop -id "$e2e_wid" WM_NORMAL_HINTS)
expect "cannot be resized: minimum and maximum size are the client size" \
  grep -q "minimum size: $e2e_client_width by $e2e_client_height" <<<"$hints"
expect "maximum size is the client size" grep -q "maximum size: $e2e_client_width by $e2e_client_height" <<<"$hints"
expect "caption Form1" [ "$(xprop -id "$e2e_wid" WM_NAME)" = 'WM_NAME(STRING) = "Form1"' ]
icon=$(xprop -id "$e2e_wid" _NET_WM_ICON)
expect "an icon of 32 x 32 pixels" grep -q 'Icon (32 x 32)' <<<"$icon"
expect "an icon of 16 x 16 pixels" grep -q 'Icon (16 x 16)' <<<"$icon"

client="0 0 $e2e_client_width $e2e_client_height"

# The stone at Left -240, Top 3000: 16 pixels of it beyond the left edge.
stone=$(stone_at "$screen")
expect "the stone's picture at ($(px -240), $(px 3000)) (found at $stone)" \
  [ "$stone" = "$(px -240) $(px 3000)" ]
stone_box=$("$E2E_PIXELS" bbox "$screen" $client 800000)
read -r x0 y0 x1 y1 <<<"$stone_box"
expect "all dark red lies within the stone's visible rectangle x 0..19, y 200..228 (found $stone_box)" \
  [ "$x0" -ge 0 -a "$y0" -ge 200 -a "$x1" -le 19 -a "$y1" -le 228 ]

# No plate at its design place, Top 0: all eight are parked above the
# playfield before the window shows. Only plates launched since can show, one
# per half second at most, and never the plate of column 7.
columns_with_plates=0
for i in 0 1 2 3 4 5 6 7; do
  left=$(px $((600 + 1080 * i)))
  found=$(plate_at "$screen" "$i")
  [ "$found" = none ] || columns_with_plates=$((columns_with_plates + 1))
  [ "$i" -lt 7 ] || expect "the plate of column 7 is not on the playfield" [ "$found" = none ]
done
expect "plates in $columns_with_plates columns, at most the $launches_possible launches possible so far" \
  [ "$columns_with_plates" -le "$launches_possible" ]
for place in "300 300" "620 420" "120 150" "0 428" "630 0"; do
  expect "white playfield at $place" [ "$("$E2E_PIXELS" pixel "$screen" $place)" = FFFFFF ]
done

# The headings and the two labels (which show 0 and 30 from the first tick
# on) write dark text within their rectangles, and nowhere else in the band
# of the headings.
text_in() { "$E2E_PIXELS" count "$screen" "$@" dark; }
for label in "score heading:120 120 1455 615" "score label:1440 120 2655 615" \
  "plates-left heading:4440 120 2295 615" "plates-left label:6720 120 975 615"; do
  read -r l t w h <<<"${label#*:}"
  n=$(text_in "$(px "$l")" "$(px "$t")" "$(px "$w")" "$(px "$h")")
  expect "${label%%:*}: dark text in its rectangle ($n pixels)" [ "$n" -ge 20 ]
done
expect "no text right of the plates-left label" [ "$(text_in "$(px 7695)" 0 $((e2e_client_width - $(px 7695))) 60)" -eq 0 ]
expect "no text below the headings" [ "$(text_in 20 60 600 130)" -eq 0 ]
