# Native bitmaps as sources hand them over: an information header, its colour table and bottom-up rows.
# bitmap WIDTH HEIGHT BITS COLOURS: the header, a gray table of COLOURS entries and rows of a rising pattern.
bitmap() {
    local width=$1 height=$2 bits=$3 colours=$4 stride=$((($1 * $3 + 31) / 32 * 4))
    python3 -c "
import struct, sys
header = struct.pack('<IiiHHIIiiII', 40, $width, $height, 1, $bits, 0, 0, 3937, 3937, $colours, 0)
table = b''.join(bytes([i * 255 // max($colours - 1, 1)] * 3 + [0]) for i in range($colours))
rows = bytes(i % 251 for i in range($stride * $height))
sys.stdout.buffer.write(header + table + rows)"
}
bitmap 9 5 1 2 >bilevel.dib
bitmap 7 3 4 16 >sixteen.dib
bitmap 13 4 8 256 >gray.dib
bitmap 5 6 24 0 >rgb.dib
# A core header: 12 bytes, then a table of three-byte entries.
python3 -c "
import struct, sys
sys.stdout.buffer.write(struct.pack('<IhhHH', 12, 6, 2, 1, 8) + bytes(range(256)) * 3 + bytes(16))" >core.dib
