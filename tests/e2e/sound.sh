#!/usr/bin/env bash
# The glass sound as the audio server hears it: silence while nothing is hit,
# also through a whole flight just out of reach of the parked plates, and
# clinks from their beginning for the hits of a flight at the edge of reach.
# (The throw across all eight parked plates is heard between games, in
# whole_game.sh.)
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

e2e_start_x
e2e_start_audio
e2e_write_rank "$e2e_default_rank"
e2e_start_listening "$e2e_tmp/onsets.txt" "$(clink_loudness)"
e2e_start_game
e2e_wait_window

# clinks_in MS: the clinks heard from now on for that long (the sound needs a
# moment more to reach the recorder).
clinks_in() {
  local from
  from=$(now_ms)
  sleep "$(($1 / 1000)).$(printf '%03d' $(($1 % 1000)))"
  sleep 0.3
  onsets_between "$from" $((from + $1)) | wc -l
}

quiet=$(clinks_in 1500)
expect "no sound while the stone rests ($quiet clinks)" [ "$quiet" -eq 0 ]

# The plates are parked at Top -1000; a stone 600 twips above them passes out
# of reach (the vertical reach is 500), whatever has launched meanwhile.
xdotool key --delay 1 $(printf 'Up %.0s' {1..46})
keys z
above=$(clinks_in 1000)
expect "no sound from a flight at Top -1600, 600 twips above the plates ($above clinks)" [ "$above" -eq 0 ]

# At Top -1500, exactly 500 twips above them, it reaches them: at least the
# plate of column 7, which never falls, is hit twice in two ticks in a row.
keys Down
keys z
edge=$(clinks_in 1000)
e2e_log "a flight at Top -1500: $edge clinks"
expect "a flight at Top -1500 heard: two clinks or more, one per tick with a hit ($edge)" [ "$edge" -ge 2 ]

e2e_stop_listening
