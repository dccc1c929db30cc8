/*
 * Tests the LZW coder through its slots, without any image file around it. encoded() gathers the
 * codes of one encoder fed in pieces, and the tests compare them with bytes worked out by hand or
 * decode them again. Both bit orders are covered, since they differ in where codes widen as well
 * as in packing.
 */
#include "formats/plugins/gif/lzw.h"
#include "formats/testing/files.h"

namespace qv::test {
namespace {

using namespace formats::gif;

Bytes encoded(int flags, int rootBits, const Bytes& symbols, size_t pieceSize = SIZE_MAX / 2)
{
    const LzwSlot slot(LZW_ENCODE | flags, rootBits);
    Bytes codes;
    // The last piece carries the final flag, which flushes the pending string and the end code.
    // With no symbols there is no call and no output.
    for (size_t start = 0; start < symbols.size(); start += pieceSize)
        LzwEncode(slot.get(), codes, slice(symbols, start, pieceSize), start + pieceSize >= symbols.size());
    return codes;
}

TEST(Lzw, PacksCodesFromEitherEndOfAByte)
{
    // The codes 256, 7, 258, 8 and 257 in nine bits.
    EXPECT_EQ(encoded(0, 8, {7, 7, 7, 8}), Bytes({0x80, 0x01, 0xE0, 0x40, 0x88, 0x08}));
    // The nine bits of 256 give 0x00 and leave a 1; 7 goes above it, so the next byte is 7 << 1 |
    // 1 = 0x0F.
    EXPECT_EQ(encoded(LZW_LSBFIRST, 8, {7, 7, 7, 8}), Bytes({0x00, 0x0F, 0x08, 0x44, 0x10, 0x10}));
    // 4, 1 and 0 in three bits; then 5 in three or, where codes widen early, in four.
    EXPECT_EQ(encoded(LZW_LSBFIRST, 1, {1, 0}), Bytes({0x0C, 0x0A}));
    // The bits are 100 001 000 0101 and three zeros of padding, which makes 0x84 and 0x28.
    EXPECT_EQ(encoded(0, 1, {1, 0}), Bytes({0x84, 0x28}));
}

TEST(Lzw, AStreamIsTheSameHoweverItIsDivided)
{
    for (const int flags : {0, LZW_LSBFIRST}) {
        for (const int bits : {2, 8}) {
            const Bytes symbols = samplePicture(IFFCL_GRAY, bits, IFFCOMP_LZW, 300, 200).lines;
            const Bytes codes = encoded(flags, bits, symbols);
            EXPECT_EQ(encoded(flags, bits, symbols, 37), codes);

            // Pieces of input shorter than a code, and long ones that the decoder takes many bytes at a time
            // of, against pieces of output that end inside strings.
            for (const auto& [codesAtOnce, symbolsAtOnce] : {std::pair{3, 5}, {11, 1}, {4000, 9}}) {
                const LzwSlot slot(flags, bits);
                Bytes decoded, piece(symbolsAtOnce);
                LzwProgress progress;
                for (size_t used = 0; progress.state == LzwProgress::Running; used += progress.consumed) {
                    progress = LzwDecode(slot.get(), piece, slice(codes, used, codesAtOnce));
                    // A call that neither takes nor gives anything would repeat forever, so it is
                    // allowed just at the end.
                    ASSERT_TRUE(progress.consumed + progress.produced > 0 ||
                                progress.state == LzwProgress::Ended);
                    decoded.insert(decoded.end(), piece.data(), piece.data() + progress.produced);
                }
                EXPECT_EQ(decoded, symbols) << codesAtOnce << " " << symbolsAtOnce;
            }
        }
    }
}

TEST(Lzw, EachCallCanBeAWholeStream)
{
    const Bytes one = encoded(0, 8, {7, 7, 7, 8});
    EXPECT_EQ(encoded(LZW_PERCALL, 8, {7, 7, 7, 8, 7, 7, 7, 8}, 4), one + one);
    const LzwSlot slot(LZW_PERCALL, 8);
    // Each call starts the stream afresh: stopping after 2 symbols leaves nothing behind for the
    // next, and asking for 9 yields the 4 there are.
    for (const size_t wanted : {2, 9, 4}) {
        Bytes symbols(wanted);
        symbols.resize(LzwDecode(slot.get(), symbols, one).produced);
        EXPECT_EQ(symbols, slice({7, 7, 7, 8}, 0, wanted));
    }
}

TEST(Lzw, HasThreeSlotsAndRefusesOtherParameters)
{
    EXPECT_EQ(LzwOpen(8, 8, 12), kNoLzwSlot);
    EXPECT_EQ(LzwOpen(0, 9, 12), kNoLzwSlot);
    EXPECT_EQ(LzwOpen(0, 8, 11), kNoLzwSlot);
    // All three are still alive at the next call, so it finds no slot left.
    const LzwSlot first(0, 8), second(0, 8), third(0, 8);
    EXPECT_EQ(LzwOpen(0, 8, 12), kNoLzwSlot);
}

} // namespace
} // namespace qv::test
