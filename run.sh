#!/usr/bin/env bash
# Installs what is missing, builds what is stale and starts Quintavo Plus with the given arguments.
set -euo pipefail
root=$(dirname "$(readlink -f "$0")")
(
    cd "$root"
    source scripts/setup.sh
    install_missing_packages
    build release build product
)
exec "$root/build/bin/qvwin" "$@"
