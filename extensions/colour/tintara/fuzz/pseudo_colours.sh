# Two divisions, then ten spread over 20 to 200, as the attributes dialog saves them.
header() { printf 'QVWIN 1.0 PSEUDOCOLOR FILE\0\0\0\0\0\0' | head -c 26; }
{ header; printf '\2\0\0\0\377\0'; printf '\200\0\377\0' ; printf '\377\0\0\377\0\0'; } >two.psc
{ header; printf '\12\0\24\0\310\0'; for u in 38 56 74 92 110 128 146 164 182 200; do printf "\\$(printf %o $u)\\0"; done
  head -c 30 /dev/zero | tr '\0' '\200'; } >ten.psc
