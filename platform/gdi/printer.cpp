/*
 * Makes printer contexts and runs the documents printed on them. The document functions and the
 * older `Escape` codes reach a `Printer` through `withPrinter`, which turns other contexts away. A
 * document starts in `startDocument`, gains one picture for each page ended, and is delivered by
 * `endDocument` as finished PDF bytes. A set `document_` is what marks a document as open; page
 * and end calls answer `SP_ERROR` without it. Aborting, failing and ending all go through `abort`,
 * which lets go of both the document and the page picture.
 */
#include "platform/gdi/printer.h"

#include "platform/gdi/internal/canvas.h"
#include "platform/gdi/print_service.h"
#include "platform/kernel/arithmetic.h"
#include "platform/kernel/file.h"
#include "platform/kernel/path.h"
#include "platform/kernel/text.h"

#include <cstring>

using namespace qv;
using namespace qv::gdi;

namespace {

constexpr int kPrinterPixelsPerInch = 300;
constexpr int kTenthsOfMillimetrePerInch = 254;

// The order matters: `Printer` falls back on index 2, which has to stay A4.
constexpr Paper kPapers[] = {{DMPAPER_LETTER, "Letter", 2159, 2794},
                             {DMPAPER_LEGAL, "Legal", 2159, 3556},
                             {DMPAPER_A4, "A4", 2100, 2970}};

/// Where the pages go: a file, or a print queue.
struct Destination {
    // Left empty for a queue context, which is how `endDocument` comes to choose the queue when
    // `StartDoc` names no file either.
    std::string file;
    std::string queue;
};

class Printer : public Device {
public:
    Printer(Destination destination, const DEVMODE* mode, bool drawable)
        : destination_(std::move(destination)), drawable_(drawable)
    {
        pixelsPerInch = kPrinterPixelsPerInch;
        const bool wantsPaper = mode && (mode->dmFields & DM_PAPERSIZE);
        // A mode without `DM_PAPERSIZE`, or with an id that the table lacks, ends up as A4.
        const auto chosen =
            std::ranges::find(kPapers, wantsPaper ? mode->dmPaperSize : DMPAPER_A4, &Paper::id);
        paper_ = chosen != std::end(kPapers) ? *chosen : kPapers[2];
        // Swaps this printer's own copy, not the table. A4 becomes 2970 by 2100, and both the
        // measurements and the page picture follow from that.
        if (mode && (mode->dmFields & DM_ORIENTATION) && mode->dmOrientation == DMORIENT_LANDSCAPE)
            std::swap(paper_.width, paper_.height);
    }

    int capability(int index) const override
    {
        switch (index) {
        case TECHNOLOGY:
            return DT_RASPRINTER;
        case HORZSIZE:
            // Whole millimetres, rounded down: the 2159 tenths of Letter give 215.
            return paper_.width / 10;
        case VERTSIZE:
            return paper_.height / 10;
        case HORZRES:
            return pixels(paper_.width);
        case VERTRES:
            return pixels(paper_.height);
        case BITSPIXEL:
            return 24;
        case PLANES:
            return 1;
        case NUMCOLORS:
            // By convention -1 stands for more colours than a palette device would count.
            return -1;
        case LOGPIXELSX:
        case LOGPIXELSY:
            return pixelsPerInch;
        default:
            return 0;
        }
    }

    int setAbortProcedure(ABORTPROC procedure)
    {
        abortProcedure_ = procedure;
        return 1;
    }

    int startDocument(std::string_view title, const char* output)
    {
        // A context from `CreateIC` is refused here, so its `document_` stays null and the other
        // document calls fail too. So does a second start before the first document has ended.
        if (!drawable_ || document_)
            return SP_ERROR;
        title_ = title;
        // A file named for this document takes precedence over the context's destination, even on
        // a queue context.
        output_ = output ? fullPath(output) : destination_.file;
        PrintService* service = printService();
        if (!service)
            return SP_ERROR;
        document_ = service->newDocument();
        pageCount_ = 0;
        return startPage();
    }

    int startPage()
    {
        if (!document_)
            return SP_ERROR;
        // The picture is allocated only once a document runs, and later pages reuse it. At 300
        // pixels to the inch A4 takes 2480 by 3508 pixels, so an idle context should not hold one.
        if (page.width == 0)
            page = Surface(pixels(paper_.width), pixels(paper_.height), false);
        std::ranges::fill(page.pixels, kWhitePixel);
        drawnOn = false;
        return 1;
    }

    int endPage(HDC dc)
    {
        if (!document_)
            return SP_ERROR;
        // Asked before the page is added. On a refusal `goOn` has already dropped the document, so
        // nothing is left to undo.
        if (!goOn(dc))
            return SP_APPABORT;
        if (!document_->add(page, pixelsPerInch))
            return fail(SP_OUTOFMEMORY);
        ++pageCount_;
        // The picture keeps its contents until `startPage` clears it; resetting the flag is what
        // stops `endDocument` from adding the same page again.
        drawnOn = false;
        return 1;
    }

    int endDocument(HDC dc)
    {
        if (!document_)
            return SP_ERROR;
        // A document on which nothing was drawn still gets one blank page. After one ended page
        // and no more drawing, this step is skipped and the count stays at 1.
        if (drawnOn || pageCount_ == 0) {
            if (const int ended = endPage(dc); ended < 0)
                return ended;
        }
        if (!goOn(dc))
            return SP_APPABORT;
        const std::string file = document_->finish();
        // Releases the document and page before the slow delivery, and leaves the context ready
        // for another `StartDoc` even if delivery fails. `abort` must not clear `output_`,
        // `title_` or `destination_`, which are read below.
        abort();
        if (file.empty())
            return SP_OUTOFMEMORY;
        if (!output_.empty())
            return writeWholeFile(output_, file) ? 1 : SP_OUTOFDISK;
        // The service cannot be null here, since a document could only have been made by it.
        return printService()->send(destination_.queue, title_, file) ? 1 : SP_ERROR;
    }

    int abort()
    {
        if (!document_)
            return SP_ERROR;
        document_.reset();
        // Width 0 tells `startPage` to allocate again. The abort procedure is kept and serves the
        // next document as well.
        page = Surface(0, 0, false);
        return 1;
    }

private:
    int pixels(int tenthsOfMillimetre) const
    {
        // Multiplies before dividing, to keep the precision: 2100 tenths of a millimetre are 2100
        // * 300 / 254, or 2480 pixels.
        return MulDiv(tenthsOfMillimetre, pixelsPerInch, kTenthsOfMillimetrePerInch);
    }

    /// Lets the program take its messages; an answer of false drops the document.
    bool goOn(HDC dc)
    {
        if (!abortProcedure_ || abortProcedure_(dc, 0))
            return true;
        abort();
        return false;
    }

    int fail(int code)
    {
        abort();
        return code;
    }

    Destination destination_;
    bool drawable_;
    Paper paper_{};
    ABORTPROC abortProcedure_ = nullptr;
    std::unique_ptr<PdfDocument> document_;
    std::string title_;
    std::string output_;
    int pageCount_ = 0;
};

std::string textOf(const char* text)
{
    return text ? text : "";
}

HDC createContext(const char* driver, const char* device, const char* output, const DEVMODE* mode,
                  bool drawable)
{
    return unlessOutOfMemory([&]() -> HDC {
        const std::string name = textOf(driver);
        // Driver names compare without regard to case. An information context on the screen gets a
        // plain `Device`, as it only has to answer questions.
        if (equalsIgnoringCase(name, "DISPLAY"))
            return drawable ? createScreenContext() : createDeviceContext(std::make_shared<Device>());
        if (equalsIgnoringCase(name, kFileDriver))
            return createDeviceContext(
                std::make_shared<Printer>(Destination{fullPath(textOf(output))}, mode, drawable));
        // A queue needs a name; with a null or empty device the call falls through to the null
        // handle. `output` is ignored for this driver.
        if (equalsIgnoringCase(name, kQueueDriver) && device && *device)
            return createDeviceContext(std::make_shared<Printer>(Destination{{}, device}, mode, drawable));
        return HDC{};
    });
}

/// Answers what the body does with the context's printer, or `SP_ERROR` for another context.
template <class Body>
int withPrinter(HDC dc, Body&& body)
{
    Context* context = findContext(dc);
    // The cast tells printers from screen and memory contexts; a handle that finds no context gets
    // the same `SP_ERROR`.
    auto* printer = context ? dynamic_cast<Printer*>(context->device()) : nullptr;
    if (!printer)
        return SP_ERROR;
    // Running out of memory inside the body becomes an answer code, so that the exception does not
    // reach the calling program.
    try {
        return body(*printer);
    } catch (const std::bad_alloc&) {
        return SP_OUTOFMEMORY;
    }
}

} // namespace

std::vector<PrintQueue> qv::printQueues()
{
    PrintService* service = printService();
    // A printing library that cannot be loaded looks the same to the caller as having no queues.
    return service ? service->queues() : std::vector<PrintQueue>{};
}

std::span<const Paper> qv::papers()
{
    return kPapers;
}

HDC CreateDC(const char* driver, const char* device, const char* output, const DEVMODE* mode)
{
    return createContext(driver, device, output, mode, true);
}

HDC CreateIC(const char* driver, const char* device, const char* output, const DEVMODE* mode)
{
    return createContext(driver, device, output, mode, false);
}

int SetAbortProc(HDC dc, ABORTPROC procedure)
{
    return withPrinter(dc, [&](Printer& printer) { return printer.setAbortProcedure(procedure); });
}

int StartDoc(HDC dc, const DOCINFO& document)
{
    return withPrinter(dc, [&](Printer& printer) {
        return printer.startDocument(textOf(document.lpszDocName), document.lpszOutput);
    });
}

int StartPage(HDC dc)
{
    return withPrinter(dc, [](Printer& printer) { return printer.startPage(); });
}

int EndPage(HDC dc)
{
    return withPrinter(dc, [&](Printer& printer) { return printer.endPage(dc); });
}

int EndDoc(HDC dc)
{
    return withPrinter(dc, [&](Printer& printer) { return printer.endDocument(dc); });
}

int AbortDoc(HDC dc)
{
    return withPrinter(dc, [](Printer& printer) { return printer.abort(); });
}

int Escape(HDC dc, int escape, int count, const void* input, void* /*output*/)
{
    switch (escape) {
    case NEWFRAME:
        // A failed end must not start a page: its code is what the program needs to see.
        if (const int ended = EndPage(dc); ended < 0)
            return ended;
        return StartPage(dc);
    case ABORTDOC:
        return AbortDoc(dc);
    case SETABORTPROC:
        return SetAbortProc(dc, reinterpret_cast<ABORTPROC>(const_cast<void*>(input)));
    case STARTDOC: {
        const auto* text = static_cast<const char*>(input);
        // The title may lack a terminating zero, so at most `count` characters are read: "Report"
        // with a count of 3 gives "Rep". A negative count reads none.
        const std::string title = text ? std::string(text, strnlen(text, std::max(count, 0))) : "";
        return withPrinter(dc, [&](Printer& printer) { return printer.startDocument(title, nullptr); });
    }
    case ENDDOC:
        return EndDoc(dc);
    default:
        // An escape that is not handled gives 0, which is neither a success nor one of the
        // negative error codes.
        return 0;
    }
}
