printf '\3\0\2\0\0\0\5\0\x82\5\1\7\0\3\0\x83\1\0' >gray
{ cat gray && printf 'AH\xE3\0\0\0\x0A\0\0\0\0\0\x60\0' && head -c 1010 /dev/zero; } >colours
