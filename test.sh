#!/usr/bin/env bash
# Usage: ./test.sh [--sanitize] [CTEST ARGUMENTS]
# Builds and runs the tests; --sanitize does so under ASan and UBSan.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"
source scripts/setup.sh

preset=release directory=build
if [[ ${1:-} == --sanitize ]]; then
    preset=sanitize directory=build-sanitize
    shift
fi

install_missing_packages
build "$preset" "$directory" all
ctest --preset "$preset" --parallel "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" "$@"
