for compression in None RLE LZW Zip JPEG; do
    convert rose: -resize 17x -compress $compression "tiff:colour$compression"
done
convert rose: -monochrome -compress Group4 tiff:fax
convert rose: -resize 20x -colors 16 -define tiff:tile-geometry=16x16 tiff:tiles
convert rose: -resize 9x -alpha on -depth 16 -interlace plane tiff:planes
convert rose: rose: -resize 9x -colorspace Gray -set comment Rose tiff:pages
