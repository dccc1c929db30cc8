seed() {
    printf '%s\0RW\x09\0\x08\0%0200d' "$2" 0 >"$1"
}
seed header "IFFCL_GRAY { byte : @1 = 'R' width : @3 = ishort height : @5 = byte bits : 8 start_offset : 0x10 }"
seed words 'IFFCL_GRAY { width : 9 height : 8 bits : 12 datatype : msb_lsb_high line_offset : width * 2 } # end'
seed planes 'IFFCL_RGB { width : 9 height : 3 bits : 8 sample_offset : (width * height) / 1 }'
seed pixels 'IFFCL_RGB { width : 9 height : 3 bits : 8 start_offset : 2 next_sample : 3 sample_offset : -1 }'
seed blocks 'IFFCL_BILEVEL { byte : @0 = 1 bits : 1 } IFFCL_PALETTE { width : 9 | 1 height : 7 & 3 ^ 8 bits : 5 palette : 9 }'
