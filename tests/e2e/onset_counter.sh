#!/usr/bin/env bash
# The onset counter on signals of known content, made with sox: the counts the
# sound tests rely on must come from the sound, not from the counter.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

glass=$(picture glass.wav)
[ -f "$glass" ] || e2e_fail "no glass.wav beside the program"
cd "$e2e_tmp"

onset_count() { "$E2E_ONSETS" "$1" | head -n1 | cut -d' ' -f2; }

raw=(-t raw -e signed-integer -b 16 -c 2 -r 44100)
# As the audio server hands it out: stereo 44100 Hz.
sox "$glass" -c 2 -r 44100 glass2.wav
# The first 50 ms of the clink: what one tick lets ring before the next hit
# restarts it.
sox glass2.wav cut50.wav trim 0 0.05
sox -n -c 2 -r 44100 silence.wav trim 0 0.3
sox -n -c 2 -r 44100 click.wav synth 0.005 sine 2000 vol 0.5
sox -n -c 2 -r 44100 gap95.wav trim 0 0.095
sox -n -c 2 -r 44100 hum.wav synth 1 sine 200 vol 0.005

# lead SECONDS: silence of that length, so that a sound starts at any place
# within a 10 ms window.
lead() { sox -n -c 2 -r 44100 "lead$1.wav" trim 0 "$1"; echo "lead$1.wav"; }

# case NAME EXPECTED FILES...: the files one after another make the signal.
check() {
  local name=$1 expected=$2
  shift 2
  sox "$@" "${raw[@]}" "$name.raw"
  local got
  got=$(onset_count "$name.raw")
  expect "$name: $expected onsets (counted $got)" [ "$got" -eq "$expected" ]
}

check "silence" 0 silence.wav silence.wav
check "a hum below the floor" 0 hum.wav
check "two clicks 100 ms apart" 2 silence.wav click.wav gap95.wav click.wav silence.wav
check "one clink rung out" 1 silence.wav glass2.wav silence.wav
for offset in 0 0.0025 0.005 0.0075; do
  check "a clink restarted after 50 ms, starting $offset s into a window" 2 \
    "$(lead "$offset")" cut50.wav glass2.wav silence.wav
done
# A throw across the parked plates: hits in eleven ticks in a row, each one
# restarting the clink that the hit before started.
check "eleven restarts 50 ms apart" 11 silence.wav \
  cut50.wav cut50.wav cut50.wav cut50.wav cut50.wav cut50.wav cut50.wav cut50.wav cut50.wav cut50.wav \
  glass2.wav silence.wav

# Live mode: the same count, each onset with a wall-clock time.
sox silence.wav click.wav gap95.wav click.wav silence.wav "${raw[@]}" live.raw
live_lines=$("$E2E_ONSETS" --live - <live.raw | grep -c '^onset [0-9]* [0-9]*\.[0-9]*$')
expect "live mode reports both clicks with a time" [ "$live_lines" -eq 2 ]
