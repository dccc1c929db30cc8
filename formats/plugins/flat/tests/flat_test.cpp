/*
 * Tests the flat format plugin from outside, through files and a description passed in the
 * environment variable FMTFLATD. Each test starts from a file of 64 zero bytes, sets a
 * description, then opens or creates the image and compares errors, pixels or the exact bytes
 * stored. Two helpers carry most of the cases: one evaluates an expression as an image width, the
 * other writes and rereads an 8 by 8 image.
 */
#include "formats/testing/files.h"
#include "platform/kernel/path.h"

#include <cstdlib>

namespace qv::test {
namespace {

class Flat : public FormatTest {
protected:
    Flat() : FormatTest("FMTFLAT.DLL", "image.raw") { store(Bytes(64)); }
    // The environment belongs to the process, so a description left behind would reach the next
    // test.
    ~Flat() override { unsetenv("FMTFLATD"); }

    // A leading @ marks the value as the description itself; without it the value is the path of a
    // file holding one.
    static void describe(const std::string& text) { setenv("FMTFLATD", ("@" + text).c_str(), 1); }

    /// The width that an expression gives, or the negated error.
    int widthOf(const std::string& expression) const
    {
        // Height and bits come before the width, so that an expression can refer to them.
        describe("IFFCL_GRAY { height : 3 bits : 8 width : " + expression + " }");
        const OpenFile file = open();
        // Errors are negated to keep them apart from widths, which are positive in a file that
        // opens.
        return file.error == IFF_OK ? file.desc.width : -file.error;
    }

    /// Checks both ways that the eight lines of an image eight pixels wide make the file.
    void expectForm(ColorClass colorClass, int bits, const std::string& statements, const Bytes& line,
                    const Bytes& bytes, SampleLayout layout = IFFLAYOUT_RAW) const
    {
        // Indexed by the enumerator, so the order has to match the values of ColorClass.
        const char* classes[] = {"IFFCL_BILEVEL", "IFFCL_GRAY", "IFFCL_PALETTE", "IFFCL_RGB"};
        const std::string block = classes[colorClass] +
                                  (" { width : 8 height : 8 bits : " + std::to_string(bits)) + " " +
                                  statements + " }";
        SCOPED_TRACE(block);
        describe(block);
        OpenFile written = create({8, 8, colorClass, bits});
        written.control(IFFC_SAMPLELAYOUT, layout);
        EXPECT_EQ(written.write(repeated(line, 8), 8), IFF_OK);
        EXPECT_EQ(written.close(), IFF_OK);
        // Compares the whole file, including gaps and padding, which must be zero.
        EXPECT_EQ(stored(), bytes);

        // Reads the expected bytes rather than what was just written, so a mistake made alike in
        // both directions cannot cancel out.
        OpenFile file = open(bytes);
        file.control(IFFC_SAMPLELAYOUT, layout);
        EXPECT_EQ(file.read(8), repeated(line, 8));
    }
};

TEST_F(Flat, ExpressionsFollowTheirPrecedence)
{
    // Bytes 1 and 2 read as 0x201 low byte first and 0x102 high byte first. The two bytes of 0xFF
    // at the end show that a short is signed, as -1 / -1 gives 1, and a short at 6 runs past the
    // end.
    store(Bytes{200, 1, 2, 3, 4, 0xFF, 0xFF});
    // Each value tells two readings apart: 6 | 1 ^ 3 is 4 from left to right, but 6 if ^ bound
    // tighter. The width keeps 16 bits, so 0x10007 gives 7. With height 3 and bits 8, the sum of
    // names is 24 only because the unset next_sample and palette cancel out.
    const std::pair<const char*, int> cases[] = {
        {"2 + 3 * 4", 14},
        {"(2 + 3) * 4", 20},
        {"20 - 6 - 4 / 2 / 2", 13},
        {"6 | 1 ^ 3", 4},
        {"1 | 6 & 2 + 2", 5},
        {"0x1f + 0xA0 # 5\r\n\t+ 'A' + '#'", 291},
        {"9 - - 5", 14},
        {"height * bits + next_sample + palette", 24},
        {"0x10007", 7},
        {"0x80000000 / -1 + 4294967297", 1},
        {"@0 = byte", 200},
        {"@1 = ishort + 1", 0x202},
        {"@1 = sshort", 0x102},
        {"@1 = ilong", 0x201},
        {"@1 = slong", 0x304},
        {"@5 = ishort / -1", 1},
        {"@ @2 = byte + 1 = byte", 3},
        {"-5", -IFFERR_NOTFORMAT},
        {"@6 = ishort + 1", -IFFERR_READ},
    };
    for (const auto& [expression, width] : cases)
        EXPECT_EQ(widthOf(expression), width) << expression;
}

TEST_F(Flat, AMistakeMakesTheTextUnusable)
{
    // Some of these end the expression early and fail on what follows: 0x is the number 0 and then
    // the word x. A minus sign is accepted before a number but not before a parenthesis.
    for (const char* expression : {"", "- (5)", "1 / 0", "(1", "1 +", "1 pad_bits : 1", "Width", "0x", "'AB'",
                                   "@1 = width", "1 datatype : byte", "1 byte : 0 = 0", "1 ;"})
        EXPECT_EQ(widthOf(expression), -IFFERR_BADHANDLE) << expression;
    // Deep nesting has to be reported as an error rather than exhaust the stack.
    EXPECT_EQ(widthOf(std::string(100000, '(')), -IFFERR_BADHANDLE);
    for (const char* text : {"", "IFFCL_GRAY { }", "IFFCL_GRAY { bits : 8", "IFFCL_GRAY { byte : @0 = 1 }"}) {
        describe(text);
        EXPECT_EQ(open().error, IFFERR_BADHANDLE) << text;
    }
}

TEST_F(Flat, ReadingChoosesTheFirstBlockWhoseSignatureFits)
{
    // The file is all zeros, so the first block fails at byte 0 and its division by the zero at
    // byte 2 must do no harm. The second asks for a byte just past the end, which counts as a
    // mismatch and not as a read error. The third fits because 256 is compared as a byte, 0.
    describe("IFFCL_RGB { byte : @0 = 1 byte : @1 = 0 width : 8 / @2 = byte } IFFCL_RGB { byte : @64 = 0 }"
             "IFFCL_PALETTE { byte : @0 = 256 width : 2 height : 3 bits : 8 } nothing more is looked at");
    EXPECT_EQ(open().desc.colorClass, IFFCL_PALETTE);
}

TEST_F(Flat, TheTextMayBeInAFile)
{
    const std::string before = currentDirectory();
    ASSERT_TRUE(changeDirectory(directory_.path()));
    // With no variable set, fmtflat.des is looked for in the current directory, where it does not
    // exist yet.
    EXPECT_EQ(open().error, IFFERR_OPEN);
    directory_.write("fmtflat.des", "IFFCL_GRAY { width : 1 height : 1 bits : 8 }");
    EXPECT_EQ(open().desc.width, 1);
    setenv("FMTFLATD", directory_.write("other", "IFFCL_GRAY { width : 2 height : 1 bits : 8 }").c_str(), 1);
    EXPECT_EQ(open().desc.width, 2);
    // The current directory is shared by the whole process, so later tests need it back.
    changeDirectory(before);
}

TEST_F(Flat, OnlyTheChosenBlockWritesItsHeader)
{
    // The first block has the wrong class and the second the wrong bits, so the 'X' must not reach
    // the file.
    describe(
        "IFFCL_RGB { byte : @1 = 'X' } IFFCL_GRAY { height : @2 = byte bits : 16 }"
        "IFFCL_GRAY { byte : @0 = 'R' height : @6 = slong width : @4 = ishort bits : 8 start_offset : 12 }");
    OpenFile file = create({9, 8});
    EXPECT_EQ(file.seek(1), IFF_OK);
    EXPECT_EQ(file.write(Bytes(9, 7)), IFF_OK);
    EXPECT_EQ(file.close(), IFF_OK);
    EXPECT_EQ(stored(),
              text("R") + Bytes(3) + le16(9) + be32(8) + Bytes(2 + 10) + Bytes(9, 7) + Bytes(1 + 60));
}

TEST_F(Flat, NarrowSamplesAreInvertedUnlessPackedOrIndices)
{
    // 0x83 is 10000011, and a stored 1 is black here. The second byte pads the line to an even
    // length.
    expectForm(IFFCL_BILEVEL, 1, "", {0, 255, 255, 255, 255, 255, 0, 0}, repeated({0x83, 0}, 8),
               IFFLAYOUT_SCALED);
    expectForm(IFFCL_BILEVEL, 1, "", {0x83}, repeated({0x83, 0}, 8), IFFLAYOUT_PACKED);
    // Inverted, 7 down to 0 become 0 up to 7, and their 3-bit codes in a row make 05 39 77.
    expectForm(IFFCL_GRAY, 3, "", {7, 6, 5, 4, 3, 2, 1, 0}, repeated({0x05, 0x39, 0x77, 0}, 8));
    // Shifted samples sit at the top of their byte: 0xE0 is 14, which inverts to 1.
    expectForm(IFFCL_GRAY, 4, "", repeated({0xE0, 0}, 4), repeated({0x1F}, 32), IFFLAYOUT_SHIFTED);
    expectForm(IFFCL_PALETTE, 4, "", repeated({1, 15}, 4), repeated({0x1F}, 32));
}

TEST_F(Flat, TwelveBitsLiePackedOrInWords)
{
    // Every case stores 0xABC and 0xDEF. The last has no datatype, so each packed sample merely
    // gets two bytes, which gives the same bytes as msb_lsb_high.
    const std::pair<const char*, Bytes> cases[] = {
        {"", {0xAB, 0xCD, 0xEF}},
        {"line_offset : 16 datatype : lsb_msb", {0xBC, 0x0A, 0xEF, 0x0D}},
        {"line_offset : 16 datatype : lsb_msb_high", {0xC0, 0xAB, 0xF0, 0xDE}},
        {"line_offset : 16 datatype : msb_lsb_low", {0x0A, 0xBC, 0x0D, 0xEF}},
        {"line_offset : 16 datatype : msb_lsb_high", {0xAB, 0xC0, 0xDE, 0xF0}},
        {"line_offset : 16 next_sample : 2", {0xAB, 0xC0, 0xDE, 0xF0}},
    };
    for (const auto& [statements, pair] : cases) {
        expectForm(IFFCL_GRAY, 12, statements, repeated(le16(0xABC) + le16(0xDEF), 4), repeated(pair, 32));
        expectForm(IFFCL_GRAY, 12, statements, repeated({0xAB, 0xCD, 0xEF}, 4), repeated(pair, 32),
                   IFFLAYOUT_PACKED);
    }
}

TEST_F(Flat, OffsetsRunFromTheStartOfOneSampleToThatOfTheNext)
{
    const Bytes ramp{1, 2, 3, 4, 5, 6, 7, 8};
    expectForm(IFFCL_GRAY, 16, "next_sample : 3 line_offset : 24", repeated({1, 2}, 8),
               repeated({1, 2, 0}, 64));
    // Samples run backwards from byte 7. The file still extends to 7 + 8 * 8 = 71, hence seven
    // zeros after the last line.
    expectForm(IFFCL_GRAY, 8, "next_sample : -1 start_offset : 7", ramp,
               repeated({8, 7, 6, 5, 4, 3, 2, 1}, 8) + Bytes(7));

    const Bytes line = repeated({1, 2, 3, 4, 5, 6}, 4);
    // The first three cases keep the colours of a pixel adjacent and take the writer's
    // single-piece path; a spacing of 4 and separate planes take the general one.
    const std::pair<const char*, Bytes> cases[] = {
        {"next_sample : 3 line_offset : 24 sample_offset : 1", repeated(line, 8)},
        {"next_sample : 3 line_offset : 24 sample_offset : -1 start_offset : 2",
         repeated({3, 2, 1, 6, 5, 4}, 32) + Bytes(2)},
        {"next_sample : 3 line_offset : 24 sample_offset : 2 sample_offset1 : -1",
         repeated({1, 3, 2, 4, 6, 5}, 32)},
        {"next_sample : 4 line_offset : 32 sample_offset : 1", repeated({1, 2, 3, 0, 4, 5, 6, 0}, 32)},
        {"sample_offset : width * height",
         repeated({1, 4}, 32) + repeated({2, 5}, 32) + repeated({3, 6}, 32)},
    };
    for (const auto& [statements, bytes] : cases)
        expectForm(IFFCL_RGB, 8, statements, line, bytes);
}

TEST_F(Flat, ReadsSamplesThatLieFarApart)
{
    describe("IFFCL_GRAY { width : 2 height : 2 bits : 8 line_offset : 1 next_sample : 2000000 }");
    EXPECT_EQ(open(Bytes{1, 2} + Bytes(1999998) + Bytes{3, 4}).read(2), Bytes({1, 3, 2, 4}));
}

TEST_F(Flat, ThePaletteLiesAtItsOffset)
{
    // Two bits make four colours of 3 bytes, which fill bytes 1 to 12, right before the pixels.
    describe("IFFCL_PALETTE { width : 8 height : 8 bits : 2 palette : 1 start_offset : 13 }");
    const Picture picture = samplePicture(IFFCL_PALETTE, 2, IFFCOMP_NONE, 8, 8);
    ASSERT_EQ(save(picture), IFF_OK);
    EXPECT_EQ(slice(stored(), 0, 13), Bytes{0} + slice(picture.palette, 0, 12));
    EXPECT_EQ(colorsOf(load()), colorsOf(picture));

    describe("IFFCL_GRAY { width : 8 height : 8 bits : 8 }");
    // A grey image answers a palette request with a table of its own, but cannot be given one, as
    // its block names no place for it.
    EXPECT_EQ(open().item(IFFC_PALETTE), Bytes(kIdentityLut.begin(), kIdentityLut.end()) + Bytes(512));
    EXPECT_EQ(create({8, 8}).control(IFFC_PALETTE, 0, 0, picture.palette.data()), IFFERR_BADHANDLE);
}

TEST_F(Flat, RefusesWhatDoesNotFitAndLeavesTheFileAlone)
{
    describe("IFFCL_GRAY { width : 8 height : 8 bits : 8 } IFFCL_RGB { bits : 16 }");
    // In turn: sides under 8, wider than the block, no block of that class, bits that colour
    // cannot have, and a compression.
    for (const Picture& picture : {Picture{4, 4},
                                   {9, 8},
                                   {8, 8, IFFCL_BILEVEL, 1},
                                   {8, 8, IFFCL_RGB, 16},
                                   {8, 8, IFFCL_GRAY, 8, {}, {}, IFFCOMP_RLE}})
        EXPECT_EQ(create(picture).error, IFFERR_BADHANDLE);
    EXPECT_EQ(stored(), Bytes(64));
    EXPECT_EQ(open().seek(0), IFFERR_BADHANDLE);
    // The same unusable bits are reported as a bad type when reading, but as a bad handle when
    // creating.
    EXPECT_EQ(widthOf("1 bits : 9"), -IFFERR_BADTYPE);
}

TEST_F(Flat, ReportsEveryFailure)
{
    // The palette takes 768 bytes from 4 to 772, clear of the pixels at 800.
    describe(
        "IFFCL_PALETTE { width : @0 = ishort height : @2 = ishort bits : 8 palette : 4 start_offset : 800 }");
    expectRobust(samplePicture(IFFCL_PALETTE, 8));
}

} // namespace
} // namespace qv::test
