#!/usr/bin/env bash
# Runs clang-tidy over the sources but those of tests, benchmarks and examples, or over those below the given
# folders. Needs a configured build/.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."

# Clang refuses the one flag that only GCC knows.
mkdir -p build/tidy
sed 's/ -fno-gnu-unique//' build/compile_commands.json >build/tidy/compile_commands.json

git ls-files --cached --others --exclude-standard -- "$@" | grep '\.cpp$' |
    grep -Ev '(^|/)(tests|bench|examples)/' |
    xargs -n 4 -P "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" \
        clang-tidy -p build/tidy --quiet --extra-arg=-w --extra-arg=-fno-caret-diagnostics
