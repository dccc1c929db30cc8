/*
 * Carries out the statements that choose a printer, place the image, set the halftone and print.
 * The first three only check their arguments and keep them in the application's `PrintSettings`;
 * `print` reads these settings afresh for its context and for each page, so they hold for later
 * prints until another statement replaces them. A page is made by working out the image's
 * rectangle, preparing a copy or a halftone for it, and drawing that into the rectangle. Each
 * statement adds itself to the recorder as its last step, so one that fails is not recorded.
 */
#include "standins/host/script/print_statements.h"

#include "imaging/qvwdisp/qvwdisp.h"
#include "imaging/tovconv/tovconv.h"
#include "platform/gdi/printer.h"
#include "platform/kernel/file.h"
#include "platform/kernel/path.h"
#include "platform/kernel/text.h"
#include "standins/host/application.h"
#include "standins/host/failures.h"
#include "standins/host/script/geometry_statements.h"

#include <cmath>

namespace qv::host {
namespace {

using Cells = const MacroArgBlock&;

constexpr double kCentimetresInAnInch = 2.54;
constexpr double kMarginInches = 0.5;
constexpr int kLargestCopies = 99;
/// Far beyond any paper, and small enough for the page's pixels to stay whole numbers.
constexpr double kLargestDistance = 1000;
constexpr int kFinestHalftone = 1200;

PrintSettings& settings()
{
    return app().printing;
}

// The name must be longer than the ending: `a.pdf` is a file, `.pdf` alone is not. The length test
// also comes first to keep the subtraction from wrapping around for short names.
bool printsToFile(const std::string& printer)
{
    return printer.size() > 4 &&
           equalsIgnoringCase(std::string_view(printer).substr(printer.size() - 4), ".pdf");
}

OwnedContext printerContext(bool landscape)
{
    const std::string& printer = settings().printer;
    if (printer.empty())
        throw UserError("No printer is chosen: QvPrtSelect names one.");
    const DEVMODE mode{.dmFields = DM_ORIENTATION,
                       .dmOrientation = landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT};
    // Kept in a variable because `CreateDC` gets a pointer into it. It stays empty for a print
    // queue, and that selects the driver below.
    const std::string file = printsToFile(printer) ? nativePath(printer) : "";
    OwnedContext dc(file.empty() ? CreateDC(kQueueDriver, printer.c_str(), nullptr, &mode)
                                 : CreateDC(kFileDriver, "Print to file", file.c_str(), &mode));
    return dc ? std::move(dc) : throw UserError("The printer " + printer + " cannot be reached.");
}

/// Where the image lies on the page, in the page's pixels.
RECT placeOnPage(HDC dc, const Image& image)
{
    const int pageWidth = GetDeviceCaps(dc, HORZRES);
    const int pageHeight = GetDeviceCaps(dc, VERTRES);
    const double perInch = GetDeviceCaps(dc, LOGPIXELSX);
    // Without a placement, a page of 4800 by 6600 pixels at 600 per inch measures 8 by 11 inches
    // and leaves a box of 7 by 10 inches, or 4200 by 6000 pixels. A square image of 1000 pixels is
    // then scaled by the smaller of 4.2 and 6, becomes 4200 pixels wide and high, and lies centred
    // at 300, 1200.
    const PrintSettings::Placement placement = settings().placement.value_or(PrintSettings::Placement{
        0, true, kMarginInches, kMarginInches, pageWidth / perInch - 2 * kMarginInches,
        pageHeight / perInch - 2 * kMarginInches, true});
    const double perUnit = placement.unit == 1 ? perInch / kCentimetresInAnInch : perInch;
    double width = placement.width * perUnit;
    double height = placement.height * perUnit;
    // The smaller scale keeps the image inside the box in both directions. If it is not centred,
    // it lies in the box's upper left corner. Without the flag the image is stretched to fill the
    // box.
    if (placement.keepAspect) {
        const double scale = std::min(width / image.width(), height / image.height());
        width = image.width() * scale;
        height = image.height() * scale;
    }
    const double left = placement.centred ? (pageWidth - width) / 2 : placement.left * perUnit;
    const double top = placement.centred ? (pageHeight - height) / 2 : placement.top * perUnit;
    // The far edges are rounded from the exact sums, not from the rounded left and top, so
    // rounding errors do not add up.
    return makeRect(int(std::lround(left)), int(std::lround(top)), int(std::lround(left + width)),
                    int(std::lround(top + height)));
}

/// The image as it goes on paper: itself, or halftoned.
OwnedImage printedImage(const Image& image, const RECT& onPage, int perInch)
{
    const auto& halftone = settings().halftone;
    OwnedImage source;
    // The image is brought to the halftone's resolution before dithering, so that one pixel
    // becomes one dot. A width of 4200 pixels at 600 per inch is 7 inches; at 150 dots per inch
    // the scale is 0.25 and the copy is 1050 pixels wide. The lower bound of 1 keeps a tiny image
    // from vanishing.
    if (halftone && halftone->dotsPerInch > 0) {
        const double scale = double(halftone->dotsPerInch) / perInch;
        source = scaledCopy(image, image.rect(), std::max(1, int(std::lround(widthOf(onPage) * scale))),
                            std::max(1, int(std::lround(heightOf(onPage) * scale))));
    } else {
        source = copyOf(image, image.rect());
    }
    if (!halftone)
        return source;
    const OpenInstance whole(source.get(), IMA_READ);
    OwnedImage dithered(TOVDITHER(whole.id(), halftone->style, halftone->screen, nullptr));
    // Style and screen are first judged here, by the dithering itself, so a wrong number in
    // `QvPrtHalftone` shows up only when a page is printed.
    return dithered ? std::move(dithered) : throw UserError("There is no such halftone style or screen.");
}

void printPage(HDC dc, const Document& document, bool caption)
{
    const Image image = document.image();
    const RECT onPage = placeOnPage(dc, image);
    const OwnedImage printed = printedImage(image, onPage, GetDeviceCaps(dc, LOGPIXELSX));
    const OpenInstance whole(printed.get(), IMA_READ);
    if (!whole)
        check(IMGERR_NOMEMORY);
    DISPLAYINST(dc, onPage, whole.id());
    // The caption is the window's title, an eighth of an inch below the image and level with its
    // left edge: 75 pixels down at 600 per inch.
    if (caption)
        TextOut(dc, onPage.left, onPage.bottom + GetDeviceCaps(dc, LOGPIXELSY) / 8,
                GetWindowText(document.window));
}

void select(Document*, Cells cells)
{
    const std::string printer = cells.text(0);
    if (trimmed(printer).empty())
        throw UserError("A printer is a print queue's name, or a file whose name ends in .pdf.");
    // The queues are listed only if the name is not a file's, since a file need not be among them.
    const std::vector<PrintQueue> queues = printsToFile(printer) ? std::vector<PrintQueue>{} : printQueues();
    if (!printsToFile(printer) && std::ranges::find(queues, printer, &PrintQueue::name) == queues.end())
        throw UserError("There is no print queue " + printer + ".");
    settings().printer = printer;
    app().recorder.add(formatText(R"(QvPrtSelect("%s"))", cells.text(0)));
}

/// `QvPrtSize(unit, keep-aspect flag, left, top, width, height, centre flag)`
void place(Document*, Cells cells)
{
    const PrintSettings::Placement placement{cells.integer(0),     cells.integer(1) != 0, cells.real(2),
                                             cells.real(3),        cells.real(4),         cells.real(5),
                                             cells.integer(6) != 0};
    if (placement.unit != 0 && placement.unit != 1)
        throw UserError("A size is in inches (0) or centimetres (1).");
    // The bounds apply to the numbers as given, whether inches or centimetres. Zero passes here,
    // which suits left and top; width and height are tested against it separately.
    const auto within = [](double value) { return value >= 0 && value <= kLargestDistance; };
    if (!(within(placement.left) && within(placement.top) && within(placement.width) &&
          within(placement.height) && placement.width > 0 && placement.height > 0))
        throw UserError(
            formatText("The image is placed at 0 to %g units from the page's corner, and is wider and "
                       "higher than nothing, up to %g units.",
                       kLargestDistance, kLargestDistance));
    // Stored as a whole after both checks, so a refused statement leaves the earlier placement in
    // force.
    settings().placement = placement;
    app().recorder.add(formatText("QvPrtSize(%d, %d, %g, %g, %g, %g, %d)", placement.unit, cells.integer(1),
                                  placement.left, placement.top, placement.width, placement.height,
                                  cells.integer(6)));
}

/// `QvPrtHalftone(style, screen, dots per inch, flag)`
void halftone(Document*, Cells cells)
{
    const PrintSettings::Halftone chosen{cells.integer(0), cells.integer(1), cells.integer(2)};
    if (chosen.dotsPerInch < 0 || chosen.dotsPerInch > kFinestHalftone)
        throw UserError(
            formatText("A halftone has a resolution of 1 to %d dots per inch, or 0 for the image's pixels.",
                       kFinestHalftone));
    // A flag of 0 turns halftoning off, but the resolution must be in range even then, and the
    // statement is recorded with all its numbers.
    if (cells.integer(3) != 0)
        settings().halftone = chosen;
    else
        settings().halftone.reset();
    app().recorder.add(formatText("QvPrtHalftone(%d, %d, %d, %d)", chosen.style, chosen.screen,
                                  chosen.dotsPerInch, cells.integer(3)));
}

/// `QvPrtPage(copies, landscape flag, caption flag)`: prints the active image.
void print(Document* document, Cells cells)
{
    const int copies = cells.integer(0);
    if (copies < 1 || copies > kLargestCopies)
        throw UserError(formatText("A print has 1 to %d copies.", kLargestCopies));
    const OwnedContext dc = printerContext(cells.integer(1) != 0);
    // Must live until `StartDoc` returns, which is given a pointer to its characters.
    const std::string title = GetWindowText(document->window);
    if (StartDoc(dc.get(), {.lpszDocName = title.c_str()}) <= 0)
        throw UserError("The printer does not start the document.");
    // The copies are pages of one document, and each is placed and halftoned anew.
    for (int copy = 0; copy < copies; ++copy) {
        StartPage(dc.get());
        printPage(dc.get(), *document, cells.integer(2) != 0);
        if (EndPage(dc.get()) <= 0)
            throw UserError("The printer does not take the page.");
    }
    // The document is complete only here, so the failure to write the file or to hand over the job
    // is reported at this point.
    if (EndDoc(dc.get()) <= 0)
        throw UserError(printsToFile(settings().printer)
                            ? "Cannot write " + settings().printer + ": " + lastFileError()
                            : "The print queue " + settings().printer + " did not take the document.");
    app().recorder.add(formatText("QvPrtPage(%d, %d, %d)", copies, cells.integer(1), cells.integer(2)));
}

// Only `print` uses the document it is given, and it relies on there being one.
constexpr HostStatement kStatements[] = {
    {MC_PRT_SELECT, false, select},
    {MC_PRT_SIZE, false, place},
    {MC_PRT_HALFTONE, false, halftone},
    {MC_PRT_PAGE, true, print},
};

} // namespace

std::span<const HostStatement> printStatements()
{
    return kStatements;
}

} // namespace qv::host
