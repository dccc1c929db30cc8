for colors in 2 4 7 16 200; do
    convert rose: -resize 19x -colors $colors ppm:- | ppmtopcx >"planes$colors"
    convert rose: -resize 19x -colors $colors ppm:- | ppmtopcx -packed >"packed$colors"
done
convert rose: rose: rose: -resize 9x -type TrueColor dcx:pages
