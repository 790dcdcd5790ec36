#!/usr/bin/env bash
# Builds the rank.txt reader's fuzz target with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) from the pure format sources alone, then runs it
# for a fixed number of inputs from a fixed seed, starting from the committed
# seed corpus. Any crash or broken property fails; the input that did it is
# left in the build folder as crash-*, to be added to corpus/ as a test case.
#   run_fuzz.sh CLANGXX SOURCE_DIR WORK_DIR [RUNS]
set -euo pipefail
clangxx=$1 src=$2 work=$3 runs=${4:-20000}

if [[ -z "$clangxx" || ! -x "$(command -v "$clangxx" 2>/dev/null)" ]]; then
  echo "clang++ was not found: install clang-14 and libclang-rt-14-dev (Debian) to build the fuzz target" >&2
  exit 1
fi

mkdir -p "$work"
"$clangxx" -std=c++20 -O1 -g -Wall -Wextra -Wpedantic -Werror \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  -I"$src/ranking" -I"$src/game" \
  "$src/ranking/rank_format.cpp" "$src/ranking/cp932.cpp" "$src/game/memory_text_reader.cpp" "$src/tests/fuzz/rank_format_fuzz.cpp" \
  -o "$work/rank_format_fuzz"

# New inputs land in a scratch corpus; the committed one is only read.
rm -rf "$work/corpus"
mkdir -p "$work/corpus"
"$work/rank_format_fuzz" -runs="$runs" -seed=1 -max_len=4096 \
  -dict="$src/tests/fuzz/rank.dict" -artifact_prefix="$work/" -print_final_stats=1 \
  "$work/corpus" "$src/tests/fuzz/corpus"
