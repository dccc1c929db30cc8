/*
 * Checks how text is measured, aligned, smoothed, wrapped and underlined. Most tests measure a
 * string first and then compare the pixels on the small screen of `Sheet` with that measure, or
 * with the same text drawn another way. The colours, modes and alignment set in `dc` last for the
 * rest of a test.
 */
#include "platform/gdi/tests/sheet.h"

namespace qv::test {
namespace {

using Text = Sheet;

TEST_F(Text, FontsHaveTheMeasuresOfTheirFaces)
{
    // In ems: the digits of the three families, and the W of the bold sans serif.
    const std::tuple<LOGFONT, const char*, int> fonts[] = {
        {{.lfHeight = -1000, .lfFaceName = "No such face"}, "0", 556},
        {{.lfHeight = -1000, .lfPitchAndFamily = FF_ROMAN}, "0", 500},
        {{.lfHeight = -1000, .lfPitchAndFamily = FIXED_PITCH}, "i", 600},
        {{.lfHeight = -1000, .lfWeight = FW_BOLD}, "b", 611}};
    // A negative height is the size of the em, so at 1000 pixels the widths read as thousandths of
    // an em. The unknown face falls back to the sans serif one.
    for (const auto& [description, text, width] : fonts) {
        const OwnedFont font(CreateFontIndirect(description));
        EXPECT_EQ(textWidth(text, font.get()), width) << text;
    }
    // A positive height is that of the whole line instead, and may be missed by a little.
    const OwnedFont byLine(CreateFontIndirect({.lfHeight = 40}));
    EXPECT_NEAR(fontMetrics(byLine.get()).tmHeight, 40, 2);
    // The byte 0xB5 alone is not valid UTF-8 and is read as the same letter that the other string
    // spells with two bytes.
    EXPECT_EQ(textWidth("\xB5m"), textWidth("µm")) << "a stray byte is Latin-1";
}

TEST_F(Text, FillsItsExtentWhereverItIsAligned)
{
    const SIZE size = GetTextExtent(dc, "Align");
    const std::pair<int, POINT> alignments[] = {
        {TA_LEFT, {40, 30}},
        {TA_RIGHT | TA_BOTTOM, makePoint(40 - size.width, 30 - size.height)},
        {TA_CENTER | TA_BASELINE, makePoint(40 - size.width / 2, 30 - GetTextMetrics(dc).tmAscent)}};
    // The opaque background fills the whole extent, so the ink is the text's box and not just its
    // letters.
    SetBkColor(dc, kRed);
    for (const auto& [alignment, corner] : alignments) {
        clear();
        SetTextAlign(dc, alignment);
        TextOut(dc, 40, 30, "Align");
        EXPECT_EQ(inked(), rectAt(corner.x, corner.y, size.width, size.height));
    }
}

TEST_F(Text, IsSmoothedAndClippedOnRequest)
{
    SetBkMode(dc, TRANSPARENT);
    // The letters are larger than the rectangle, so their ink reaches its four sides and is cut
    // there.
    ExtTextOut(dc, 0, 0, ETO_CLIPPED, {3, 4, 20, 9}, "WWWW");
    EXPECT_EQ(inked(), makeRect(3, 4, 20, 9));
    // A '?' stands for a shade between black and white, which only smoothing leaves.
    EXPECT_THAT(art(20, 9), testing::Contains(testing::HasSubstr("?")));
}

TEST_F(Text, InBlackAndWhiteSmallLettersKeepTheirStrokes)
{
    const OwnedFont small(CreateFontIndirect({.lfHeight = 8, .lfPitchAndFamily = FIXED_PITCH}));
    const int width = textWidth("BHB", small.get());
    const int height = fontMetrics(small.get()).tmHeight;
    const OwnedBitmap bitmap(CreateBitmap(width + 2, height, 1, 1, nullptr));
    {
        const BitmapContext canvas(bitmap.get());
        // The bitmap was created without bits, so it has to be made white first.
        PatBlt(canvas, 0, 0, width + 2, height, WHITENESS);
        const Selected chosen(canvas, small.get());
        SetBkMode(canvas, TRANSPARENT);
        TextOut(canvas, 0, 0, "BHB");
        EXPECT_EQ(GetTextExtent(canvas, "BHB").width, width);
        // Copied to the screen because `art` reads only from there, and done inside the block
        // while `canvas` still exists.
        BitBlt(dc, 0, 0, width + 2, height, canvas, 0, 0, SRCCOPY);
    }
    // The stems of the two B and of the H, each as tall as a capital.
    const Art drawn = art(width + 2, height);
    int stems = 0;
    for (int x = 0; x < width + 2; ++x) {
        // The longest unbroken run in this column. A gap starts the count again, so "##.####" read
        // downwards gives 4.
        int run = 0, longest = 0;
        for (const std::string& row : drawn) {
            run = row[x] == '#' ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        stems += longest >= 4 ? 1 : 0;
    }
    // One stem for each B and two for the H make four.
    EXPECT_GE(stems, 4) << testing::PrintToString(drawn);
}

TEST_F(Text, IsLaidOutAsIfItsLinesWereDrawnOneByOne)
{
    const int line = fontMetrics().tmHeight;
    const int width = textWidth("one two");
    // The text, its format and the lines it should break into. Spaces at a break vanish, "\r\n"
    // counts as one break, and a word wider than the room is split where the room ends.
    const std::tuple<const char*, int, std::vector<const char*>> layouts[] = {
        {"one two  six\r\nten", DT_WORDBREAK, {"one two", "six", "ten"}},
        {"one_two_six", DT_WORDBREAK, {"one_two", "_six"}},
        {"one two six", DT_END_ELLIPSIS, {"one t..."}},
        {"a&&b", 0, {"a&b"}},
        {"a&b", DT_NOPREFIX, {"a&b"}}};
    for (const auto& [text, format, lines] : layouts) {
        clear();
        for (int index = 0; index < std::ssize(lines); ++index)
            TextOut(dc, 0, index * line, lines[index]);
        const auto expected = snapshot();
        clear();
        // Just wide enough for the first line, so that one pixel less would break or shorten it
        // differently. Wrapped text gets at least the width of "one two".
        const int room = format == DT_WORDBREAK ? std::max(width, textWidth(lines[0])) : textWidth(lines[0]);
        // `DrawText` returns the height of all lines. `DT_NOCLIP` keeps the rectangle from cutting
        // ink that `TextOut` would draw.
        EXPECT_EQ(DrawText(dc, text, makeRect(0, 0, room, 60), format | DT_NOCLIP), std::ssize(lines) * line);
        EXPECT_TRUE(snapshot() == expected) << text;
    }
}

TEST_F(Text, AMnemonicIsUnderlined)
{
    DrawText(dc, "a&cc", kAll, 0);
    // The last row of this picture is the second one below the baseline, where the underline runs.
    const std::string below = art(30, fontMetrics().tmAscent + 2).back();
    EXPECT_EQ(below.find('#'), textWidth("a"));
    // Only the first c follows the '&', so the line is one letter long and starts after the a.
    EXPECT_EQ(std::ranges::count(below, '#'), textWidth("c"));
    // A doubled '&' is a literal one and is passed over; the letter found comes back in upper
    // case. An '&' at the very end marks nothing.
    EXPECT_EQ(mnemonicOf("a&&b &c"), 'C');
    EXPECT_EQ(mnemonicOf("a&&b&"), '\0');
}

} // namespace
} // namespace qv::test
