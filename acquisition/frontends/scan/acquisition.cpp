/*
 * Scans one page into a new image and leaves it as the result in the shared scan state. An outside
 * driver does the whole job through its own entry point. For the others the layout is asked first,
 * then an image is created and opened, and the lines are read between SCAN_START and SCAN_END,
 * each converted as it arrives. A cancel after at least one line keeps the image with the rest
 * whitened, while other failures drop it. A bilevel scan may finally be turned into gray, which
 * replaces the image.
 */
#include "acquisition/frontends/scan/acquisition.h"
#include "acquisition/frontends/scan/calibration.h"
#include "acquisition/frontends/scan/halftone.h"
#include "acquisition/frontends/scan/line_conversion.h"
#include "acquisition/frontends/scan/scan_dialog.h"
#include "acquisition/frontends/scan/scan_state.h"
#include "acquisition/frontends/scan/scan_texts.h"
#include "common/palettes.h"
#include "platform/controls/controls.h"
#include "platform/kernel/arithmetic.h"
#include "platform/kernel/clock.h"

#include <optional>
#include <vector>

namespace qv::scan {
namespace {

using OutsideEntry = int16_t(HINSTANCE module, int16_t context, HWND owner, int16_t calibrate,
                             ProgressProc progress);

constexpr int kMaximumWidth = 4096;
constexpr uint32_t kRetryTime = 60000;

/// The words of the information block that the scan needs; the driver's status when it cannot be had.
std::optional<ScanLayout> askLayout(HWND dialog, int16_t& pageKind)
{
    const ScannerDriver& driver = state().driver;
    int16_t size = 0;
    driver.escape(SCAN_INFOSIZE, nullptr, &size, 0);
    // The size is in bytes, and words up to index 25 are used below, so fewer than 52 bytes are
    // not enough.
    if (size < static_cast<int16_t>(26 * sizeof(int16_t))) {
        showError(dialog, kNoErrorText);
        return std::nullopt;
    }
    int16_t answer = 0;
    pageKind = driver.capabilities(answer).pageKind;
    if (answer != SCAN_OK) {
        showDriverError(dialog, answer);
        return std::nullopt;
    }
    // Rounded up, so that an odd size still has room for its last byte: 53 bytes take 27 words.
    std::vector<int16_t> words(static_cast<size_t>(size + 1) / 2);
    answer = driver.escape(SCAN_GETINFO, nullptr, words.data());
    if (answer != SCAN_OK) {
        showDriverError(dialog, answer);
        return std::nullopt;
    }
    const ScanLayout layout{words[16], words[17], words[18], words[20], words[23], words[25]};
    if (!isConvertible(layout)) {
        showDriverError(dialog, SCANERR_SCANTYPE);
        return std::nullopt;
    }
    return layout;
}

/// The image of the scan, with its resolution, a blank path and the eight colours where the kind has them.
OwnedImage createScanImage(HWND dialog, const ScanLayout& layout)
{
    OwnedImage image(IMCREATE(static_cast<int16_t>(layout.width), static_cast<int16_t>(layout.height),
                              imageTypeOf(layout.kind), nullptr));
    if (!image) {
        showError(dialog, kNoMemoryForImage);
        return image;
    }
    const Image described(image.get());
    // An inch is 254 tenths of a millimetre, so 300 dots per inch become 11811 per metre.
    const int32_t dotsPerMetre = MulDiv(layout.dpi, 10000, 254);
    described.setResolution({dotsPerMetre, dotsPerMetre});
    described.setPath(" ");
    if (imageTypeOf(layout.kind) == IMT_PALETTE)
        described.setPalette(kEightColours);
    return image;
}

// How far the reading came and why it stopped. accessFailed stands apart from the driver's answer,
// which is still SCAN_OK when a line of the image cannot be had. whitenRest() continues from pass
// and line.
struct ReadState {
    int16_t last = SCAN_OK;
    bool accessFailed = false;
    int pass = 0; ///< where the reading stopped
    int line = 0;
};

/// Reads every line of every pass while the answers are 1; retries a time-out of a custom page for a minute.
ReadState readLines(const ScanLayout& layout, int16_t pageKind, InstanceId instance,
                    std::span<uint8_t> buffer, const CalibrationTable* table, Progress& progress)
{
    const ScannerDriver& driver = state().driver;
    ReadState read;
    for (read.pass = 0; read.pass < layout.passes; ++read.pass) {
        uint8_t* line = nullptr;
        // The line whose pointer is held. A retry of the same line reuses the pointer and keeps
        // its time-out clock; a new line fetches its own and starts without one.
        int fetched = -1;
        std::optional<uint32_t> firstTimeout;
        for (read.line = 0; read.line < layout.height && read.last == SCAN_OK;) {
            const int y = read.line;
            if ((pageKind == SCAN_PAGEKIND_CUSTOM || y % 16 == 0) &&
                progress.cancelledAt(layout.height * read.pass + y)) {
                read.last = SCANERR_ABORTED;
                return read;
            }
            if (y != fetched) {
                line = static_cast<uint8_t*>(IMLINEPTR(instance, static_cast<int16_t>(y)));
                fetched = y;
                firstTimeout.reset();
            }
            if (!line) {
                read.accessFailed = true;
                return read;
            }
            const std::span<uint8_t> imageLine(line, imageLineBytes(layout));
            // Without a buffer the driver writes straight into the image, and convertLine() then
            // has at most the calibration to do in place.
            read.last = driver.escape(SCAN_READLINE, nullptr, buffer.empty() ? line : buffer.data());
            if (read.last == SCAN_OK) {
                convertLine(layout, read.pass, buffer, imageLine, table);
                ++read.line;
            } else if (read.last == SCANERR_TIMEOUT && pageKind == SCAN_PAGEKIND_CUSTOM) {
                const uint32_t now = GetTickCount();
                if (!firstTimeout)
                    firstTimeout = now;
                // The unsigned difference stays right when the tick count wraps to 0. Setting the
                // answer back to SCAN_OK without advancing the line makes the loop ask for the
                // same line again; after the minute the time-out stands and ends the reading.
                if (now - *firstTimeout <= kRetryTime)
                    read.last = SCAN_OK;
            }
        }
        if (read.last != SCAN_OK)
            return read;
    }
    return read;
}

/// After an early end, what the reading did not reach becomes white.
void whitenRest(const ScanLayout& layout, InstanceId instance, const ReadState& read)
{
    for (int pass = read.pass; pass < layout.passes; ++pass)
        for (int y = pass == read.pass ? read.line : 0; y < layout.height; ++y)
            if (auto* line = static_cast<uint8_t*>(IMLINEPTR(instance, static_cast<int16_t>(y))))
                whitenLine(layout, pass, {line, imageLineBytes(layout)});
}

int scanThroughOutsideDriver(HWND dialog, bool calibrate)
{
    const ScannerDriver& driver = state().driver;
    auto* entry = findExport<OutsideEntry>(driver.module(), "ScanInterface");
    if (!entry)
        return -1;
    // The driver gets the owner window and the progress procedure and returns a finished image; a
    // negative number means there is none.
    const int16_t image =
        entry(driver.module(), driver.context(), dialog, calibrate ? 1 : 0, state().progress);
    if (image < 0)
        return -1;
    state().result = ImageId{image};
    Image(state().result).setModified(true);
    return 0;
}

} // namespace

int scanIntoImage(HWND dialog)
{
    ScanState& scan = state();
    const bool calibrate = IsDlgButtonChecked(dialog, kUseCalibration);
    if (scan.driver.outside())
        return scanThroughOutsideDriver(dialog, calibrate);
    int16_t pageKind = 0;
    const std::optional<ScanLayout> layout = askLayout(dialog, pageKind);
    if (!layout)
        return -1;
    if (layout->width > kMaximumWidth) {
        showError(dialog, kTooWide);
        return -1;
    }
    // Only bilevel scans can be converted. For other kinds the box is cleared and the scan goes
    // on, and the check after the reading then finds it off.
    if (IsDlgButtonChecked(dialog, kConvertHalftone) && layout->kind != SCANKIND_BILEVEL) {
        showError(dialog, kOnlyBilevel, MB_ICONEXCLAMATION);
        CheckDlgButton(dialog, kConvertHalftone, false);
    }
    OwnedImage image = createScanImage(dialog, *layout);
    if (!image)
        return -1;
    // Held in an optional so that it can be closed before the image is handed on.
    std::optional<OpenInstance> target(std::in_place, image.get(), IMA_READWRITE);
    if (!*target) {
        showError(dialog, kCannotAccessImage);
        return -1;
    }
    const InstanceId instance = target->id();
    // An empty buffer is the sign for readLines() to let the driver fill the image lines directly.
    std::vector<uint8_t> buffer(hasLineBuffer(layout->kind) ? static_cast<size_t>(layout->bytesPerLine) : 0);

    std::optional<CalibrationTable> table;
    if (calibrate && calibrationPlanes(layout->kind) > 0)
        table = loadCalibration(scan.programDirectory, scan.driver.calibrationFile(scan.programDirectory),
                                calibrationPlanes(layout->kind));

    // Kinds from SCANKIND_RGB3PASS up deliver the page three times, so the progress covers three
    // heights. This relies on the numbering of the kinds.
    const int range = layout->height * (layout->kind >= SCANKIND_RGB3PASS ? 3 : 1);
    const char* title = "Scanning... <ESC> to abort";
    const ProgressBlock block{scan.progress, reinterpret_cast<intptr_t>(title)};
    ReadState read;
    {
        Progress progress(scan.progress ? &block : nullptr, range);
        const int16_t started = scan.driver.escape(SCAN_START);
        if (started != SCAN_OK) {
            // SCAN_END follows even a refused start, as it follows the reading below.
            scan.driver.escape(SCAN_END);
            showDriverError(dialog, started);
            return -1;
        }
        read = readLines(*layout, pageKind, instance, buffer, table ? &*table : nullptr, progress);
        scan.driver.escape(SCAN_END);
        (void)progress.cancelledAt(range);
    }
    const bool complete = read.last == SCAN_OK && !read.accessFailed;
    // A cancel before the first line of the first pass leaves nothing worth keeping: it gives -1
    // without a message.
    const bool endedEarly =
        !read.accessFailed && read.last == SCANERR_ABORTED && (read.line > 0 || read.pass > 0);
    if (endedEarly)
        whitenRest(*layout, instance, read);
    else if (read.accessFailed)
        showError(dialog, kCannotAccessImage);
    else if (!complete && read.last != SCANERR_ABORTED)
        showDriverError(dialog, read.last);
    if (!complete && !endedEarly)
        return -1;
    // The image is closed first, because halftoneToGray() opens it anew and destroys it.
    target.reset();
    ImageId result = image.take();
    if (IsDlgButtonChecked(dialog, kConvertHalftone))
        result = halftoneToGray(dialog, result, layout->width, layout->height, scan.progress);
    if (result.value < 0)
        return -1;
    scan.result = result;
    Image(result).setModified(true);
    return 0;
}

} // namespace qv::scan
