# Sourced from the project's root by run.sh, test.sh, bench/run.sh and scripts/fuzz.sh.

# Installs those of the given packages, or of packages.txt, that are missing; silent when none is.
install_missing_packages() {
    local missing sudo=()
    mapfile -t missing < <(comm -23 \
        <(if (($#)); then printf '%s\n' "$@"; else grep -Ev '^(#|$)' packages.txt; fi | sort -u) \
        <(dpkg-query -W -f '${db:Status-Status} ${Package}\n' | sed -n 's/^installed //p' | sort))
    ((${#missing[@]})) || return 0

    echo "Installing ${missing[*]}" >&2
    ((EUID == 0)) || sudo=(sudo)
    "${sudo[@]}" apt-get update -qq >&2
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# build PRESET DIRECTORY TARGET: brings the target up to date; silent when it already is.
build() {
    local preset=$1 directory=$2 target=$3
    [[ -f $directory/build.ninja ]] || cmake --preset "$preset" --log-level=WARNING >/dev/null
    cmake --build "$directory" --target "$target" |
        sed -u -e '/Re-checking globbed directories/d' -e '/^ninja: no work to do/d' >&2
}
