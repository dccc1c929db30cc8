# Call sequences as an application makes them. Each step is an operation byte (capability 0 or 1, layout 2,
# file set-up 3, enable or disable 4, a press in the source dialog 5, image information 6, native transfer 7,
# memory strip 8, file transfer 9, pending transfers 10, memory set-up 11) and its operands.
# Enable, press Scan, image information, a native transfer, end it, disable.
printf '\4\1\1\5\1\6\7\12\1\4\0\0' >native.calls
# Enable, Scan, memory set-up, strips of 4000 bytes until the page is in, end it, disable.
printf '\4\1\1\5\1\13' >memory.calls
for strip in 1 2 3 4 5 6 7 8; do printf '\10\240\17\0\0\1'; done >>memory.calls
printf '\12\1\4\0\0' >>memory.calls
# Pixel type set to a one-value of colour, enable, Scan, a BMP file set-up, file transfer, end it.
printf '\1\1\0\4\6\4\0\2\0\0\0\4\1\1\5\1\3\1\1\1\1\11\12\1' >file.calls
