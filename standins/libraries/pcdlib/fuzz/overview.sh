entry() { printf '%-11s\0%b\0' "$1" "$2"; head -c 92160 /dev/zero | tr '\0' "$3"; }
{ printf 'OVERVIEW%-16s\1\0' DISC; entry IMG0001.PCD '\1' 'A'; } >one
{ printf 'OVERVIEW%-16s\2\0' DISC; entry IMG0001.PCD '\0' 'B'; entry IMG0002.PCD '\3' 'C'; } >two
