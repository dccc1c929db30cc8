for colors in 2 13 200; do
    convert rose: -resize 24x -colors $colors -set comment Rose "gif:plain$colors"
done
convert rose: -interlace GIF gif87:interlaced
convert -size 90x90 xc: +noise Random -colors 64 gif:noise
