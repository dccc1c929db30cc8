for colors in 2 16 200; do
    convert rose: -resize 21x -colors $colors "bmp2:core$colors"
    convert rose: -resize 21x -colors $colors -compress RLE "bmp3:coded$colors"
done
convert rose: -resize 9x bmp3:colour
{ printf 'BA\0\0\0\0\0\0\0\0\0\0\0\0' && cat core16; } >array
