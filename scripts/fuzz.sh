#!/usr/bin/env bash
# scripts/fuzz.sh NAME SECONDS [OPTION...]: builds a target declared with qv_fuzzer and runs it under ASan and
# UBSan; fails on a finding. Without arguments it lists the targets. Installs what it needs, as test.sh does,
# and Clang with its fuzzing runtime besides.
#
# The corpus and any finding stay in build-fuzz/fuzz/NAME, where `./fuzzer FILE` replays one.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."
source scripts/setup.sh

if (($# < 2)); then
    echo "Usage: scripts/fuzz.sh NAME SECONDS [OPTION...], where NAME is one of" >&2
    git grep -h --untracked -oP '^qv_\w*fuzzer\(\K\w+' -- '*CMakeLists.txt' | sort | xargs >&2
    exit 2
fi
name=$1 seconds=$2
shift 2

install_missing_packages
install_missing_packages clang libclang-rt-14-dev

# Several targets may run side by side, but only one builds at a time.
mkdir -p build-fuzz
(flock 9 && build fuzz build-fuzz "${name}_fuzzer") 9>build-fuzz/lock

cd "build-fuzz/fuzz/$name"
mapfile -t options <options
export UBSAN_OPTIONS=print_stacktrace=1
exec ./fuzzer -max_total_time="$seconds" -timeout=20 -print_final_stats=1 "${options[@]}" "$@" corpus
