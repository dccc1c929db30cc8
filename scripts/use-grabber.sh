#!/usr/bin/env bash
# Usage: scripts/use-grabber.sh BOARD
# Installs the frame-grabber driver for BOARD as build/lib/acquire.so and plugs a simulated BOARD into the
# machine of ./run.sh, in the section [Grabber] of machine.ini beside the program's profile. BOARD "none"
# installs the driver of a computer without a frame grabber and unplugs the simulated one.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."

declare -A sections=(
    [none]=""
    [scorpion]=$'Device=scorpion\nModule=stbdll'
    [pcgrab]=$'Device=pcgrab\nModule=mvwpcg'
    [targa]=$'Device=targa\nModule=tpdll\nBytes=3'
    [ip8]=$'Device=ip8\nModule=mxboard\nDisplay=1'
    [snapplus]=$'Device=snapplus\nModule=snap'
    [oculus]=$'Device=oculus\nModule=odxtcx\nDisplay=0'
    [ms900]=$'Device=ms900\nModule=ms900board'
    [dt3851]=$'Device=dt3851\nModule=dt51dll'
    [mfg]=$'Device=mfg\nModule=mfgmm'
)

board=${1:-}
if [[ -z $board || ! -v sections[$board] ]]; then
    echo "usage: $0 {$(printf '%s|' "${!sections[@]}" | sed 's/|$//')}" >&2
    exit 2
fi

source scripts/setup.sh
install_missing_packages
cmake --preset release -DQV_GRABBER="acq$board" > /dev/null
build release build product

configuration="${XDG_CONFIG_HOME:-$HOME/.config}/quintavo"
mkdir -p "$configuration"
machine="$configuration/machine.ini"
touch "$machine"
# Everything but an earlier [Grabber] section stays as it was, without the blank lines that ended it, so
# that switching boards again and again does not pile them up.
awk '/^\[/ { skipping = ($0 == "[Grabber]") }
     !skipping && /^$/ { blanks++ }
     !skipping && !/^$/ { for (; blanks > 0; blanks--) print ""; print }' "$machine" > "$machine.new"
if [[ -n ${sections[$board]} ]]; then
    printf '\n[Grabber]\n%s\n' "${sections[$board]}" >> "$machine.new"
fi
mv "$machine.new" "$machine"
if [[ $board == oculus && ! -f $configuration/ODX.INI ]]; then
    # The Oculus TCX's driver loads the board drivers that ODX.INI names.
    printf '[ODX]\nDriver=odxtcx.dll\n' > "$configuration/ODX.INI"
fi
echo "build/lib/acquire.so is now the driver acq$board; see $machine for the simulated board."
