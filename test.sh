#!/usr/bin/env bash
# Builds the game and runs every test through CTest: the rules headless, the
# window offscreen, the real program under Xvfb with a private audio server,
# then the headless and window tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
# The project's own run treats every warning as an error; a player's build
# (play.sh, or cmake by hand) does not.
setup_and_build test -DPLATEBREAK_WERROR=ON

jobs=$(nproc)
(cd "$here/build" && ctest --output-on-failure --parallel "$jobs" --timeout 600)

cmake -S "$here" -B "$here/build-sanitize" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPLATEBREAK_SANITIZE=ON -DPLATEBREAK_BENCH=OFF -DPLATEBREAK_WERROR=ON >/dev/null
cmake --build "$here/build-sanitize" --parallel
(cd "$here/build-sanitize" && \
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions="$here/tests/lsan.supp" \
  ctest --output-on-failure --parallel "$jobs" --timeout 600 -LE 'e2e|fuzz|assets')
