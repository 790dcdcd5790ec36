#!/usr/bin/env bash
# The key "r" during a game writes the default table to rank.txt in the
# current directory, byte for byte; "R" writes nothing; the program's own
# directory is left alone.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

e2e_start_x
e2e_start_audio
own=""
[ -e "$e2e_program_dir/rank.txt" ] && own=$(sha256sum <"$e2e_program_dir/rank.txt")
players=""
for i in 9 8 7 6 5 4 3 2 1 0; do players+="\"PLAYER $i\",$((i * 111 + 1))"$'\r\n'; done
e2e_write_rank "$players"
e2e_start_game
e2e_wait_window
xdotool key --delay 1 $(printf 'Up %.0s' {1..40}) z   # a game going on, with hits

keys shift+r
sleep 0.5
expect "\"R\" writes nothing" same_bytes "$(rank_file)" "$players"
keys r
expect "\"r\" writes the default table" wait_for 3 same_bytes "$(rank_file)" "$e2e_default_rank"
expect "which is 139 bytes" [ "$(stat -c %s "$(rank_file)")" -eq 139 ]
# Written again over a changed file, at any time.
e2e_write_rank "$players"
keys r
expect "\"r\" again writes it again" wait_for 3 same_bytes "$(rank_file)" "$e2e_default_rank"
expect "the game goes on" not e2e_game_gone
if [ -n "$own" ]; then
  expect "the rank.txt beside the program is untouched" [ "$(sha256sum <"$e2e_program_dir/rank.txt")" = "$own" ]
fi
