#!/usr/bin/env bash
# Fails when a driver knows that its hardware may be simulated: drivers under acquisition/ have no switch
# for tests, and only their tests and the test support beside them may speak of the devices behind the machine.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."

[[ -d acquisition ]] || exit 0
if git ls-files --cached --others --exclude-standard -- acquisition | grep -Ev '(^|/)(tests|testing)/' |
    xargs -r grep -n -i -E 'simulat|fake|mock|standins/|platform/machine/(device|power)\.h' ; then
    echo "A driver above speaks of what is behind the machine." >&2
    exit 1
fi
