# Pages as the gallery writes them: a thumbnail whose document name is its image's path, whose description
# is the stamp and whose resolution is the image's size; gray, RGB with LZW and palette, then all three.
page() {
    convert -size "$2" "$3" -density "$4" -units PixelsPerInch $5 "$1"
    tiffset -s 269 "C:\\IMAGES\\${1%.tif}.BMP" "$1"
    tiffset -s 270 "3142722088" "$1"
}
page gray.tif 6x4 gradient: 600x400 "-colorspace Gray -depth 8"
page rgb.tif 5x2 plasma:fractal 50x20 "-seed 1 -depth 8 -compress LZW"
page palette.tif 4x4 pattern:checkerboard 64x64 "-type Palette"
tiffcp gray.tif rgb.tif palette.tif three.tif
