# A driver's section as the scan extension saves it: four Setup keys of 16 numbers, and a custom page.
printf '[Scanner]\r\nSetup0=-1 -1 -1 -1 2 1 0 0 128 0 704 0 0 128 128 128 \r\nSetup1=0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 \r\nSetup2=32767 -32768 1 2 3 4 5 6 7 8 9 10 11 12 13 14 \r\nSetup3=-1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 -1 \r\nMargins=8.50 11.00\r\n' >setup.ini
printf '[Scanner]\nMargins=.05 99.99\n' >margins.ini
