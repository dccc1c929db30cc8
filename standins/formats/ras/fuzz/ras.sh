for coding in -standard -rle; do
    convert rose: -resize 19x pbm:- | pnmtorast $coding >"bits$coding"
    convert rose: -resize 9x -colors 9 ppm:- | pnmtorast $coding >"mapped$coding"
    convert rose: -resize 25x ppm:- | pnmtorast $coding >"colour$coding"
done
