#!/usr/bin/env bash
# The figures a player and a maintainer care about, one a line, measured on
# the real program from outside, under a private X server and audio server
# (the same harness as the end-to-end tests):
#   - the time from start to the window being shown (median of five starts);
#   - CPU time over 30 s of a game, as a share of one core, and the peak
#     resident memory at the end of those 30 s;
#   - the cadence of the 50 ms tick over 30 s of a game (mean, 99th
#     percentile), from the main thread's wake-ups as strace sees them;
#   - the time from a hit to its sound at the audio server;
#   - the per-operation times of the benchmarks, where they are built.
#
# Usage: bench/figures.sh [BUILD_DIR]   (default: build/ beside this folder)
# Needs what the end-to-end tests need, and strace.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$here/build}" && pwd)
for tool in "$build/platebreak" "$build/tests/e2e/e2e_pixels" "$build/tests/e2e/e2e_onsets"; do
  [ -x "$tool" ] || { echo "figures: $tool is missing; build first (cmake --build $build)" >&2; exit 1; }
done
command -v strace >/dev/null || { echo "figures: strace is missing (apt-get install strace)" >&2; exit 1; }

export PLATEBREAK="$build/platebreak"
export E2E_PIXELS="$build/tests/e2e/e2e_pixels"
export E2E_ONSETS="$build/tests/e2e/e2e_onsets"
export E2E_ARTIFACTS="$build/figures-artifacts"
source "$here/tests/e2e/lib.sh"

readonly seconds=30
figure() { printf '%s\n' "$*"; }
# decimal N D: N / 10^D as text with D decimals (N an integer).
decimal() { awk -v n="$1" -v d="$2" 'BEGIN { printf "%.*f", d, n / 10 ^ d }'; }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

stop_game() {
  kill -TERM "$e2e_game_pid" 2>/dev/null || true
  wait "$e2e_game_pid" 2>/dev/null || true
}

e2e_start_x
e2e_start_audio
e2e_write_rank "$e2e_default_rank"

# --- Start to window shown ---------------------------------------------------
window_shown() { xdotool search --onlyvisible --class platebreak >/dev/null 2>&1; }
startups=()
for run in 1 2 3 4 5; do
  started=$(now_ms)
  e2e_start_game
  until window_shown; do
    [ $(($(now_ms) - started)) -lt 15000 ] || e2e_fail "no window within 15 s"
    sleep 0.005
  done
  startups+=($(($(now_ms) - started)))
  stop_game
done
figure "start to window shown: $(printf '%s\n' "${startups[@]}" | median) ms (median of 5 starts: ${startups[*]} ms)"

# --- CPU and memory over 30 s of a game --------------------------------------
clk_tck=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$e2e_game_pid/stat"; }
e2e_start_listening "$e2e_tmp/onsets.txt" "$(clink_loudness)"
e2e_start_game
e2e_wait_window
cpu0=$(cpu_ticks)
t0=$(now_ms)
sleep "$seconds"
cpu1=$(cpu_ticks)
t1=$(now_ms)
hwm=$(awk '/^VmHWM/ { print $2 }' "/proc/$e2e_game_pid/status")
# Hundredths of a per cent of one core.
share=$(((cpu1 - cpu0) * 10000000 / clk_tck / (t1 - t0)))
figure "CPU over $seconds s of a game: $(decimal "$share" 2) % of one core ($((cpu1 - cpu0)) ticks of 1/$clk_tck s in $(decimal $((t1 - t0)) 3) s)"
figure "peak resident memory: $(decimal $((hwm * 10 / 1024)) 1) MiB (VmHWM $hwm kB)"

# --- Hit to sound ------------------------------------------------------------
# Between games every plate is parked at Top -1000, so a throw from Left -100
# at that height hits the plate of column 0 in the first tick after the key.
# The ticks' times come from the main thread's wake-ups from poll() (traced
# with strace for these throws only): their most common phase in the 50 ms
# period, since a tick may also run after a wake-up by an event; the sound's
# time is the moment the recorder had the 10 ms window in which the clink
# starts. Nothing was thrown in this game,
# so its score of 0 does not enter and the ranking panel shows; "START" has
# the focus there, and "8" and "5" still reach the game.
rank_panel_shows() {
  "$E2E_PIXELS" find "$(peek panels)" "$(picture rankpanel.png)" 108 12 12 12 70 | grep -qv none
}
wait_for 90 rank_panel_shows || e2e_fail "the game did not end within 90 s"
keys 5 # from Left -240 at Top 3000, where nothing is hit: the stone then rests at -100
sleep 1
xdotool key --delay 1 $(printf '8 %.0s' {1..40})
strace -p "$e2e_game_pid" -ttt -T -e trace=poll,ppoll -o "$e2e_tmp/strace-hits.txt" &
tracer=$!
e2e_started+=("$tracer")
sleep 0.5
presses=()
for trial in 1 2 3 4 5 6 7; do
  sleep 1.5 # the stone is back and the last clink has died away
  # No delay after the key: xdotool returns as soon as it has sent it.
  xdotool key --delay 0 5
  presses+=("$(now_ms)")
done
sleep 1
kill -INT "$tracer"
wait "$tracer" 2>/dev/null || true
# Wake-ups by timeout, in ms since the epoch.
awk '/= 0 \(Timeout\)/ { d = $NF; gsub(/[<>]/, "", d); printf "%.3f\n", ($1 + d) * 1000 }' \
  "$e2e_tmp/strace-hits.txt" >"$e2e_tmp/hit-wakeups.txt"
phase=$(awk '{ bin[int($1 % 50)]++ } END { for (b in bin) if (bin[b] > bin[m] || m == "") m = b; print m + 0.5 }' \
  "$e2e_tmp/hit-wakeups.txt")
to_tick=()
to_sound=()
for pressed in "${presses[@]}"; do
  first=$(onsets_between "$pressed" $((pressed + 1000)) | head -n1)
  [ -n "$first" ] || e2e_fail "no clink heard after the throw at $pressed"
  tick=$(awk -v k="$pressed" -v p="$phase" 'BEGIN { d = (p - k) % 50; if (d < 0) d += 50; printf "%.0f", k + d }')
  to_tick+=($((tick - pressed)))
  to_sound+=($((first - tick)))
done
figure "hit to sound at the audio server: $(printf '%s\n' "${to_sound[@]}" | median) ms from the tick that hits to the recorder holding the clink's first 10 ms (median of 7: ${to_sound[*]} ms; key to that tick: ${to_tick[*]} ms)"
e2e_stop_listening
stop_game

# --- Tick cadence over 30 s ----------------------------------------------------
# The main thread sleeps in poll() until its next timer is due; a poll that
# ends by its timeout is a timer event. The ticks of Timer2 keep one phase of
# the 50 ms period (a precise timer is scheduled from its planned times, not
# from its late ones), and Timer1's events every 500 ms another: the wake-ups
# within 10 ms of the most common phase are the ticks, those closer than
# 10 ms to each other one wake-up.
e2e_start_game
e2e_wait_window
strace -p "$e2e_game_pid" -tt -T -e trace=poll,ppoll -o "$e2e_tmp/strace.txt" &
tracer=$!
e2e_started+=("$tracer")
sleep "$seconds"
kill -INT "$tracer"
wait "$tracer" 2>/dev/null || true
# Each line: HH:MM:SS.micro poll(...) = 0 (Timeout) <duration>; the wake-up is
# the start plus the duration, in ms from the first.
awk '/= 0 \(Timeout\)/ {
       split($1, t, ":"); start = t[1] * 3600 + t[2] * 60 + t[3]
       d = $NF; gsub(/[<>]/, "", d)
       w = (start + d) * 1000
       if (n == 0) first = w
       printf "%.3f\n", w - first; n++
     }' "$e2e_tmp/strace.txt" >"$e2e_tmp/wakeups.txt"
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
     }' "$e2e_tmp/wakeups.txt" | sort -n >"$e2e_tmp/intervals.txt"
count=$(wc -l <"$e2e_tmp/intervals.txt")
[ "$count" -gt 100 ] || e2e_fail "only $count tick intervals traced"
mean=$(awk '{ s += $1 } END { printf "%.2f", s / NR }' "$e2e_tmp/intervals.txt")
p99=$(awk -v n="$count" 'NR == int(n * 0.99 + 0.999) { printf "%.2f", $1 }' "$e2e_tmp/intervals.txt")
spread=$(awk 'NR == 1 { lo = $1 } { hi = $1 } END { printf "%.2f to %.2f", lo, hi }' "$e2e_tmp/intervals.txt")
figure "tick cadence over $seconds s: mean $mean ms, 99th percentile $p99 ms ($count intervals, $spread ms; traced with strace)"
stop_game

# --- The same from inside, where built: the tick's own clock, the stone
# thrown again and again (bench/cadence.cpp) ---------------------------------
if [ -x "$build/bench_cadence" ]; then
  (cd "$e2e_game_dir" && "$build/bench_cadence" "$seconds" 2>/dev/null) | sed 's/^/bench_cadence: /'
fi

# --- Benchmarks ------------------------------------------------------------------
for bench in bench_rules bench_repaint; do
  [ -x "$build/$bench" ] || continue
  # Console rows: name, wall time, unit, CPU time, unit, iterations.
  QT_QPA_PLATFORM=offscreen "$build/$bench" --benchmark_min_time=0.5 2>/dev/null |
    awk -v b="$bench" '$1 ~ /^BM_/ && NF >= 6 { printf "%s %s: %s %s per operation\n", b, $1, $2, $3 }'
done
