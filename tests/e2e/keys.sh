#!/usr/bin/env bash
# The keys of the game pressed for real: each moves the stone 100 twips up or
# down once per press (seen on the screen), does nothing, or throws it; a
# throw flies across and comes back to the left edge within a second.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

e2e_start_x
e2e_start_audio
e2e_write_rank "$e2e_default_rank"
e2e_start_game
e2e_wait_window

# Where the stone should be, in twips; it starts at Left -240, Top 3000.
left=-240
top=3000

# stone_shows NAME: the stone at its expected place on a screenshot, and still
# there a moment later (a key that acted twice, say on press and on release,
# would have moved it on).
stone_shows() {
  local want seen
  want="$(px $left) $(px $top)"
  if ! wait_for 2 stone_is_at "$1" "$want"; then
    e2e_fail "$1: the stone should be at $want (Left $left, Top $top), the screen shows $seen"
  fi
  sleep 0.2
  stone_is_at "$1-later" "$want" || e2e_fail "$1: the stone moved on to $seen after reaching $want"
}
stone_is_at() {
  seen=$(stone_at "$(shot "$1")" "$(px $top)")
  [ "$seen" = "$2" ] || { seen=$(stone_at "$(shot "$1-anywhere")"); false; }
}

# Keys are given as xdotool names; plain numbers are keycodes, used for the
# keypad (xdotool's own keypad names toggle Num Lock themselves).
#   key                    move (twips)  what it stands for
cases=(
  "Up                       -100  Up arrow"
  "Down                     +100  Down arrow"
  "8                        -100  8 of the main row"
  "2                        +100  2 of the main row"
  "shift+Up                 -100  Up with Shift"
  "ctrl+Down                +100  Down with Ctrl"
  "80                       -100  keypad 8, Num Lock off (as Up)"
  "88                       +100  keypad 2, Num Lock off (as Down)"
  "84                       0     keypad 5, Num Lock off (nothing)"
  "BackSpace                0     Backspace, character 8, is not 8"
  "ampersand                0     & has the code of Up as a character"
  "parenleft                0     ( has the code of Down as a character"
  "Num_Lock                 0     Num Lock on"
  "80                       -100  keypad 8, Num Lock on (as 8)"
  "88                       +100  keypad 2, Num Lock on (as 2)"
  "80                       -100  keypad 8 again"
  "Num_Lock                 0     Num Lock off again"
)
for row in "${cases[@]}"; do
  read -r key move what <<<"$row"
  keys "$key"
  top=$((top + move))
  stone_shows "$(tr -c 'a-zA-Z0-9\n' _ <<<"$key")"
  e2e_log "ok: $what: $key moves the stone by $move twips"
done

# Thirty presses in a row: each one acts, none is lost.
keys $(printf 'Up %.0s' {1..30})
top=$((top - 3000))
stone_shows thirty-up
keys $(printf 'Down %.0s' {1..30})
top=$((top + 3000))
stone_shows thirty-down
e2e_log "ok: thirty presses of Up and of Down, each a step of 100 twips"

# throw KEY NAME: throws and follows the flight on screenshots until the stone
# rests again at Left -100; checks it flew to the right and came back within
# a second and a half. Prints the flight's sightings on the log.
throw() {
  local key=$1 name=$2 pressed seen x farthest=-100 back_after=""
  keys "$key"
  pressed=$(now_ms)
  while [ $(($(now_ms) - pressed)) -lt 1500 ]; do
    seen=$(stone_at "$(shot "$name")" "$(px $top)")
    [ "$seen" = none ] && continue   # behind a plate of columns 5 to 7
    x=${seen% *}
    [ "${seen#* }" = "$(px $top)" ] || e2e_fail "$name: the stone left its height: $seen"
    if [ "$x" -gt "$farthest" ]; then farthest=$x; fi
    if [ "$farthest" -gt 0 ] && [ "$x" = "$(px -100)" ]; then
      back_after=$(($(now_ms) - pressed))
      break
    fi
  done
  expect "$name: the stone flew to the right (seen as far as x $farthest)" [ "$farthest" -ge 100 ]
  expect "$name: and came back to x $(px -100) within 1.5 s (seen back ${back_after:-never} ms after the key)" \
    [ -n "$back_after" ]
  left=-100
}

throw z throw-z
throw 5 throw-5
throw shift+z throw-shift-z
keys Num_Lock
throw 84 throw-keypad-5
keys Num_Lock

# Steered while it flies: seen in flight, moved up three steps, seen further
# right at the new height; then it comes back at that height. Tried again if
# the first sighting comes too late in the flight to leave room for the rest.
steered=""
for attempt in 1 2 3; do
  keys z
  thrown=$(now_ms)
  first=none
  while [ $(($(now_ms) - thrown)) -lt 600 ]; do
    first=$(stone_at "$(peek in-flight)" "$(px $top)")
    [ "$first" = none ] || [ "${first% *}" -le 0 ] || break
  done
  if [ "$first" != none ] && [ "${first% *}" -gt 0 ] && [ "${first% *}" -lt 300 ]; then
    xdotool key --delay 1 Up Up Up
    top=$((top - 300))
    while [ $(($(now_ms) - thrown)) -lt 1000 ]; do
      seen=$(stone_at "$(peek steered)" "$(px $top)")
      if [ "$seen" != none ] && [ "${seen#* }" = "$(px $top)" ] && [ "${seen% *}" -gt "${first% *}" ]; then
        steered="first seen at $first, then at $seen"
        break 2
      fi
    done
    e2e_fail "steered in flight: seen at $first, then not further right at the new height (last seen $seen)"
  fi
  sleep 1   # back at the left edge before the next try
done
expect "steered in flight: flew on to the right at the new height (${steered:-never seen early in a flight})" \
  [ -n "$steered" ]
sleep 1
stone_shows back-at-new-height
