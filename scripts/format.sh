#!/usr/bin/env bash
# Formats every C++ file; with --check, fails on those that would change.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."

action=(-i)
[[ ${1:-} != --check ]] || action=(--dry-run --Werror)
git ls-files -z --cached --others --exclude-standard '*.cpp' '*.h' |
    xargs -0 -n 32 -P "$(nproc)" clang-format "${action[@]}"
