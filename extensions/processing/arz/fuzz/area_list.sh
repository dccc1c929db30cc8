printf 'Box 0 2 Box1 10 20 110 80\r\nEllipse 0 2 lens -1 +2 30 40\r\n' >corners.arz
printf 'Polygon 0 4 Polygon7 1 2 3 4\r\n 5 6 7 8\r\n' >polygon.arz
