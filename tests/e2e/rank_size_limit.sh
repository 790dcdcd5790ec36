#!/usr/bin/env bash
# The real program under a file-size limit of 0 that cuts every write: "r"
# ends it with a message naming rank.txt, in a box and on standard error, and
# exit status 1; rank.txt is left byte for byte as it was, with nothing beside
# it. Without SIGXFSZ ignored, the program would die of the signal instead.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

e2e_start_x
e2e_start_audio
players=""
for i in 9 8 7 6 5 4 3 2 1 0; do players+="\"PLAYER $i\",$((i * 111 + 1))"$'\r\n'; done
e2e_write_rank "$players"

# The log goes through a pipe to a process outside the limit, or the message
# itself could not be written to it.
(cd "$e2e_game_dir" && ulimit -f 0 && exec "$PLATEBREAK") > >(cat >"$e2e_tmp/game.log") 2>&1 &
e2e_game_pid=$!
e2e_started+=("$e2e_game_pid")
e2e_wait_window

keys r
box=""
wait_for 10 eval 'box=$(xdotool search --onlyvisible --name "^platebreak$" | head -n1); [ -n "$box" ]' ||
  e2e_fail "no message box within 10 s of \"r\" (game.log)"
shot "message"
expect "still running while the box shows" not e2e_game_gone
wait_for 5 [ "$(xdotool getwindowfocus 2>/dev/null)" = "$box" ] || e2e_fail "the box has no focus"
keys Return
e2e_wait_exit 5
expect "exit status 1 (got $e2e_exit_status)" [ "$e2e_exit_status" -eq 1 ]
# The log reaches game.log through the pipe a moment after the exit.
wait_for 3 grep -q 'rank\.txt' "$e2e_tmp/game.log" || true
expect "standard error names rank.txt and the reason" grep -q 'Cannot write the ranking file rank\.txt in .*File too large\.' "$e2e_tmp/game.log"
e2e_log "$(grep 'rank\.txt' "$e2e_tmp/game.log" | head -n1)"
expect "rank.txt byte for byte as before" same_bytes "$(rank_file)" "$players"
expect "nothing beside rank.txt" [ "$(ls -A "$e2e_game_dir")" = "rank.txt" ]
