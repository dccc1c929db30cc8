# A request as the scan dialog pokes it: flags and format, two identities, calibration, directory, profile.
identity() { printf '\1\0\0\0\2\0\0\0\15\0\1\0'; printf '%-34s' "$1" | tr ' ' '\0'; printf '\1\0\0\0\3\0\0\0'
             for name in "$2" "$3" "$4"; do printf '%-34s' "$name" | tr ' ' '\0'; done; }
field() { printf '%-128s' "$1" | tr ' ' '\0'; }
{ printf '\0\040\1\300'; identity "Quintavo Plus 2.0" Quintavo "Image analysis" "Quintavo Plus"
  identity "1.0" "SANE" "test" "test:0"; printf '\1\0'; field 'C:\QVWIN\'; field 'C:\QVWIN\QVWIN.INI'; } >request.dde
printf '\0\040\2\300\3\0' >image.dde
