#!/usr/bin/env bash
# Fails when an include points upward: a folder may include from its own layer and those listed before it in
# qv_add_layers (CMakeLists.txt). Tests, fuzz targets and the test support may include from any layer but
# the stand-ins, of which only the stand-ins themselves and testing/application know.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."

read -r -a layers < <(sed -n 's/^qv_add_layers(\(.*\))$/\1/p' CMakeLists.txt)
declare -A rank
for i in "${!layers[@]}"; do rank[${layers[i]}]=$i; done

tests='(^|/)(tests|fuzz|testing)/'
upward=0
while IFS=: read -r file line target; do
    from=${file%%/*}
    to=${target%%/*}
    [[ -n ${rank[$from]:-} && -n ${rank[$to]:-} && $from != "$to" ]] || continue
    if [[ $to == standins ]]; then
        [[ $file == testing/application/* ]] && continue
    elif [[ $file =~ $tests ]] || ((rank[$to] <= rank[$from])); then
        continue
    fi
    echo "$file:$line: includes $target"
    upward=1
done < <(git ls-files --cached --others --exclude-standard -- '*.h' '*.cpp' |
    xargs grep -n -o -E '^#include "[a-z_]+/[^"]*"' | sed -E 's/#include "([^"]*)"/\1/')

if ((upward)); then
    echo "The includes above point upward, or into the stand-ins." >&2
    exit 1
fi
