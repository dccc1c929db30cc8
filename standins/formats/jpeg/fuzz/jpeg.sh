convert rose: -resize 20x -set comment Rose jpeg:colour
convert rose: -resize 20x -colorspace Gray jpeg:gray
convert rose: -resize 20x -interlace JPEG -sampling-factor 2x2 jpeg:progressive
