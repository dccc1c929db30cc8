#!/usr/bin/env bash
# Builds and runs the benchmarks, or those whose names match the pattern, and prints the speed table.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."
source scripts/setup.sh

install_missing_packages
build release build benchmarks

echo '| operation | ms | peer | ms | ratio | at most |'
echo '|---|--:|---|--:|--:|--:|'
for program in build/bench/programs/*; do
    "$program" --benchmark_filter="${1:-.}" 2> >(sed '/^Failed to match any benchmarks/d' >&2)
done
