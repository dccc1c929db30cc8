printf '\x10\0\1\2\xFFPCD_IPI\1' >small
printf '\xF0\3\3\3\x80PCD_IPI\2' >large
