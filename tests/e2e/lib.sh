# Shared by the end-to-end tests, which drive the real program as a player
# would: keys and clicks through xdotool on a private X server, what is seen
# through screenshots, what is heard through a private audio server.
#
# Sourced by each test script. CTest hands in:
#   PLATEBREAK     the executable (its pictures and glass.wav lie beside it)
#   E2E_PIXELS     the screenshot reader (pixels.cpp)
#   E2E_ONSETS     the onset counter (onsets.cpp)
#   E2E_ARTIFACTS  where a failed test leaves its screenshots and logs
# With E2E_KEEP=1 in the environment, a test that passes leaves them too.
#
# Every process started here is ended when the script exits, and every test
# works in a fresh temporary folder, which is the program's current directory
# and so holds the rank.txt it reads and writes.
set -euo pipefail

: "${PLATEBREAK:?the path of the executable}"
: "${E2E_PIXELS:?the path of e2e_pixels}"
: "${E2E_ONSETS:?the path of e2e_onsets}"
: "${E2E_ARTIFACTS:?where to leave screenshots of a failure}"

e2e_name=$(basename "$0" .sh)
e2e_program_dir=$(cd "$(dirname "$PLATEBREAK")" && pwd)
e2e_tmp=$(mktemp -d "${TMPDIR:-/tmp}/platebreak-e2e-$e2e_name.XXXXXX")
e2e_shots="$e2e_tmp/shots"
e2e_game_dir="$e2e_tmp/game"     # the program's current directory
mkdir -p "$e2e_shots" "$e2e_game_dir"
e2e_started=()                    # pids to end on exit, in start order
e2e_game_pid=""
e2e_recorder_pid=""
e2e_listener_pid=""
e2e_onsets_file=""
now_ms() { echo $(($(date +%s%N) / 1000000)); }
e2e_started_at=$(now_ms)

# Places of the window, in pixels of the client area, which sits at the
# screen's top-left without a window manager.
readonly e2e_client_width=631 e2e_client_height=429
readonly e2e_default_rank=$'"HORONEMU",10000\r\n"USAGI",9000\r\n"BUTA",8000\r\n"HAKASE",7000\r\n"INU",6000\r\n"SARU",5000\r\n"HITUJI",4000\r\n"TORI",3000\r\n"YAGI",2000\r\n"KAME",1000\r\n'

e2e_log() {
  local ms=$(($(now_ms) - e2e_started_at))
  printf '[%s %3d.%03ds] %s\n' "$e2e_name" $((ms / 1000)) $((ms % 1000)) "$*" >&2
}

e2e_fail() {
  e2e_log "FAILED: $*"
  exit 1
}

# expect DESCRIPTION COMMAND...: runs the test command, fails with the
# description when it does not hold.
expect() {
  local what=$1
  shift
  if "$@"; then
    e2e_log "ok: $what"
  else
    e2e_fail "$what"
  fi
}

e2e_cleanup() {
  local status=$?
  set +e
  local i
  for ((i = ${#e2e_started[@]} - 1; i >= 0; i--)); do
    kill -TERM "${e2e_started[i]}" 2>/dev/null
  done
  for ((i = ${#e2e_started[@]} - 1; i >= 0; i--)); do
    local pid=${e2e_started[i]} waited=0
    while kill -0 "$pid" 2>/dev/null && [ $waited -lt 20 ]; do
      sleep 0.1
      waited=$((waited + 1))
    done
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  rm -rf "$E2E_ARTIFACTS"
  if [ "$status" -ne 0 ] || [ "${E2E_KEEP:-0}" = 1 ]; then
    mkdir -p "$E2E_ARTIFACTS"
    cp -r "$e2e_shots"/. "$E2E_ARTIFACTS"/ 2>/dev/null
    cp "$e2e_tmp"/*.log "$E2E_ARTIFACTS"/ 2>/dev/null
    [ -z "$e2e_onsets_file" ] || cp "$e2e_onsets_file" "$e2e_tmp/recording.raw" "$E2E_ARTIFACTS"/ 2>/dev/null
    [ -e "$e2e_game_dir/rank.txt" ] && cp "$e2e_game_dir/rank.txt" "$E2E_ARTIFACTS"/
    e2e_log "screenshots and logs kept in $E2E_ARTIFACTS"
  fi
  rm -rf "$e2e_tmp"
  exit "$status"
}
trap e2e_cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

# not COMMAND...: holds when the command does not (for expect and wait_for,
# which run their command as it is given).
not() { ! "$@"; }

# wait_for SECONDS COMMAND...: polls the command every 50 ms until it holds.
wait_for() {
  local deadline=$(($(now_ms) + $1 * 1000))
  shift
  until "$@"; do
    [ "$(now_ms)" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# A private X server on a display that no one else uses; e2e_start_x WxHxD
# for another screen than 1024x768x24.
e2e_start_x() {
  local number_file="$e2e_tmp/display"
  : >"$number_file"
  Xvfb -displayfd 3 -screen 0 "${1:-1024x768x24}" -nolisten tcp -br -noreset \
    3>"$number_file" >"$e2e_tmp/xvfb.log" 2>&1 &
  e2e_started+=($!)
  wait_for 10 grep -q '^[0-9]\+$' "$number_file" || e2e_fail "Xvfb did not start (xvfb.log)"
  export DISPLAY=":$(head -n1 "$number_file")"
  unset WAYLAND_DISPLAY XAUTHORITY
  export QT_QPA_PLATFORM=xcb
  wait_for 10 xdotool getmouselocation >/dev/null 2>&1 || e2e_fail "no answer from $DISPLAY"
  e2e_log "X server on $DISPLAY"
}

# openbox on the private X server, as on a real desktop: it frames the window,
# places it and hands it the focus. With its own empty configuration folder,
# so that only its shipped defaults apply.
e2e_start_wm() {
  XDG_CONFIG_HOME="$e2e_tmp/wm-config" openbox --sm-disable >"$e2e_tmp/openbox.log" 2>&1 &
  e2e_started+=($!)
  wait_for 10 e2e_wm_running || e2e_fail "openbox did not start (openbox.log)"
  e2e_log "openbox manages $DISPLAY"
}
e2e_wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# A private PulseAudio whose only sink, "e2e", plays into nothing; its monitor
# source hears all that is played. Clients find it through XDG_RUNTIME_DIR.
e2e_start_audio() {
  export XDG_RUNTIME_DIR="$e2e_tmp/run" HOME="$e2e_tmp/home"
  mkdir -p -m 700 "$XDG_RUNTIME_DIR" "$HOME"
  unset PULSE_SERVER PULSE_SINK DBUS_SESSION_BUS_ADDRESS
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --use-pid-file=no \
    --load="module-null-sink sink_name=e2e" --load=module-native-protocol-unix \
    >"$e2e_tmp/pulseaudio.log" 2>&1 &
  e2e_started+=($!)
  wait_for 10 pactl info >/dev/null 2>&1 || e2e_fail "PulseAudio did not start (pulseaudio.log)"
  e2e_log "audio server in $XDG_RUNTIME_DIR"
}

# clink_loudness: how loud the first 10 ms of glass.wav are (RMS). A sound
# that starts from its beginning reaches most of that at once; a sound that
# goes on after a gap in the stream, or an echo of its decay, does not.
clink_loudness() {
  sox "$(picture glass.wav)" -c 2 -r 44100 -t raw -e signed-integer -b 16 - | "$E2E_ONSETS" --loudest -
}

# e2e_start_listening FILE [FLOOR]: records the sink's monitor (s16le stereo
# 44100 Hz) and writes each sound start to FILE as it is heard: "onset MS
# WALLCLOCK". With FLOOR (an RMS, such as clink_loudness gives), only starts
# that reach 60 % of it count. Started early, since the recorder needs a
# moment before it hears anything.
e2e_start_listening() {
  local fifo="$e2e_tmp/recording.fifo"
  rm -f "$fifo"
  mkfifo "$fifo"
  e2e_onsets_file=$1
  local floor=()
  [ $# -lt 2 ] || floor=(--floor $(($2 * 6 / 10)))
  # The recording is kept too, for a person to listen to after a failure.
  tee "$e2e_tmp/recording.raw" <"$fifo" | "$E2E_ONSETS" --live "${floor[@]}" - >"$e2e_onsets_file" &
  e2e_listener_pid=$!
  e2e_started+=("$e2e_listener_pid")
  parec -d e2e.monitor --format=s16le --rate=44100 --channels=2 --latency-msec=10 >"$fifo" \
    2>"$e2e_tmp/parec.log" &
  e2e_recorder_pid=$!
  e2e_started+=("$e2e_recorder_pid")
  sleep 2
}

e2e_stop_listening() {
  # The last sound must reach the recorder before it stops.
  sleep 1
  kill -INT "$e2e_recorder_pid" 2>/dev/null || true
  wait "$e2e_recorder_pid" 2>/dev/null || true
  wait "$e2e_listener_pid" 2>/dev/null || true
}

# onsets_between FROM_MS TO_MS: the wall-clock times (ms) of the sound starts
# heard so far within that span, one a line.
onsets_between() {
  awk -v from="$1" -v to="$2" '$1 == "onset" { t = int($3 * 1000); if (t >= from && t <= to) printf "%.0f\n", t }' \
    "$e2e_onsets_file"
}

# e2e_write_rank TEXT: the rank.txt that the program finds at start-up.
e2e_write_rank() { printf '%s' "$1" >"$e2e_game_dir/rank.txt"; }

# Starts the program in the test's folder; its output goes to game.log.
e2e_start_game() {
  (cd "$e2e_game_dir" && exec "$PLATEBREAK") >"$e2e_tmp/game.log" 2>&1 &
  e2e_game_pid=$!
  e2e_started+=("$e2e_game_pid")
}

# Waits until the game window is shown and holds the keyboard focus, and sets
# e2e_wid to its window id.
e2e_wait_window() {
  e2e_wid=$(timeout 15 xdotool search --sync --onlyvisible --class platebreak | head -n1) ||
    e2e_fail "no visible window of class platebreak within 15 s (game.log)"
  wait_for 5 e2e_has_focus || e2e_fail "the game window never took the keyboard focus"
  e2e_log "window $e2e_wid shown and focused"
}
e2e_has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$e2e_wid" ]; }

# e2e_wait_exit SECONDS: waits for the program to end and sets e2e_exit_status.
e2e_wait_exit() {
  wait_for "$1" e2e_game_gone || e2e_fail "the program did not end within $1 s"
  set +e
  wait "$e2e_game_pid"
  e2e_exit_status=$?
  set -e
}
e2e_game_gone() { ! kill -0 "$e2e_game_pid" 2>/dev/null; }

# keys KEY...: real key presses, one after another, to the focused window.
keys() { xdotool key --delay 30 "$@"; }

# shot NAME: a screenshot of the whole screen; prints its path. Numbered, so
# that the screenshots a failure leaves behind tell the order of the steps.
shot() {
  # Counted from the files, since shot often runs in a subshell: $(shot NAME).
  local count path
  count=$(find "$e2e_shots" -maxdepth 1 -name '[0-9]*.png' | wc -l)
  path=$(printf '%s/%02d-%s.png' "$e2e_shots" $((count + 1)) "$1")
  import -window root "$path"
  echo "$path"
}

# peek NAME: a screenshot for polling, overwritten by the next peek of the
# same name, so that a failure leaves only the last one of a loop behind.
peek() {
  local path="$e2e_shots/peek-$1.png"
  import -window root "$path"
  echo "$path"
}

# Screen pixels of a place in twips: nearest pixel, halves up.
px() {
  local n=$((2 * $1 + 15))
  if [ "$n" -ge 0 ]; then echo $((n / 30)); else echo $((-((-n + 29) / 30))); fi
}

picture() { echo "$e2e_program_dir/$1"; }

# stone_at SHOT [TOP]: the stone's top-left corner on screen, "X Y", or
# "none". With TOP (pixels), only places within 12 pixels of that height are
# searched, which is much faster than the whole playfield.
stone_at() {
  local band="-29 $((e2e_client_height + 29))"
  [ $# -ge 2 ] && band="$(($2 - 12)) 25"
  "$E2E_PIXELS" find "$1" "$(picture stone.png)" -36 ${band% *} $((e2e_client_width + 36)) ${band#* } |
    cut -d' ' -f1,2
}

# plate_at SHOT COLUMN: where the plate of that column shows, as "Y STAGE":
# its pixel top and its picture, 0 for the whole plate and 1 to 3 for the
# crack stages; "none" when it is not on screen. A stone or a chain label in
# front of it may hide a little of it.
plate_at() {
  local left found pictures
  left=$(px $((600 + 1080 * $2)))
  pictures=$(picture plate.png),$(picture crack1.png),$(picture crack2.png),$(picture crack3.png)
  found=$("$E2E_PIXELS" find "$1" "$pictures" "$left" -70 1 $((e2e_client_height + 70)) 85)
  if [ "$found" = none ]; then echo none; else echo "$found" | cut -d' ' -f2,5; fi
}

# near A B [TOLERANCE]: two numbers at most TOLERANCE (default 1) apart; the
# rounding of twips to pixels is the window's choice within a pixel.
near() {
  local d=$(($1 - $2))
  [ "${d#-}" -le "${3:-1}" ]
}

rank_file() { echo "$e2e_game_dir/rank.txt"; }
# same_bytes FILE TEXT
same_bytes() { cmp -s "$1" <(printf '%s' "$2"); }
