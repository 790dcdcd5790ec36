#!/usr/bin/env bash
# Builds the game and starts it from build/, which holds rank.txt.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
setup_and_build play -DPLATEBREAK_WERROR=OFF
cd "$here/build"
exec ./platebreak
