convert rose: -resize 12x pict:planes
convert rose: -resize 12x -alpha on -density 144 pict:alpha
convert rose: -resize 12x -colors 4 -type Palette pict:indexed

band='\x98\0\2\0\0\0\0\0\1\0\x09\0\0\0\0\0\1\0\x09\0\0\0\0\0\1\0\x09\0\0\xAA\x80'
{ head -c 518 /dev/zero && printf "\0\2\0\x09\x11\1\x28\0\0\0\0\2hi$band$band\xFF"; } >bands
