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
shown_at=$(now_ms)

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

# The stone thrown again and again at the height where falling plates pass,
# until a screenshot shows a falling plate near that height one crack stage
# further than the screenshot before it: a hit seen. Then the score label has
# changed between the two, and a clink was heard between them.
plate_columns() { # SHOT: "COLUMN Y STAGE" for each plate of columns 0 to 6 on it
  local lefts=() i
  for i in 0 1 2 3 4 5 6; do lefts+=("$(px $((600 + 1080 * i)))"); done
  "$E2E_PIXELS" columns "$1" "$(picture plate.png),$(picture crack1.png),$(picture crack2.png),$(picture crack3.png)" \
    -70 $((e2e_client_height + 70)) 85 "${lefts[@]}" |
    awk -v x0="${lefts[0]}" '$2 != "none" { print ($1 - x0) / 72, $2, $3 }'
}
declare -A previous_stage=()
previous_shot=""
previous_time=0
hit=""
turn=0
until [ -n "$hit" ]; do
  keys z   # throws the resting stone; a flying one flies on
  turn=$((turn + 1))
  now=$(now_ms)
  current_shot=$(peek "field-$((turn % 2))")
  name_panel_shows && e2e_fail "the game ended before a falling plate was seen hit"
  declare -A stage=()
  while read -r column y plate_stage; do
    stage[$column]=$plate_stage
    old=${previous_stage[$column]:-}
    if [ -n "$old" ] && [ "$plate_stage" -gt "$old" ] && [ "$y" -ge $((stone_y - 40)) ] &&
      [ "$y" -le $((stone_y + 120)) ]; then
      hit="$column $old $plate_stage $y"
    fi
  done < <(plate_columns "$current_shot")
  if [ -z "$hit" ]; then
    previous_stage=()
    for column in "${!stage[@]}"; do previous_stage[$column]=${stage[$column]}; done
    previous_shot=$current_shot
    previous_time=$now
  fi
  unset stage
done
read -r column old new y <<<"$hit"
cp "$previous_shot" "$e2e_shots/hit-before.png"
cp "$current_shot" "$e2e_shots/hit-after.png"
e2e_log "ok: the falling plate of column $column seen hit at y $y, the stone at $stone_y: crack stage $old, then $new, $((now - shown_at)) ms into the game"
expect "the score label changed with the hit" not same_region "$previous_shot" "$current_shot" "$score_label"
sleep 0.5
heard=$(onsets_between $((previous_time - 200)) $((now + 300)) | wc -l)
expect "the hit heard: $heard clink(s) between the two screenshots" [ "$heard" -ge 1 ]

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
# The ten rows, each in its own colour, at 240, 600 + 480 i twips within the
# panel's inner area, where its picture lies.
read -r px0 py0 _ < <("$E2E_PIXELS" find "$e2e_shots/ranking.png" "$(picture rankpanel.png)" 108 12 12 12 70)
row_colours=(0000FF FF0000 C0C000 00C000 00C0C0 008080 008000 808000 804000 800000)
for i in 0 1 2 3 4 5 6 7 8 9; do
  n=$("$E2E_PIXELS" count "$e2e_shots/ranking.png" $((px0 + $(px 240))) $((py0 + $(px $((600 + 480 * i))))) \
    "$(px 5535)" "$(px 495)" "${row_colours[i]}")
  expect "ranking row $i written in its colour ${row_colours[i]} ($n pixels)" [ "$n" -ge 30 ]
done

# rank.txt: the entry in its row, the rows below moved down, byte for byte.
entry=$(grep -a "^\"$name\"," "$(rank_file)" | tr -d '\r' || true)
score=${entry##*,}
whole_number() { [[ "$1" =~ ^[1-9][0-9]*$ ]]; }
expect "rank.txt holds the entry \"$name\" with a score (line: $entry)" whole_number "$score"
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
