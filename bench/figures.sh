#!/usr/bin/env bash
# The figures a player and a maintainer care about, measured on the real
# program from outside, under a private X server and audio server (the same
# harness as the end-to-end tests). Each figure of the program stands beside
# the same figure of a bare Qt window (bench/bare_window.cpp: one window of the
# game's size, a 50 ms and a 500 ms timer repainting a small rectangle), taken
# in the same run, side by side or interleaved, with the ratio: the machine is
# shared, so only figures of one run compare.
#
# It prints, one a line:
#   - start to window mapped, median of five starts of each, interleaved;
#   - CPU of the program over 30 s of real play (the stone thrown every 0.8 s
#     at its starting height, where the falling plates pass, games played one
#     after another), beside the bare window running alongside, and the hits
#     heard meanwhile (the measure starts only once a hit has been heard);
#   - the audio server's CPU while the program is between hits (the last
#     clink ended), beside the same server idle with no program at all;
#   - the program's CPU between hits, beside the bare window's;
#   - peak resident memory after that play, beside the bare window's, and
#     where the resident memory lies (font files, libraries, the rest);
#   - the shared libraries loaded, beside the bare window's, naming the
#     program's libraries of sound;
#   - the tick cadence in play (mean, 99th percentile), beside the bare
#     window's 50 ms timer, from the main threads' wake-ups as strace sees
#     them;
#   - hit to sound: from the moment the program asks for the sound (it logs
#     that moment when PLATEBREAK_SOUND_LOG names a file) to the moment the
#     recorder of the sink's monitor holds the clink's first 10 ms, for the
#     hits after a quiet spell (the audio device closed) and for the rest;
#   - what the program wrote on its terminal in all that play;
#   - the inner tick cadence (bench_cadence) and the benchmarks' per-operation
#     times, where they are built.
#
# Usage: bench/figures.sh [BUILD_DIR]   (default: build/ beside this folder)
# Needs what the end-to-end tests need, and strace.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
bare_program="$build/bench_bare_window"
for tool in "$build/platebreak" "$build/tests/e2e/e2e_pixels" "$build/tests/e2e/e2e_onsets" "$bare_program"; do
  [ -x "$tool" ] || { echo "figures: $tool is missing; build first (cmake --build $build)" >&2; exit 1; }
done
command -v strace >/dev/null || { echo "figures: strace is missing (apt-get install strace)" >&2; exit 1; }

export PLATEBREAK="$build/platebreak"
export E2E_PIXELS="$build/tests/e2e/e2e_pixels"
export E2E_ONSETS="$build/tests/e2e/e2e_onsets"
export E2E_ARTIFACTS="$build/figures-artifacts"
source "$here/tests/e2e/lib.sh"

readonly seconds=30 quiet_seconds=10
figure() { printf '%s\n' "$*"; }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# ratio A B: A / B to two decimals, "-" when B is 0.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b == 0) print "-"; else printf "%.2f", a / b }'; }
# percent NS MS: CPU nanoseconds over wall milliseconds as a share of one core.
percent() { awk -v c="$1" -v w="$2" 'BEGIN { printf "%.2f", c / 1e4 / w }'; }
# beside NAME UNIT GAME BARE [NOTE]: one figure with the bare window's and the ratio.
beside() {
  figure "$1: $3${2:+ $2}, bare window $4${2:+ $2}, ratio $(ratio "$3" "$4")${5:+ ($5)}"
}

# CPU time of a whole process in nanoseconds, threads that have ended
# included (from /proc/PID/stat, so in steps of one clock tick).
clk_tck=$(getconf CLK_TCK)
cpu_ns() { awk -v hz="$clk_tck" '{ printf "%.0f\n", ($14 + $15) * 1e9 / hz }' "/proc/$1/stat"; }
# The same to the nanosecond, for a process whose threads all live on (the
# audio server): the sum of its threads' run times.
cpu_ns_exact() { cat /proc/"$1"/task/*/schedstat | awk '{ s += $1 } END { printf "%.0f\n", s }'; }
peak_kb() { awk '/^VmHWM/ { print $2 }' "/proc/$1/status"; }

e2e_start_x 1280x800x24 # room for the game and the bare window side by side
x_pid=${e2e_started[-1]}
e2e_start_audio
server_pid=${e2e_started[-1]}
e2e_write_rank "$e2e_default_rank"

# --- Start to window mapped ----------------------------------------------------
# start_bare: the bare window beside the game's, its pid in bare_pid.
start_bare() {
  "$bare_program" -geometry +640+0 >"$e2e_tmp/bare.log" 2>&1 &
  bare_pid=$!
  e2e_started+=("$bare_pid")
}
stop_pid() {
  kill -TERM "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
mapped() { xdotool search --onlyvisible --class "$1" >/dev/null 2>&1; }
# time_to_map CLASS START_FUNCTION: sets took to the ms from the start to a
# mapped window (not in a subshell: the start function records the pid).
time_to_map() {
  local started
  started=$(now_ms)
  "$2"
  until mapped "$1"; do
    [ $(($(now_ms) - started)) -lt 15000 ] || e2e_fail "no $1 window within 15 s"
    sleep 0.002
  done
  took=$(($(now_ms) - started))
}
game_starts=() bare_starts=()
for run in 1 2 3 4 5; do
  time_to_map platebreak e2e_start_game
  game_starts+=("$took")
  stop_pid "$e2e_game_pid"
  time_to_map bench_bare_window start_bare
  bare_starts+=("$took")
  stop_pid "$bare_pid"
done
beside "start to window mapped" ms "$(printf '%s\n' "${game_starts[@]}" | median)" \
  "$(printf '%s\n' "${bare_starts[@]}" | median)" "medians of 5 each: ${game_starts[*]} and ${bare_starts[*]} ms"

# --- The audio server idle -------------------------------------------------------
# The recorder is already listening, as it is while the program is measured.
start_bare
e2e_start_listening "$e2e_tmp/onsets.txt" "$(clink_loudness)"
s0=$(cpu_ns_exact "$server_pid") t0=$(now_ms)
sleep "$quiet_seconds"
server_idle=$(percent $(($(cpu_ns_exact "$server_pid") - s0)) $(($(now_ms) - t0)))

# --- Real play -------------------------------------------------------------------
# The player throws every 0.8 s from where the stone starts, and presses
# Enter as often: that does nothing in a game, and between games it takes the
# name, confirms it and presses START, so games follow one another.
export PLATEBREAK_SOUND_LOG="$e2e_tmp/sound-requests.txt"
e2e_start_game
e2e_wait_window
unset PLATEBREAK_SOUND_LOG
player() {
  while :; do
    xdotool key --delay 0 5 Return
    sleep 0.8
  done
}
player &
player_pid=$!
e2e_started+=("$player_pid")
heard() { [ "$(awk '$1 == "onset"' "$e2e_onsets_file" | wc -l)" -gt 0 ]; }
wait_for 40 heard || e2e_fail "no hit heard within 40 s of play"

g0=$(cpu_ns "$e2e_game_pid") b0=$(cpu_ns "$bare_pid") x0=$(cpu_ns "$x_pid") s0=$(cpu_ns_exact "$server_pid")
t0=$(now_ms)
sleep "$seconds"
g1=$(cpu_ns "$e2e_game_pid") b1=$(cpu_ns "$bare_pid") x1=$(cpu_ns "$x_pid") s1=$(cpu_ns_exact "$server_pid")
t1=$(now_ms)
hits=$(onsets_between "$t0" "$t1" | wc -l)
[ "$hits" -gt 0 ] || e2e_fail "no hit heard during the measure"
beside "CPU of the program in play, share of one core" % "$(percent $((g1 - g0)) $((t1 - t0)))" \
  "$(percent $((b1 - b0)) $((t1 - t0)))" "over $((t1 - t0)) ms, $hits clinks heard"
figure "meanwhile: X server $(percent $((x1 - x0)) $((t1 - t0))) %, audio server $(percent $((s1 - s0)) $((t1 - t0))) % of one core"

# --- Between hits ----------------------------------------------------------------
# The stone comes back within a second, and the last clink lasts 0.7 s.
stop_pid "$player_pid"
sleep 3
# The streams playing at the server, asked before and after (asking is
# itself a client the server serves).
streams() { pactl list short sink-inputs | wc -l; }
streams_between=$(streams)
g0=$(cpu_ns "$e2e_game_pid") b0=$(cpu_ns "$bare_pid") s0=$(cpu_ns_exact "$server_pid")
t0=$(now_ms)
sleep "$quiet_seconds"
g1=$(cpu_ns "$e2e_game_pid") b1=$(cpu_ns "$bare_pid") s1=$(cpu_ns_exact "$server_pid")
t1=$(now_ms)
streams_between="$streams_between before, $(streams) after"
figure "CPU of the audio server between hits: $(percent $((s1 - s0)) $((t1 - t0))) %, idle with no program $server_idle %, ratio $(ratio "$(percent $((s1 - s0)) $((t1 - t0)))" "$server_idle") (each over $quiet_seconds s, the recorder listening; streams playing at the server meanwhile: $streams_between)"
beside "CPU of the program between hits" % "$(percent $((g1 - g0)) $((t1 - t0)))" "$(percent $((b1 - b0)) $((t1 - t0)))"
beside "peak resident memory after play" MiB "$(awk -v k="$(peak_kb "$e2e_game_pid")" 'BEGIN { printf "%.1f", k / 1024 }')" \
  "$(awk -v k="$(peak_kb "$bare_pid")" 'BEGIN { printf "%.1f", k / 1024 }')" "VmHWM"
# Where the resident memory lies now: pages of font files (mapped whole by
# FreeType, and touched well beyond the glyphs drawn), of shared libraries,
# of memory shared with the X and audio servers, and the rest (heap, stacks,
# the program's own file, font caches).
resident_parts() {
  awk '/^[0-9a-f]+-[0-9a-f]+ / { file = (NF >= 6) ? $6 : ""; next }
       /^Rss:/ {
         if (file ~ /\.(ttf|otf|ttc|pfb)$/) f += $2
         else if (file ~ /\.so/) l += $2
         else if (file ~ /^\/(memfd:|SYSV)/) m += $2
         else o += $2
       }
       END { printf "font files %.1f, libraries %.1f, shared with the servers %.1f, the rest %.1f", f / 1024, l / 1024, m / 1024, o / 1024 }' "/proc/$1/smaps"
}
figure "resident memory after play, MiB: $(resident_parts "$e2e_game_pid"); bare window: $(resident_parts "$bare_pid")"
# The libraries each has loaded, and among the program's those of sound.
libraries() { awk '$6 ~ /\.so/ { print $6 }' "/proc/$1/maps" | sort -u; }
audio_libraries=$(libraries "$e2e_game_pid" | grep -E 'pulse|SDL|asound|Multimedia|jack|pipewire|openal|portaudio' |
  xargs -r -n1 basename | paste -sd ' ')
beside "shared libraries loaded in play" "" "$(libraries "$e2e_game_pid" | wc -l)" "$(libraries "$bare_pid" | wc -l)" \
  "of sound in the program: ${audio_libraries:-none}"

# --- Hit to sound ----------------------------------------------------------------
# Every request the program logged in play, grouped by tick (the requests of
# one tick come within microseconds), against the first clink heard from
# 20 ms before it until the next tick's request: a clink heard before its
# request would show as a negative time, and is kept. "After a quiet spell":
# no request in the 1.5 s before, so the audio device had been closed.
requests="$e2e_tmp/sound-requests.txt"
if [ -s "$requests" ]; then
  awk '$1 == "play" { printf "%.3f\n", $2 * 1000 }' "$requests" |
    awk 'NR == 1 || $1 - last > 5 { print $1 } { last = $1 }' >"$e2e_tmp/requests-ms.txt"
  awk '$1 == "onset" { printf "%.3f\n", $3 * 1000 }' "$e2e_onsets_file" >"$e2e_tmp/onsets-ms.txt"
  awk 'NR == FNR { onset[++n] = $1; next }
       { request[++m] = $1 }
       END {
         for (i = 1; i <= m; i++) {
           next_request = (i < m) ? request[i + 1] : request[i] + 300
           if (next_request > request[i] + 300) next_request = request[i] + 300
           quiet = (i == 1 || request[i] - request[i - 1] >= 1500) ? "quiet" : "rest"
           found = ""
           for (j = 1; j <= n; j++)
             if (onset[j] >= request[i] - 20 && onset[j] < next_request) { found = onset[j] - request[i]; break }
           if (found == "") print quiet, "unheard"; else printf "%s %.0f\n", quiet, found
         }
       }' "$e2e_tmp/onsets-ms.txt" "$e2e_tmp/requests-ms.txt" >"$e2e_tmp/hit-to-sound.txt"
  for kind in quiet rest; do
    samples=$(awk -v k="$kind" '$1 == k && $2 != "unheard" { print $2 }' "$e2e_tmp/hit-to-sound.txt" | sort -n)
    unheard=$(awk -v k="$kind" '$1 == k && $2 == "unheard"' "$e2e_tmp/hit-to-sound.txt" | wc -l)
    label=$([ "$kind" = quiet ] && echo "after a quiet spell" || echo "the rest")
    if [ -z "$samples" ]; then
      figure "hit to sound, $label: no sample ($unheard ticks with a request not told apart from the clink before)"
      continue
    fi
    figure "hit to sound, $label: median $(median <<<"$samples") ms, min $(head -n1 <<<"$samples") ms, max $(tail -n1 <<<"$samples") ms ($(wc -l <<<"$samples") ticks with a request; $unheard more not told apart from the clink before)"
  done
else
  figure "hit to sound: not measured (the program logged no sound request; PLATEBREAK_SOUND_LOG unsupported?)"
fi

# --- Tick cadence in play ----------------------------------------------------------
# The main thread sleeps in poll() until its next timer is due; a poll that
# ends by its timeout is a timer event. The ticks of a 50 ms precise timer keep
# one phase of the period (it is scheduled from its planned times, not from its
# late ones), and the 500 ms timer's events another: the wake-ups within 10 ms
# of the most common phase are the ticks, those closer than 10 ms to each
# other one wake-up.
player &
player_pid=$!
e2e_started+=("$player_pid")
strace -p "$e2e_game_pid" -tt -T -e trace=poll,ppoll -o "$e2e_tmp/strace-game.txt" &
game_tracer=$!
strace -p "$bare_pid" -tt -T -e trace=poll,ppoll -o "$e2e_tmp/strace-bare.txt" &
bare_tracer=$!
e2e_started+=("$game_tracer" "$bare_tracer")
sleep "$seconds"
kill -INT "$game_tracer" "$bare_tracer"
wait "$game_tracer" "$bare_tracer" 2>/dev/null || true
stop_pid "$player_pid"
# cadence TRACE: "MEAN P99 COUNT" of the tick intervals in ms.
cadence() {
  awk '/= 0 \(Timeout\)/ {
         split($1, t, ":"); start = t[1] * 3600 + t[2] * 60 + t[3]
         d = $NF; gsub(/[<>]/, "", d)
         w = (start + d) * 1000
         if (n == 0) first = w
         printf "%.3f\n", w - first; n++
       }' "$1" |
    awk '{ w[NR] = $1; bin[int($1 % 50)]++ }
         END {
           for (b = 0; b < 50; b++) if (bin[b] > bin[mode] || mode == "") mode = b
           phase = mode + 0.5
           for (i = 1; i <= NR; i++) {
             d = (w[i] - phase) % 50; if (d < 0) d += 50; if (d > 25) d -= 50
             if (d < -10 || d > 10) continue
             if (kept && w[i] - last < 10) continue
             if (kept) print w[i] - last
             last = w[i]; kept = 1
           }
         }' | sort -n |
    awk '{ v[NR] = $1; s += $1 } END { if (NR == 0) { print "0 0 0"; exit } printf "%.2f %.2f %d\n", s / NR, v[int(NR * 0.99 + 0.999)], NR }'
}
read -r game_mean game_p99 game_count < <(cadence "$e2e_tmp/strace-game.txt")
read -r bare_mean bare_p99 bare_count < <(cadence "$e2e_tmp/strace-bare.txt")
[ "$game_count" -gt 100 ] && [ "$bare_count" -gt 100 ] ||
  e2e_fail "only $game_count and $bare_count tick intervals traced"
beside "tick cadence in play, mean" ms "$game_mean" "$bare_mean"
beside "tick cadence in play, 99th percentile" ms "$game_p99" "$bare_p99" \
  "$game_count and $bare_count intervals over $seconds s, traced with strace"
e2e_stop_listening
stop_pid "$e2e_game_pid"
stop_pid "$bare_pid"
# What the program wrote to its terminal through all that play: a sound back
# end's errors would show here.
if [ -s "$e2e_tmp/game.log" ]; then
  figure "written on the terminal in play: $(wc -l <"$e2e_tmp/game.log") lines, the first: $(head -n1 "$e2e_tmp/game.log")"
else
  figure "written on the terminal in play: nothing"
fi

# --- The same from inside, where built: the tick's own clock, the stone
# thrown at the parked plates again and again (bench/cadence.cpp) ---------------
if [ -x "$build/bench_cadence" ]; then
  (cd "$e2e_game_dir" && "$build/bench_cadence" "$seconds" 2>/dev/null) | sed 's/^/bench_cadence: /'
fi

# --- Benchmarks ------------------------------------------------------------------
for bench in bench_rules bench_repaint; do
  [ -x "$build/$bench" ] || continue
  # Console rows: name, wall time, unit, CPU time, unit, iterations, counters.
  QT_QPA_PLATFORM=offscreen "$build/$bench" --benchmark_min_time=0.5 2>/dev/null |
    awk -v b="$bench" '$1 ~ /^BM_/ && NF >= 6 {
      extra = ""; for (i = 7; i <= NF; i++) extra = extra " " $i
      printf "%s %s: %s %s per operation%s\n", b, $1, $2, $3, (extra == "" ? "" : " (" substr(extra, 2) ")")
    }'
done
