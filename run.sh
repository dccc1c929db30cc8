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
if [[ ! -x $root/build/bin/qvwin ]]; then
    echo "The libraries are in build/lib; there is no qvwin to start." >&2
    exit 1
fi
exec "$root/build/bin/qvwin" "$@"
