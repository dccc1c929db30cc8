// The image of a transfer into a new image of the image manager: native bitmaps, memory strips or a file.
#include "acquisition/twain/capability_values.h"
#include "acquisition/twain/pellway.h"
#include "acquisition/twain/transfer_lines.h"
#include "common/image.h"
#include "common/palettes.h"
#include "common/qvlut.h"
#include "common/qvstdfil.h"
#include "platform/gdi/dib.h"
#include "platform/kernel/arithmetic.h"
#include "platform/kernel/file.h"
#include "platform/kernel/path.h"

#include <array>
#include <cstring>
#include <optional>

QV_EXPORT int16_t TRACKERPROC(int16_t code, int16_t a, int16_t b, const char* text);

namespace qv::pellway {
namespace {

/// What one transfer holds, all released by `cleanUp`.
struct Holding {
    // Owned from the moment the source answers, whatever the answer was, until cleanUp frees it.
    HGLOBAL bitmap;
    std::vector<uint8_t> buffer;
    InstanceId instance;
    // -1 stands for no image. A finished image is taken out of this field before cleanUp runs, or
    // it would be destroyed with the rest.
    ImageId image{-1};
    bool progress = false;
};

/// Releases what the transfer holds, destroys a partly made image and shows the error unless it is 0.
void cleanUp(HWND owner, Holding& held, int error)
{
    // Every handle is swapped for its empty value as it is released, so a second call finds
    // nothing left to release.
    GlobalFree(std::exchange(held.bitmap, HGLOBAL{}));
    if (std::exchange(held.progress, false))
        closeProgress();
    held.buffer.clear();
    // The instance is closed before its image is destroyed, because it was opened on that image.
    if (held.instance)
        IMCLOSEINST(std::exchange(held.instance, InstanceId{}));
    if (held.image)
        IMDESTROY(std::exchange(held.image, ImageId{-1}));
    // Unconditional, so even a successful transfer has to set program().image again after this
    // call.
    program().image = -1;
    if (error != 0)
        showTwainError(owner, error);
}

// Gives the correction table for 1 plane (gray) or 3 (colour), or nothing when calibration is off,
// the library or its data file is absent, or the kind of image has no planes. A missing table is
// no error: the lines are then converted without it.
std::optional<Table> calibration(int planes)
{
    const scan::ScanRequest& settings = program().settings;
    if (!settings.useCalibration || planes == 0)
        return std::nullopt;
    // The library object lives to the end of the function, so the function found in it can still
    // be called below.
    const Library library(LoadLibrary(settings.programDirectory + "QVLUT.DLL"));
    auto* response = findExport<decltype(LUTGETRESPONSE)>(library.get(), "LUTGETRESPONSE");
    const std::string file = settings.programDirectory + "TWAIN.scf";
    if (!response || !pathExists(file))
        return std::nullopt;
    Table table{};
    // The answer must be the number of planes asked for; a table for any other number is not used.
    if (response(file.c_str(), table.data(), static_cast<int16_t>(planes)) != planes)
        return std::nullopt;
    return table;
}

std::optional<TW_IMAGEINFO> imageInfo()
{
    TW_IMAGEINFO info{};
    // In TWAIN a size of -1 means unknown. Preset here, it also marks fields that the source
    // leaves untouched.
    info.ImageWidth = info.ImageLength = -1;
    if (program().session.toSource(DG_IMAGE, DAT_IMAGEINFO, MSG_GET, &info) != TWRC_SUCCESS)
        return std::nullopt;
    return info;
}

/// The image of the layout, named "Scan", with the resolution; 0 or the error's text.
int createImage(Holding& held, const Layout& layout, int dpi, const Palette768* palette)
{
    // Indexed by the value of Kind, so the order must stay that of the enumeration: bilevel, gray,
    // palette, RGB.
    constexpr PixelType kTypes[] = {IMT_BILEVEL, IMT_GRAY, IMT_PALETTE, IMT_RGB};
    held.image = IMCREATE(static_cast<int16_t>(layout.width), static_cast<int16_t>(layout.height),
                          static_cast<int16_t>(kTypes[static_cast<int>(layout.kind)] | 0x8000), nullptr);
    if (!held.image) {
        MessageBeep(0);
        return 4;
    }
    // Set as soon as the image exists. If a later step fails, cleanUp puts -1 back.
    program().image = held.image.value;
    const Image image(held.image);
    // Turns dots per inch into dots per metre: 300 * 10000 / 254 gives 11811.
    IMCONTROL(held.image, IMC_SETRESOLUTION, 0, MulDiv(dpi, 10000, 254), nullptr);
    image.setPath("Scan");
    if (palette)
        image.setPalette(*palette);
    held.instance = IMOPENINST(held.image, IMA_READWRITE, nullptr);
    return held.instance ? 0 : 5;
}

// Chooses the size of the strip buffer. It is never less than one line or the source's minimum. A
// preferred size is rounded up to the next 16K step as far as 64K: 20000 becomes 32768, while
// 70000 stays as it is. Without a preference one line is enough, unless the minimum is larger.
size_t memoryBufferSize(const TW_SETUPMEMXFER& setup, size_t line)
{
    size_t size = line;
    if (setup.Preferred != TWON_DONTCARE32) {
        size = std::max<size_t>(setup.Preferred, line);
        for (const size_t step : {16384U, 32768U, 49152U, 65536U})
            if (size <= step) {
                size = step;
                break;
            }
    }
    return std::max<size_t>(size, setup.MinBufSize);
}

/// The lines of a native bitmap or of memory strips; true when they are all in.
bool takeLines(HWND owner, Holding& held, Layout& layout, const uint8_t* bits, const Table* table)
{
    // Each failure below calls cleanUp itself, so after false the caller must only return. Error 0
    // ends the transfer without a message, as when the user cancels.
    SourceSession& session = program().session;
    // Nothing is buffered at first, so the first line of a memory transfer asks for a strip. The
    // row length is only a first value there, since each strip brings its own.
    size_t buffered = 0, offset = 0, row = layout.sourceLine;
    int remaining = layout.height;
    bool done = false;
    for (int y = 0; y < layout.height; ++y) {
        // Progress is stepped, and a cancel noticed, only at every sixteenth line.
        if (held.progress && y % 16 == 0 && stepProgress(static_cast<int16_t>(y))) {
            cleanUp(owner, held, 0);
            return false;
        }
        auto* line = static_cast<uint8_t*>(IMLINEPTR(held.instance, static_cast<int16_t>(y)));
        if (!line) {
            cleanUp(owner, held, 7);
            return false;
        }
        const uint8_t* from = nullptr;
        if (layout.native) {
            from = bits + static_cast<size_t>(layout.height - 1 - y) * row;
        } else {
            // The rows of the last strip are used up, so the next one is fetched into the same
            // buffer.
            if (buffered < row || remaining == 0) {
                // The source has already reported its last strip. If it sent fewer rows than the
                // height it announced, the loop ends early and the image still counts as taken.
                if (done)
                    break;
                TW_IMAGEMEMXFER strip{};
                // The length offered is cut to whole rows: a buffer of 16384 bytes with rows of
                // 2552 is offered as 6 * 2552 = 15312.
                strip.Memory = {TWMF_APPOWNS | TWMF_POINTER,
                                static_cast<TW_UINT32>(held.buffer.size() / row * row), held.buffer.data()};
                const TW_UINT16 answer = session.toSource(DG_IMAGE, DAT_IMAGEMEMXFER, MSG_GET, &strip);
                if (answer == TWRC_CANCEL) {
                    cleanUp(owner, held, 0);
                    return false;
                }
                if (answer != TWRC_SUCCESS && answer != TWRC_XFERDONE) {
                    // Condition codes of the source are shown as error numbers from 100 up, apart
                    // from the program's own small ones.
                    cleanUp(owner, held, 100 + session.status());
                    return false;
                }
                // The lengths come from the source, so they are checked against the buffer before
                // any row is read from it.
                const std::optional<size_t> rows = stripRows(strip, layout, held.buffer.size());
                if (!rows) {
                    cleanUp(owner, held, 100 + TWCC_BADVALUE);
                    return false;
                }
                // Rows may be longer than the layout's, so the steps through the buffer follow the
                // length that the strip reports.
                row = strip.BytesPerRow;
                buffered = *rows * row;
                remaining = static_cast<int>(*rows);
                offset = 0;
                // Only noted here: the rows that came with this answer must still be converted.
                done = answer == TWRC_XFERDONE;
            }
            from = held.buffer.data() + offset;
            offset += row;
            buffered -= row;
            --remaining;
        }
        convertLine(layout, from, line, table);
    }
    return true;
}

/// Has the source hand over its native bitmap and lays out the lines as its header describes them; the
/// code to clean up with when that fails (0 when the source cancelled).
std::optional<int> takeNativeBitmap(Holding& held, Layout& layout, Palette768& palette, const uint8_t*& bits)
{
    TW_UINT32 handle = 0;
    const TW_UINT16 answer = program().session.toSource(DG_IMAGE, DAT_IMAGENATIVEXFER, MSG_GET, &handle);
    // Stored before the answer is looked at, so that cleanUp frees the bitmap on the failing paths
    // too.
    held.bitmap = HGLOBAL{static_cast<uint16_t>(handle)};
    if (answer != TWRC_XFERDONE || !held.bitmap)
        return answer == TWRC_CANCEL ? 0 : 10;
    // Drops the eight preset colours, so that only those of the bitmap's own table remain.
    palette = {};
    const Locked<uint8_t> block(held.bitmap);
    const Bitmap bitmap = describeBitmap(block.items(), layout, palette);
    bits = block.items().data() + bitmap.bitsOffset;
    if (bitmap.error != 0)
        return bitmap.error;
    return std::nullopt;
}

/// 1 when the image is in, 0 when it failed or was cancelled.
int memoryOrNativeTransfer(HWND owner, bool native)
{
    // Runs in a fixed order: ask for the image's size, settle the layout, create the image, load
    // the calibration, then take the lines. The image's type and line lengths depend on the
    // layout, so nothing may change its kind or size after createImage.
    Holding held;
    SourceSession& session = program().session;
    const std::optional<TW_IMAGEINFO> info = imageInfo();
    if (!info) {
        cleanUp(owner, held, 11);
        return 0;
    }
    // For a native transfer these are first values only; the bitmap's header replaces the size,
    // bits and samples. An unknown width of -1 becomes 65535 here and is refused below as too
    // wide.
    Layout layout{.width = static_cast<uint16_t>(info->ImageWidth),
                  .height = static_cast<uint16_t>(info->ImageLength),
                  .bits = info->BitsPerSample[0],
                  .samples = info->SamplesPerPixel,
                  .native = native};
    // The lower of the two resolutions counts, without its fraction. A value of 10 or less is
    // taken as not usable and replaced by 100.
    int dpi = std::min(info->XResolution.Whole, info->YResolution.Whole);
    if (dpi <= 10)
        dpi = 100;
    if (layout.width > kMaximumWidth) {
        cleanUp(owner, held, 6);
        return 0;
    }
    if (layout.bits > 8 || layout.bits < 1) {
        cleanUp(owner, held, 20);
        return 0;
    }
    // Several samples of one bit each give a palette image, with the sample bits joined into an
    // index. One bit each of red, green and blue gives indices 0 to 7, hence the eight preset
    // colours.
    layout.kind = layout.samples == 1 ? (layout.bits == 1 ? Kind::Bilevel : Kind::Gray)
                                      : (layout.bits == 1 ? Kind::Palette : Kind::Rgb);
    Palette768 palette{};
    bool hasPalette = layout.kind == Kind::Palette;
    if (hasPalette)
        palette = kEightColours;
    const uint8_t* bits = nullptr;
    if (native) {
        if (const std::optional<int> error = takeNativeBitmap(held, layout, palette, bits)) {
            cleanUp(owner, held, *error);
            return 0;
        }
        // Asked again because the header may describe another kind than the image information did.
        hasPalette = layout.kind == Kind::Palette;
    } else {
        setLines(layout);
    }
    if (const int error = createImage(held, layout, dpi, hasPalette ? &palette : nullptr); error != 0) {
        cleanUp(owner, held, error);
        return 0;
    }
    // Must follow the layout, since setLines is what sets the number of planes.
    const std::optional<Table> table = calibration(layout.planes);
    if (native) {
        openProgress("Transferring");
        held.progress = true;
        setProgressRange(0, static_cast<int16_t>(layout.height));
    } else {
        // Starts at zeros, so a source that fills in nothing gives a preferred size of 0, and the
        // buffer becomes one line rounded up to a step.
        TW_SETUPMEMXFER setup{};
        session.toSource(DG_CONTROL, DAT_SETUPMEMXFER, MSG_GET, &setup);
        const size_t size = memoryBufferSize(setup, layout.sourceLine);
        try {
            held.buffer.assign(size, 0);
        } catch (const std::bad_alloc&) {
            // When the chosen size cannot be had, a buffer for a single line still lets the
            // transfer go on, one row at a time.
            held.buffer.assign(layout.sourceLine + 15, 0);
        }
    }
    const std::optional<Answer> flavour = getCapability(ICAP_PIXELFLAVOR, MSG_GETCURRENT);
    // A pixel flavour other than 0 means that 0 is the lightest value, so the samples are
    // inverted. Without an answer, and for RGB, they stay as they are.
    layout.invert =
        flavour && !flavour->items.empty() && flavour->items.front() != 0 && layout.kind != Kind::Rgb;
    const bool taken = takeLines(owner, held, layout, bits, table ? &*table : nullptr);
    if (!taken)
        return 0;
    // Lines step the progress only at multiples of 16, so the end of the range is reached here.
    if (held.progress)
        stepProgress(static_cast<int16_t>(layout.height));
    // The image leaves the holding first, so that cleanUp releases everything else and keeps it.
    const ImageId image = std::exchange(held.image, ImageId{-1});
    cleanUp(owner, held, 0);
    program().image = image.value;
    Image(image).setModified(true);
    return 1;
}

// The caller learns the result from program().image, which it sets to -1 beforehand, and not from
// the returned number. The early returns leave that -1 in place.
int fileTransfer()
{
    Program& state = program();
    if (!state.file.FileName[0])
        makeTemporaryName();
    if (state.session.toSource(DG_CONTROL, DAT_SETUPFILEXFER, MSG_SET, &state.file) != TWRC_SUCCESS)
        return 0;
    if (state.session.toSource(DG_IMAGE, DAT_IMAGEFILEXFER, MSG_GET, nullptr) != TWRC_XFERDONE)
        return 0;
    STDSETOWNER(state.main);
    IMSETCREATEMODE(1);
    const ImageId image = STDREADIMAGE(state.main, state.file.FileName, nullptr, TRACKERPROC);
    IMSETCREATEMODE(0);
    // The file only carries the image across, so it is removed whether or not it could be read.
    removeFile(state.file.FileName);
    releaseTemporaryName();
    state.image = image ? image.value : int16_t{-1};
    return 1;
}

/// Takes the file mechanism when memory is short for the image, else the list's first in-memory one.
void chooseByMemory()
{
    Negotiated& result = program().negotiated;
    // With no file format that can be read back, the file mechanism is no choice and memory need
    // not be measured.
    if (result.readableFormats == 0) {
        chooseByList();
        return;
    }
    const std::optional<TW_IMAGEINFO> info = imageInfo();
    if (!info)
        showTwainError(GetActiveWindow(), 11);
    if (!info || info->ImageWidth == -1 || info->ImageLength == -1) {
        chooseByList();
        return;
    }
    // Estimates the memory for the source's data and the finished image together, plus 100000
    // bytes. 1000 by 1000 pixels of 24 bits need 3000000 + 3000000 + 100000 = 6100000. Here d is
    // the image's bits a pixel: 1 for bilevel, 8 for gray or a palette, else 24.
    const uint32_t pixels =
        static_cast<uint32_t>(info->ImageWidth) * static_cast<uint32_t>(info->ImageLength);
    const int d = info->SamplesPerPixel == 1 && info->BitsPerPixel == 1   ? 1
                  : info->SamplesPerPixel == 1 || info->BitsPerPixel == 3 ? 8
                                                                          : 24;
    const uint32_t need = pixels * static_cast<uint32_t>((info->BitsPerPixel + 7) / 8) +
                          pixels * static_cast<uint32_t>(d) / 8 + 100000;
    // GlobalCompact reports the largest free block it can offer; below the need, the image goes
    // through a file.
    if (GlobalCompact(need) < need) {
        result.mechanism = TWSX_FILE;
        makeTemporaryName();
        setOneValue(ICAP_XFERMECH, TWTY_UINT16, TWSX_FILE);
        return;
    }
    chooseByList();
}

} // namespace

void chooseByList()
{
    Negotiated& result = program().negotiated;
    // The second mechanism is wanted when files can be read and the list has more than one:
    // {TWSX_FILE, TWSX_MEMORY} gives TWSX_MEMORY. Otherwise it is the first, or native when the
    // list is empty.
    const size_t index = result.readableFormats > 0 && result.mechanisms.size() > 1 ? 1 : 0;
    const TW_UINT16 wanted = result.mechanisms.empty() ? TWSX_NATIVE : result.mechanisms[index];
    if (!setOneValue(ICAP_XFERMECH, TWTY_UINT16, wanted)) {
        if (lastSetHadNoMemory()) {
            showTwainError(GetActiveWindow(), 4);
            result.mechanism = TWSX_NATIVE;
            return;
        }
        setOneValue(ICAP_XFERMECH, TWTY_UINT16, TWSX_MEMORY);
    }
    // The source's current value decides, not the one asked for, as it may have kept another.
    // Without an answer the result is 0, which is TWSX_NATIVE.
    const std::optional<Answer> current = getCapability(ICAP_XFERMECH, MSG_GETCURRENT);
    result.mechanism = current && !current->items.empty() ? static_cast<int>(current->items.front()) : 0;
}

void transfer(HWND owner)
{
    Program& state = program();
    SourceSession& session = state.session;
    TW_PENDINGXFERS pending{};
    // A call after a transfer has started only drops what the source still has pending. The flag
    // stays set after a successful image and is cleared at the end when there is none.
    if (state.transferStarted) {
        session.toSource(DG_CONTROL, DAT_PENDINGXFERS, MSG_RESET, &pending);
        return;
    }
    state.transferStarted = true;
    if (state.negotiated.multiImage) {
        transferMultipleImages(owner);
        return;
    }
    // -1 means that the mechanism is still open; it is settled here, just before the transfer.
    if (state.negotiated.mechanism == -1)
        chooseByMemory();
    // Serves as the result below: whichever way the image comes, a value other than -1 means
    // success.
    state.image = -1;
    if (state.negotiated.mechanism == TWSX_FILE)
        fileTransfer();
    else
        memoryOrNativeTransfer(owner, state.negotiated.mechanism == TWSX_NATIVE);
    if (state.image != -1)
        PostMessage(state.main, WM_SCANIMAGEREADY);
    // Sent after a failed or cancelled transfer as well, since the source must be told that this
    // one is over.
    if (session.toSource(DG_CONTROL, DAT_PENDINGXFERS, MSG_ENDXFER, &pending) != TWRC_SUCCESS) {
        showTwainError(owner, 100 + session.status());
        session.toSource(DG_CONTROL, DAT_PENDINGXFERS, MSG_RESET, &pending);
    } else if (pending.Count != 0) {
        // Only one image is taken on this path, so further pending ones are dropped and the user
        // is told with error 9.
        session.toSource(DG_CONTROL, DAT_PENDINGXFERS, MSG_RESET, &pending);
        showTwainError(owner, 9);
    }
    if (state.image == -1)
        state.transferStarted = false; // the person may scan again
}

} // namespace qv::pellway
