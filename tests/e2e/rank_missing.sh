#!/usr/bin/env bash
# Start-up with a rank.txt that cannot be read: a message that names the file
# on standard error and in a message box, no game window, and once the box is
# dismissed with Enter, an exit with a non-zero status.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

e2e_start_x
e2e_start_audio

nine_lines=$(printf '%s' "$e2e_default_rank" | head -n 9)$'\n'
no_comma=${e2e_default_rank/\"HAKASE\",7000/\"HAKASE\"7000}
#   case name         rank.txt ("-" for none)
cases=(
  "missing:-"
  "nine-lines:$nine_lines"
  "a-line-without-comma:$no_comma"
)
for row in "${cases[@]}"; do
  case_name=${row%%:*}
  content=${row#*:}
  rm -f "$(rank_file)"
  [ "$content" = - ] || e2e_write_rank "$content"
  e2e_start_game
  box=$(timeout 10 xdotool search --sync --onlyvisible --class platebreak | head -n1) ||
    e2e_fail "$case_name: no message box within 10 s"
  # The box is up: the game window would have shown before it, or not at all.
  expect "$case_name: no game window" not xdotool search --onlyvisible --name '^Form1$'
  shot "$case_name-message"
  wait_for 5 [ "$(xdotool getwindowfocus 2>/dev/null)" = "$box" ] || e2e_fail "$case_name: the box has no focus"
  expect "$case_name: still running while the box shows" not e2e_game_gone
  keys Return
  e2e_wait_exit 5
  expect "$case_name: exit status non-zero once the box is dismissed (got $e2e_exit_status)" [ "$e2e_exit_status" -ne 0 ]
  expect "$case_name: standard error names rank.txt" grep -q 'rank\.txt' "$e2e_tmp/game.log"
  e2e_log "$case_name: $(grep 'rank\.txt' "$e2e_tmp/game.log" | head -n1)"
  if [ "$content" = - ]; then
    expect "$case_name: no rank.txt made" [ ! -e "$(rank_file)" ]
  else
    expect "$case_name: rank.txt left as it was" same_bytes "$(rank_file)" "$content"
  fi
done
