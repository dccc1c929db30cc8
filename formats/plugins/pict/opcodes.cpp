/*
 * Finds the next pixel data in a picture by stepping over each opcode before it. readVersion must
 * run first, as its answer tells findPixelData whether opcodes are single bytes or aligned words.
 * Opcodes of drawing go to skipOperands, which takes their length from kOperands. A found opcode
 * leaves the input just behind it, where its data starts.
 */
#include "formats/plugins/pict/opcodes.h"

namespace qv::formats::pict {
namespace {

/// What follows the fixed part of an opcode's data.
enum Tail { kNothing, kByteCounted, kWordCounted, kLongCounted, kShape };

/// Holds from its opcode up to that of the next row.
struct Operands {
    int firstOpcode;
    uint32_t fixedSize;
    Tail tail = kNothing;
};

// clang-format off
constexpr Operands kOperands[] = {
    {0x00, 0}, {0x01, 0, kShape}, {0x02, 8}, {0x03, 2}, {0x04, 1}, {0x05, 2}, {0x06, 4}, {0x08, 2},
    {0x09, 8}, {0x0B, 4}, {0x0D, 2}, {0x0E, 4},
    {0x10, 8}, {0x11, 1}, {0x12, 6}, {0x15, 2}, {0x17, 0}, {0x1A, 6}, {0x1C, 0}, {0x1D, 6}, {0x1E, 0}, {0x1F, 6},
    {0x20, 8}, {0x21, 4}, {0x22, 6}, {0x23, 2}, {0x24, 0, kWordCounted},                  // lines
    {0x28, 4, kByteCounted}, {0x29, 1, kByteCounted}, {0x2B, 2, kByteCounted}, {0x2C, 1, kByteCounted}, // text
    {0x30, 8}, {0x38, 0}, {0x40, 8}, {0x48, 0}, {0x50, 8}, {0x58, 0}, {0x60, 12}, {0x68, 4}, // boxes to arcs
    {0x70, 0, kShape}, {0x78, 0}, {0x80, 0, kShape}, {0x88, 0},                           // polygons, regions
    {0x92, 0, kWordCounted}, {0xA0, 2}, {0xA1, 2, kWordCounted}, {0xA2, 0, kWordCounted}, // comments
    {0xB0, 0}, {0xD0, 0, kLongCounted},
    {0x0100, 2}, {0x0200, 4}, {0x0C00, 24}, {0x7F00, 254}, {0x8000, 0}, {0x8100, 0, kLongCounted},
};
// clang-format on

void skipOperands(Input& in, int opcode)
{
    // The search finds the first row above the opcode, and the one before it holds: 0x57 finds
    // 0x58 and steps back to 0x50, so 8 bytes. The rows must stay sorted and begin with 0.
    const Operands& operands = *(std::ranges::upper_bound(kOperands, opcode, {}, &Operands::firstOpcode) - 1);
    in.skip(operands.fixedSize);
    switch (operands.tail) {
    case kNothing:
        return;
    case kByteCounted:
        return in.skip(in.byte());
    case kWordCounted:
        return in.skip(in.big16());
    case kLongCounted:
        return in.skip(in.big32());
    case kShape:
        return skipShape(in);
    }
}

int readOpcode(Input& in, int version)
{
    if (version == 1)
        return in.byte();
    // Words start at even offsets, so an odd position has one filler byte before the opcode.
    in.take(in.position() % 2);
    return in.big16();
}

} // namespace

int readVersion(Input& in)
{
    int opcode = in.byte();
    // Passes the high byte of version 2's opcode 0x0011 too.
    while (opcode == 0)
        opcode = in.byte();
    require(opcode == kVersion, IFFERR_NOTFORMAT);
    const int version = in.byte();
    require(version == 1 || version == 2, IFFERR_NOTFORMAT);
    // The low byte of the word 0x02FF.
    if (version == 2)
        in.byte();
    return version;
}

std::optional<Opcode> findPixelData(Input& in, int version)
{
    for (;;) {
        const int opcode = readOpcode(in, version);
        if (opcode == kEndOfPicture || opcode == kCompressedImage)
            return std::nullopt;
        if (opcode == kBitsRect || opcode == kBitsRegion ||
            (opcode >= kPackedBitsRect && opcode <= kDirectBitsRegion))
            return static_cast<Opcode>(opcode);
        skipOperands(in, opcode);
    }
}

void skipShape(Input& in)
{
    const uint16_t size = in.big16();
    // The size counts its own two bytes: 10 leaves 8 to skip, and less than 2 would wrap around.
    require(size >= sizeof size, IFFERR_READ);
    in.skip(size - sizeof size);
}

} // namespace qv::formats::pict
