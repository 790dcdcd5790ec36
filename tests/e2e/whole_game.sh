#!/usr/bin/env bash
# Two games played through as a player plays them, with real keys and clicks:
# the first scores, cracks a falling plate (seen and heard), ends with the
# name entry and the ranking written to rank.txt; "START" begins the second,
# which scores nothing, and "END" at its end leaves the program with status 0
# and rank.txt as the first game's entry left it.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

readonly name="Hana, Ko"   # no key of the game in it: no 8 2 5 r z Z
# Pixel rectangles of the score label and of the plates-left label.
readonly score_label="96 8 177 41" plates_left_label="448 8 65 41"
# The panels' places on screen (the pictures lie inside their borders).
readonly name_panel_near="172 76" rank_panel_near="108 12"

e2e_start_x
e2e_start_audio
e2e_write_rank "$e2e_default_rank"
clink=$(clink_loudness)
e2e_start_listening "$e2e_tmp/onsets.txt" "$clink"
e2e_start_game
timeout 15 xdotool search --sync --onlyvisible --class platebreak >/dev/null || e2e_fail "no window"
# The labels as they read at the start of a game, "0" and "30", before any
# plate can pass behind them.
start_screen=$(shot start-screen)
e2e_wait_window

# same_region SHOT OTHER "X Y W H": the two screenshots agree there.
same_region() { [ "$("$E2E_PIXELS" diff "$1" "$2" $3)" -eq 0 ]; }
panel_at() { # SHOT PICTURE "X Y": the panel's picture found near that place
  "$E2E_PIXELS" find "$1" "$(picture "$2")" ${3% *} ${3#* } 12 12 70 | grep -qv none
}
name_panel_shows() { panel_at "$(peek panels)" namepanel.png "$name_panel_near"; }
rank_panel_shows() { panel_at "$(peek panels)" rankpanel.png "$rank_panel_near"; }
no_panel_shows() {
  local s
  s=$(peek panels)
  ! panel_at "$s" namepanel.png "$name_panel_near" && ! panel_at "$s" rankpanel.png "$rank_panel_near"
}

# --- The first game --------------------------------------------------------
# Up to the parked plates at Top -1000 and thrown across them at once: hits
# in a chain score thousands of points.
xdotool key --delay 1 $(printf 'Up %.0s' {1..40}) z
sleep 1
expect "the score label changed after a throw across the parked plates" \
  not same_region "$start_screen" "$(shot scored)" "$score_label"

# Back down to Top 3000, where falling plates pass.
xdotool key --delay 1 $(printf 'Down %.0s' {1..40})
top=3000
stone_y=$(px $top)
stone_rests_at() { [ "$(stone_at "$(peek stone)" "$1")" = "$(px -100) $1" ]; }
expect "the stone back at the left edge at Top $top" wait_for 2 stone_rests_at "$stone_y"

# A falling plate of columns 0 to 3 is timed from two screenshots and the
# stone thrown so that it meets the plate level with it; the plate then shows
# its next crack stage. Tries again with the next plate until one is seen
# cracked, or the game ends.
# The tick of the flight in which the stone, thrown from Left -100, first
# reaches each column.
reach_tick=(1 3 4 5)
hit_seen=""
# plates_on SHOT: "COLUMN Y STAGE" for each of the columns 0 to 3 it shows.
plates_on() {
  local column found
  for column in 0 1 2 3; do
    found=$(plate_at "$1" "$column")
    [ "$found" = none ] || echo "$column $found"
  done
}
timed_throw() {
  local ta tb a b seen_a seen_b column ya yb stage speed fire_at best="" s found wait
  ta=$(now_ms); a=$(peek plates-a); ta=$(((ta + $(now_ms)) / 2)); seen_a=$(plates_on "$a")
  tb=$(now_ms); b=$(peek plates-b); tb=$(((tb + $(now_ms)) / 2)); seen_b=$(plates_on "$b")
  while read -r column yb stage; do
    [ -n "$column" ] && [ "$stage" -lt 3 ] && [ "$yb" -lt $((stone_y - 10)) ] || continue
    ya=$(awk -v c="$column" -v s="$stage" '$1 == c && $3 == s { print $2 }' <<<"$seen_a")
    [ -n "$ya" ] && [ "$yb" -gt "$ya" ] || continue
    speed=$(((yb - ya) * 1000 / (tb - ta)))   # pixels per second
    # When the plate will be level with the stone, less the flight to its
    # column and half a tick of waiting for the next tick.
    fire_at=$((tb + (stone_y - yb) * 1000 / speed - 50 * (reach_tick[column] - 1) - 25))
    if [ "$fire_at" -ge "$(now_ms)" ] && { [ -z "$best" ] || [ "$fire_at" -lt "${best%% *}" ]; }; then
      best="$fire_at $column $yb $stage $speed"
    fi
  done <<<"$seen_b"
  [ -n "$best" ] || return 1
  read -r fire_at column yb stage speed <<<"$best"
  wait=$((fire_at - $(now_ms)))
  [ "$wait" -lt 0 ] || sleep "$((wait / 1000)).$(printf '%03d' $((wait % 1000)))"
  keys z
  local thrown
  thrown=$(now_ms)
  e2e_log "thrown at the plate of column $column (stage $stage, seen at y $yb falling $speed px/s)"
  while [ $(($(now_ms) - thrown)) -lt 600 ]; do
    s=$(peek crack)
    found=$(plate_at "$s" "$column")
    [ "$found" != none ] || continue
    if [ "${found#* }" -gt "$stage" ] && near "${found% *}" "$stone_y" 120; then
      hit_seen="$column $thrown $s $b"
      return 0
    fi
  done
  e2e_log "missed: the plate of column $column now shows as $found"
  sleep 0.3   # the stone comes back before the next throw
  return 1
}
until timed_throw; do
  name_panel_shows && e2e_fail "the game ended before a falling plate was hit"
done
read -r column thrown cracked before <<<"$hit_seen"
cp "$cracked" "$e2e_shots/hit-cracked.png"
e2e_log "ok: a falling plate of column $column seen cracked after the throw"
expect "the score label changed with the hit" not same_region "$before" "$cracked" "$score_label"
sleep 0.5
heard=$(onsets_between "$thrown" $((thrown + 700)) | wc -l)
e2e_log "thrown at $thrown; heard: $(tr '\n' ' ' <"$e2e_onsets_file")"
expect "the hit heard: $heard clink(s) in the 700 ms after the throw" [ "$heard" -ge 1 ]

# To its end: thirty plates gone, and the score enters the default table.
expect "the name entry panel at the end of the game" wait_for 90 name_panel_shows
cp "$e2e_shots/peek-panels.png" "$e2e_shots/name-entry.png"
expect "rank.txt not yet written" same_bytes "$(rank_file)" "$e2e_default_rank"

xdotool type --delay 40 "$name"
keys Return   # to "OK"
sleep 0.3
expect "Enter in the name box stored nothing yet" same_bytes "$(rank_file)" "$e2e_default_rank"
keys Return   # "OK"
expect "the ranking panel after OK" wait_for 5 rank_panel_shows
cp "$e2e_shots/peek-panels.png" "$e2e_shots/ranking.png"
expect "the name entry panel hidden" not panel_at "$e2e_shots/ranking.png" namepanel.png "$name_panel_near"

# rank.txt: the entry in its row, the rows below moved down, byte for byte.
entry=$(head -n1 "$(rank_file)" | tr -d '\r')
score=${entry##*,}
expect "rank.txt's first row is the new entry, \"$name\" with a score ($entry)" \
  [ "${entry%,*}" = "\"$name\"" ] && [[ "$score" =~ ^[1-9][0-9]*$ ]]
expected=""
rows=0
placed=0
while IFS= read -r row; do
  if [ $placed -eq 0 ] && [ "$score" -gt "${row##*,}" ]; then
    expected+="\"$name\",$score"$'\r\n'
    placed=1
    rows=$((rows + 1))
  fi
  if [ $rows -lt 10 ]; then
    expected+="$row"$'\r\n'
    rows=$((rows + 1))
  fi
done < <(printf '%s' "$e2e_default_rank" | tr -d '\r')
expect "rank.txt holds the default table with the entry placed by its score $score, byte for byte" \
  same_bytes "$(rank_file)" "$expected"
cp "$(rank_file)" "$e2e_tmp/ranked.txt"

# --- Between games ---------------------------------------------------------
# "START" has the focus; the keys still reach the game. Up to the parked
# plates with "8", thrown with "5": all eight plates are parked now, so the
# throw hits in eleven ticks in a row, each hit restarting the clink.
keys $(printf '8 %.0s' {1..40})
sleep 0.1
keys 5
thrown=$(now_ms)
sleep 1.2
clinks=$(onsets_between "$thrown" $((thrown + 1000)) | wc -l)
e2e_log "the throw across the eight parked plates: $clinks clinks heard from their beginning"
expect "the throw across the parked plates heard as at least 8 clinks (heard $clinks)" [ "$clinks" -ge 8 ]
expect "the ranking panel still shows" rank_panel_shows

# --- The second game -------------------------------------------------------
read -r px0 py0 _ < <("$E2E_PIXELS" find "$e2e_shots/ranking.png" "$(picture rankpanel.png)" 108 12 12 12 70)
click() { xdotool mousemove "$1" "$2" click 1; }
# "START" lies at 2880, 5400 twips within the ranking panel, 89 x 25 pixels.
labels_as_at_start() {
  local s
  s=$(peek labels)
  same_region "$start_screen" "$s" "$score_label" && same_region "$start_screen" "$s" "$plates_left_label"
}
click $((px0 + $(px 2880) + 44)) $((py0 + $(px 5400) + 12))
expect "START hides the panels" wait_for 3 no_panel_shows
expect "a new game: the labels read 0 and 30 again" wait_for 3 labels_as_at_start
plates_fall() { [ "$("$E2E_PIXELS" count "$(peek field)" 0 60 "$e2e_client_width" 369 C0C0C0)" -gt 50 ]; }
expect "plates fall in the new game" wait_for 8 plates_fall

# No throw: the game ends with 0 points, which do not enter.
expect "the ranking panel at the end of the second game" wait_for 90 rank_panel_shows
cp "$e2e_shots/peek-panels.png" "$e2e_shots/ranking-second.png"
expect "no name entry for a score of 0" not panel_at "$e2e_shots/ranking-second.png" namepanel.png "$name_panel_near"
# "END" lies at 4440, 5400 twips within the ranking panel.
click $((px0 + $(px 4440) + 44)) $((py0 + $(px 5400) + 12))
e2e_wait_exit 5
expect "END leaves the program with status 0 (got $e2e_exit_status)" [ "$e2e_exit_status" -eq 0 ]
expect "rank.txt as the entry left it" cmp -s "$(rank_file)" "$e2e_tmp/ranked.txt"
e2e_stop_listening
