for kind in -cmap -rgb; do
    convert rose: -resize 15x -colors 9 ppm:- | pamtotga $kind >"coded$kind"
    convert rose: -resize 15x -colors 9 ppm:- | pamtotga $kind -norle >"plain$kind"
done
convert rose: -resize 15x -colorspace Gray -compress RLE tga:gray
convert rose: -resize 15x -alpha on -compress RLE tga:alpha
