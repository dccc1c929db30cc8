printf '# V.1\r\n# Divisions: 6\r\n# Color Model: RGB\r\n 255    0   51\r\n# note\r\n1 2\r\n' >rgb.rge
printf '# Divisions: 32\n# Color Model: HSI\n0 255 85\n170 128 200\n' >hsi.rge
