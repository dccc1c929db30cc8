for format in bmp gif pcx pict ras tga tiff; do
    convert rose: -resize 9x5 "seed.$format"
done
