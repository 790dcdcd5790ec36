#!/usr/bin/env bash
# A private PulseAudio server with a null sink, for tests that must play
# sound through a real audio server without touching the user's own.
#   audio_server.sh start DIR   starts it; its socket is DIR/runtime/pulse/native
#   audio_server.sh stop DIR    stops it
set -euo pipefail
action=$1
dir=$2

case "$action" in
  start)
    "$0" stop "$dir" || true
    mkdir -p "$dir/runtime" "$dir/home"
    chmod 700 "$dir/runtime"
    # setsid and closed standard streams: CTest waits for a setup test's
    # output to close, and the server must outlive it.
    XDG_RUNTIME_DIR="$dir/runtime" HOME="$dir/home" setsid pulseaudio -n --daemonize=no \
      --exit-idle-time=-1 --disallow-exit --disable-shm \
      --load="module-null-sink sink_name=tests" --load=module-native-protocol-unix \
      </dev/null >"$dir/server.log" 2>&1 &
    echo $! >"$dir/server.pid"
    for _ in $(seq 100); do
      [ -S "$dir/runtime/pulse/native" ] && exit 0
      sleep 0.1
    done
    echo "the audio server did not start; its log:" >&2
    cat "$dir/server.log" >&2
    exit 1
    ;;
  stop)
    if [ -f "$dir/server.pid" ]; then
      kill "$(cat "$dir/server.pid")" 2>/dev/null || true
      rm -f "$dir/server.pid"
    fi
    ;;
  *)
    echo "usage: $0 start|stop DIR" >&2
    exit 2
    ;;
esac
