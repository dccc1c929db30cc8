/*
 * Runs the print statements in the application and measures the pages they produce. Each test
 * sends the printout to a PDF file in the scratch folder, chosen with QvPrtSelect, then reads the
 * first page back as a gray picture and compares the share of dark pixels in chosen rectangles.
 * The chosen printer, size and halftone stay in force from one run to the next within a test, so
 * the order of the statements matters.
 */
#include "common/command_table.h"
#include "platform/kernel/text.h"
#include "testing/application/running_app.h"
#include "testing/read_back.h"

#include <gmock/gmock.h>

namespace qv::test {
namespace {

using ::testing::HasSubstr;

/// The share of dark pixels in a rectangle of a gray page.
double darkIn(const ReadPicture& page, const RECT& area)
{
    // The right and bottom edges are left out, and the area must not be empty, because the count
    // is divided by its size.
    int dark = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            dark += GetGValue(page.colourAt(x, y)) < 128 ? 1 : 0;
    return double(dark) / (widthOf(area) * heightOf(area));
}

class Printing : public ::testing::Test, protected RunningApp {
protected:
    // Successive prints of a test go to this one path, so a page has to be read back before the
    // next print replaces it.
    std::string pdf() const { return scratch / "out.pdf"; }

    int pages() const { return pdfPageCount(pdf()); }

    /// At 30 pixels to the inch.
    ReadPicture page() const { return pdfPage(pdf(), 1, 30, Ink::Gray); }
};

TEST_F(Printing, TheImageLandsWhereItsSizeSaysOnAsManyPagesAsCopies)
{
    open(makeImage<uint8_t>(IMT_GRAY, 20, 10, [](int, int) { return 0; }));
    EXPECT_THAT(play("QvPrtPage(1, 0, 0)"), HasSubstr("No printer is chosen"));
    run(formatText("QvPrtSelect(\"%s\")\nQvPrtSize(0, 0, 1, 1, 2, 1, 0)\nQvPrtPage(2, 0, 0)", pdf().c_str()));
    EXPECT_EQ(pages(), 2);
    // A4 is 210 by 297 millimetres, which at 30 pixels to the inch is 248.03 by 350.8 pixels,
    // rounded to 248 by 351.
    const ReadPicture printed = page();
    // A4 at 30 pixels to the inch; the image covers one inch to three across and one to two down.
    EXPECT_EQ(printed.width, 248);
    EXPECT_EQ(printed.height, 351);
    // The image covers pixels 30 to 90 across and 30 to 60 down. The samples keep two pixels away
    // from those edges on either side, so a blended edge pixel decides nothing.
    EXPECT_GT(darkIn(printed, makeRect(32, 32, 88, 58)), 0.99);
    for (const RECT outside : {makeRect(0, 0, 248, 28), makeRect(0, 62, 248, 351), makeRect(92, 0, 248, 351)})
        EXPECT_EQ(darkIn(printed, outside), 0);

    // The caption is the image's title, under it.
    run("QvPrtPage(1, 0, 1)");
    EXPECT_GT(darkIn(page(), makeRect(30, 62, 120, 75)), 0);

    // Centred in centimetres, on a landscape page.
    run("QvPrtSize(1, 1, 0, 0, 5.08, 5.08, 1)\nQvPrtPage(1, 1, 0)");
    const ReadPicture turned = page();
    EXPECT_GT(turned.width, turned.height);
    // 5.08 centimetres are two inches, or 60 pixels, and the 20 by 10 image fills only half the
    // height of that square. It therefore reaches 30 pixels to each side of the middle and 15
    // above and below, and the strip from 17 down must stay white.
    const POINT middle = makePoint(turned.width / 2, turned.height / 2);
    // Two inches across and, keeping the image's shape, one down.
    EXPECT_GT(darkIn(turned, makeRect(middle.x - 28, middle.y - 13, middle.x + 28, middle.y + 13)), 0.99);
    EXPECT_EQ(darkIn(turned, makeRect(middle.x - 28, middle.y + 17, middle.x + 28, middle.y + 40)), 0);

    // 3.e38 still fits in a float, so only the limit on the size can refuse it.
    const std::vector<std::pair<const char*, const char*>> refused{
        {"QvPrtPage(0, 0, 0)", "1 to 99 copies"},
        {"QvPrtSize(2, 0, 1, 1, 2, 1, 0)", "inches (0) or centimetres (1)"},
        {"QvPrtSize(0, 0, 1, 1, 0, 1, 0)", "wider and higher than nothing"},
        {"QvPrtSize(0, 0, 1, 1, 3.e38, 1, 0)", "up to 1000 units"},
        {"QvPrtSelect(\"\")", "a print queue's name, or a file"},
        {"QvPrtSelect(\"no such queue\")", "There is no print queue no such queue."},
        {"QvPrtHalftone(0, 0, -1, 1)", "resolution of 1 to 1200"},
        {"QvPrtHalftone(0, 0, 1201, 1)", "resolution of 1 to 1200"},
    };
    for (const auto& [line, reason] : refused)
        EXPECT_THAT(play(line), HasSubstr(reason)) << line;
}

TEST_F(Printing, AHalftonePrintsAMiddleGrayAsBlackAndWhiteDots)
{
    open(makeImage<uint8_t>(IMT_GRAY, 40, 20, [](int, int) { return 128; }));
    run(formatText("QvPrtSelect(\"%s\")\nQvPrtSize(0, 0, 1, 1, 2, 1, 0)", pdf().c_str()));
    const RECT inside = makeRect(32, 32, 88, 58);
    run("QvPrtPage(1, 0, 0)");
    const double plain = darkIn(page(), inside);
    // The value 128 lies right at the threshold of darkIn, so rounding may put the plain area on
    // either side. The test only asks that it is uniform.
    EXPECT_TRUE(plain == 0 || plain == 1) << plain;

    run("QvPrtHalftone(0, 0, 30, 1)\nQvPrtPage(1, 0, 0)");
    const double dots = darkIn(page(), inside);
    EXPECT_GT(dots, 0.3);
    EXPECT_LT(dots, 0.7);
    EXPECT_THAT(play("QvPrtHalftone(99, 0, 0, 1)\nQvPrtPage(1, 0, 0)"), HasSubstr("no such halftone style"));
}

} // namespace
} // namespace qv::test
