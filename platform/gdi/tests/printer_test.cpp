/*
 * Prints through a printer context into a PDF in a scratch directory, then reads the pages back as
 * pictures and checks them. A document runs from `StartDoc` or its escape through the pages to
 * `EndDoc`, and the file is read only after that. Expected positions are printer pixels divided by
 * `kShrink`. The failure cases follow the same sequence with a step out of order, an abort, or a
 * destination that can't be written.
 */
#include "platform/gdi/gdi.h"
#include "platform/gdi/printer.h"
#include "platform/kernel/path.h"
#include "testing/read_back.h"
#include "testing/scratch.h"

#include <gmock/gmock.h>

namespace qv::test {
namespace {

/// Pages read back at a quarter of the printer's resolution, so that 4 printed pixels make one.
constexpr int kReadBackPixelsPerInch = 75;
// Must stay 300 divided by `kReadBackPixelsPerInch`, or the expected positions no longer match the
// pages.
constexpr int kShrink = 4;
constexpr COLORREF kRed = RGB(255, 0, 0);

/// Around every pixel that is not nearly white.
RECT inked(const ReadPicture& page)
{
    RECT bounds;
    for (int y = 0; y < page.height; ++y) {
        for (int x = 0; x < page.width; ++x) {
            const COLORREF colour = page.colourAt(x, y);
            // The channels must average below 200. Grey 199 sums to 597 and counts, grey 200 sums
            // to 600 and does not, while pure red with 255 does.
            if (GetRValue(colour) + GetGValue(colour) + GetBValue(colour) < 3 * 200)
                bounds = enclosing(bounds, rectAt(x, y, 1, 1));
        }
    }
    return bounds;
}

// The test framework builds a new fixture for each test, so each has its own `folder`. Within a
// test, contexts made with `pdf()` write to the same file.
class Printer : public testing::Test {
protected:
    std::string pdf() const { return folder / "out.pdf"; }

    /// A printer context on a PDF file.
    static OwnedContext printer(const std::string& file, const DEVMODE* mode = nullptr)
    {
        return OwnedContext(CreateDC(kFileDriver, "Print to file", file.c_str(), mode));
    }

    int pageCount() const { return pdfPageCount(pdf()); }
    // Pages are numbered from 1, and the file is read again at each call.
    ReadPicture page(int number) const { return pdfPage(pdf(), number, kReadBackPixelsPerInch); }

    ScratchDirectory folder;
};

TEST_F(Printer, DescribesItsPaperAt300PixelsToTheInch)
{
    // Letter paper is 8.5 by 11 inches, so on its side it is 11 * 300 = 3300 by 8.5 * 300 = 2550
    // pixels. Its 279.4 by 215.9 millimetres are reported without the fractions. With no `DEVMODE`
    // the paper is upright A4.
    const DEVMODE landscapeLetter{.dmFields = DM_PAPERSIZE | DM_ORIENTATION,
                                  .dmOrientation = DMORIENT_LANDSCAPE,
                                  .dmPaperSize = DMPAPER_LETTER};
    const std::tuple<const DEVMODE*, int, int, int, int> pages[] = {{nullptr, 2480, 3508, 210, 297},
                                                                    {&landscapeLetter, 3300, 2550, 279, 215}};
    for (const auto& [mode, width, height, millimetresAcross, millimetresDown] : pages) {
        const OwnedContext dc = printer(pdf(), mode);
        EXPECT_EQ(GetDeviceCaps(dc.get(), HORZRES), width);
        EXPECT_EQ(GetDeviceCaps(dc.get(), VERTRES), height);
        EXPECT_EQ(GetDeviceCaps(dc.get(), HORZSIZE), millimetresAcross);
        EXPECT_EQ(GetDeviceCaps(dc.get(), VERTSIZE), millimetresDown);
        EXPECT_EQ(GetDeviceCaps(dc.get(), LOGPIXELSY), 300);
        EXPECT_EQ(GetDeviceCaps(dc.get(), TECHNOLOGY), DT_RASPRINTER);
    }

    // The system font keeps its size in inches, and twips are as long as on the screen.
    const OwnedContext dc = printer(pdf());
    const OwnedContext screen(CreateDC("DISPLAY", nullptr, nullptr, nullptr));
    // The same height in inches takes 300 / 96 as many pixels on the printer, give or take
    // rounding.
    EXPECT_NEAR(GetTextExtent(dc.get(), "CC").height, GetTextExtent(screen.get(), "CC").height * 300 / 96, 3);
    SetMapMode(dc.get(), MM_TWIPS);
    // An inch is 1440 twips, and y grows upwards in this mode, so one inch down is negative.
    POINT inch{1440, -1440};
    LPtoDP(dc.get(), std::span(&inch, 1));
    EXPECT_EQ(inch, (POINT{300, 300}));
}

TEST_F(Printer, PutsTextAndBitmapsWhereTheyWereDrawnOnEachPage)
{
    const OwnedContext dc = printer(pdf());
    const OwnedBitmap red(CreateCompatibleBitmap(dc.get(), 400, 200));
    // The temporary context lasts until the end of this statement, so the bitmap is free again
    // before it is printed.
    fillRect(BitmapContext(red.get()), {0, 0, 400, 200}, kRed);

    ASSERT_GT(StartDoc(dc.get(), {.lpszDocName = "Two pages"}), 0);
    // The first page is open as soon as the document is; `StartPage` is needed only for the
    // second.
    TextOut(dc.get(), 400, 600, "Quintavo");
    const SIZE text = GetTextExtent(dc.get(), "Quintavo");
    ASSERT_GT(EndPage(dc.get()), 0);
    ASSERT_GT(StartPage(dc.get()), 0);
    drawBitmap(dc.get(), 800, 1200, red.get());
    // Ends the second page as well, which had no `EndPage` of its own.
    ASSERT_GT(EndDoc(dc.get()), 0);

    ASSERT_EQ(pageCount(), 2);
    const ReadPicture first = page(1);
    EXPECT_EQ(first.width, 2480 / kShrink);
    EXPECT_EQ(first.height, 3508 / kShrink);
    const RECT ink = inked(first);
    EXPECT_NEAR(ink.left, 400 / kShrink, 2);
    EXPECT_NEAR(ink.right, (400 + text.width) / kShrink, 3);
    EXPECT_GE(ink.top, 600 / kShrink);
    EXPECT_LE(ink.bottom, (600 + text.height) / kShrink + 1);
    // Guards against text that lies in the right place but is far too small.
    EXPECT_GT(heightOf(ink), text.height / kShrink / 2);

    // The reader smooths the edges of pictures by a pixel.
    const ReadPicture second = page(2);
    const RECT block = rectAt(800 / kShrink, 1200 / kShrink, 400 / kShrink, 200 / kShrink);
    // Holds when the ink lies within the block grown by one pixel: 199 to 301 across and 299 to
    // 351 down. Empty ink would pass too, so the corners are looked at next.
    EXPECT_EQ(intersection(inked(second), inflated(block, 1, 1)), inked(second));
    // One pixel in from the edges, at (201, 301) and (298, 348), clear of the smoothing.
    for (const POINT corner :
         {makePoint(block.left + 1, block.top + 1), makePoint(block.right - 2, block.bottom - 2)})
        EXPECT_EQ(second.colourAt(corner.x, corner.y), kRed);
}

TEST_F(Printer, TheEscapesPrintTheFramesThatWereDrawn)
{
    const OwnedContext dc = printer(pdf());
    const std::string title = "Escaped";
    // The escape takes the length of the title as its count.
    ASSERT_GT(Escape(dc.get(), STARTDOC, static_cast<int>(title.size()), title.c_str(), nullptr), 0);
    for (const char* line : {"one", "two", "three"}) {
        TextOut(dc.get(), 0, 0, line);
        ASSERT_GT(Escape(dc.get(), NEWFRAME, 0, nullptr, nullptr), 0);
    }
    ASSERT_GT(Escape(dc.get(), ENDDOC, 0, nullptr, nullptr), 0);
    EXPECT_EQ(pageCount(), 3) << "a frame that nothing was drawn on is not printed";

    // A document with nothing on it still has its one page.
    ASSERT_GT(StartDoc(dc.get(), {}), 0);
    ASSERT_GT(EndDoc(dc.get()), 0);
    // The new document has replaced the three pages in the same file.
    EXPECT_EQ(pageCount(), 1);
    EXPECT_TRUE(IsRectEmpty(inked(page(1))));
}

// An abort procedure that answers true to go on and false to cancel. The counter is static and is
// not reset, so the answers alternate: the first call gives 1 % 2 and goes on, the second 2 % 2
// and cancels.
bool cancelAtSecondCall(HDC /*dc*/, int16_t code)
{
    static int calls = 0;
    EXPECT_EQ(code, 0);
    return ++calls % 2 != 0;
}

TEST_F(Printer, AnAbortedDocumentPrintsNothing)
{
    const OwnedContext dc = printer(pdf());
    ASSERT_GT(StartDoc(dc.get(), {}), 0);
    TextOut(dc.get(), 0, 0, "dropped");
    ASSERT_GT(Escape(dc.get(), ABORTDOC, 0, nullptr, nullptr), 0);
    // The abort has already closed the document, so there is none left to end.
    EXPECT_EQ(EndDoc(dc.get()), SP_ERROR);

    // The function's address itself is the data argument, not a pointer to it.
    ASSERT_GT(Escape(dc.get(), SETABORTPROC, 0, reinterpret_cast<const void*>(&cancelAtSecondCall), nullptr),
              0);
    ASSERT_GT(StartDoc(dc.get(), {}), 0);
    EXPECT_GT(Escape(dc.get(), NEWFRAME, 0, nullptr, nullptr), 0);
    // The second frame asks the procedure for the second time, and its false drops the whole
    // document.
    EXPECT_EQ(Escape(dc.get(), NEWFRAME, 0, nullptr, nullptr), SP_APPABORT);
    EXPECT_EQ(EndDoc(dc.get()), SP_ERROR);

    // Deleting the context drops its document too.
    OwnedContext unfinished = printer(pdf());
    SetAbortProc(unfinished.get(), nullptr);
    ASSERT_GT(StartDoc(unfinished.get(), {}), 0);
    unfinished.reset();
    // The aborted documents above had the same path, so this shows that they left no file either.
    EXPECT_FALSE(pathExists(pdf()));
}

TEST_F(Printer, RefusesWhatNoPrinterCanDo)
{
    EXPECT_FALSE(CreateDC("NOSUCH", "device", "", nullptr));
    EXPECT_FALSE(CreateDC(kQueueDriver, "", "", nullptr));

    const OwnedContext screen(CreateDC("DISPLAY", nullptr, nullptr, nullptr));
    // An information context answers questions about the paper and accepts drawing, but can't
    // begin a document.
    const OwnedContext information(CreateIC(kFileDriver, "Print to file", pdf().c_str(), nullptr));
    for (HDC dc : {screen.get(), information.get()})
        EXPECT_EQ(StartDoc(dc, {}), SP_ERROR);
    EXPECT_EQ(GetDeviceCaps(information.get(), HORZRES), 2480);
    EXPECT_TRUE(TextOut(information.get(), 0, 0, "nowhere"));

    const OwnedContext dc = printer(pdf());
    EXPECT_EQ(EndPage(dc.get()), SP_ERROR);
    EXPECT_EQ(EndDoc(dc.get()), SP_ERROR);
    ASSERT_GT(StartDoc(dc.get(), {}), 0);
    EXPECT_EQ(StartDoc(dc.get(), {}), SP_ERROR);
    const DOCINFO nowhere{.lpszOutput = "/nonexistent/folder/out.pdf"};
    // The refused `StartDoc` left the first document open, so it has to go before another can
    // start.
    AbortDoc(dc.get());
    // A destination that can't be written is not noticed here; the error comes from `EndDoc`.
    ASSERT_GT(StartDoc(dc.get(), nowhere), 0);
    EXPECT_EQ(EndDoc(dc.get()), SP_OUTOFDISK);

    // Without a print server a queue takes nothing.
    const OwnedContext queue(CreateDC(kQueueDriver, "nosuch", "", nullptr));
    // The queue is not tried until the document ends, so starting one succeeds.
    ASSERT_GT(StartDoc(queue.get(), {}), 0);
    EXPECT_EQ(EndDoc(queue.get()), SP_ERROR);
}

} // namespace
} // namespace qv::test
