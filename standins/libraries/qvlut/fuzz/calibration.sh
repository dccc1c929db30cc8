printf '# The flatbed, measured on a step wedge\nred     0 0    64 50   128 121   255 255\ngreen   0 0   255 128\nblue   10 3   200 190\n' >colour.scf
printf 'gray 0 255 255 0\r\n' >gray.scf
