# Spectra of 8 x 4 elements, in each of the four lengths of row.
for row in 20 40 32 64; do
    { printf '\x08\x00\x04\x00'; head -c $((4 * row)) /dev/urandom; } >"seed$row.fft"
done
