// The image of a transfer into a new image of the image manager: native bitmaps, memory strips or a file.
#include "acquisition/twain/capability_values.h"
#include "acquisition/twain/pellway.h"
#include "common/image.h"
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

enum class Kind { Bilevel, Gray, Palette, Rgb };

constexpr int kMaximumWidth = 4096;
using Table = std::array<uint8_t, kResponseTableBytes>;

/// What one transfer holds, all released by `cleanUp`.
struct Holding {
    HGLOBAL bitmap;
    std::vector<uint8_t> buffer;
    InstanceId instance;
    ImageId image{-1};
    bool progress = false;
};

/// Releases what the transfer holds, destroys a partly made image and shows the error unless it is 0.
void cleanUp(HWND owner, Holding& held, int error)
{
    GlobalFree(std::exchange(held.bitmap, HGLOBAL{}));
    if (std::exchange(held.progress, false))
        closeProgress();
    held.buffer.clear();
    if (held.instance)
        IMCLOSEINST(std::exchange(held.instance, InstanceId{}));
    if (held.image)
        IMDESTROY(std::exchange(held.image, ImageId{-1}));
    program().image = -1;
    if (error != 0)
        showTwainError(owner, error);
}

size_t rounded4(size_t bytes)
{
    return (bytes + 3) / 4 * 4;
}

/// The samples of one row, `bits` each, most significant bit first, scaled into bytes.
void spreadSamples(const uint8_t* from, size_t count, int bits, uint8_t* to)
{
    for (size_t i = 0; i < count; ++i) {
        const size_t bit = i * static_cast<size_t>(bits);
        uint32_t value = 0;
        for (int b = 0; b < bits; ++b)
            value =
                value << 1 |
                ((from[(bit + static_cast<size_t>(b)) / 8] >> (7 - (bit + static_cast<size_t>(b)) % 8)) & 1U);
        to[i] = static_cast<uint8_t>(value << (8 - bits));
    }
}

struct Layout {
    Kind kind = Kind::Gray;
    int width = 0, height = 0;
    int bits = 8; ///< of a sample, or of a native bitmap's pixel
    int samples = 1;
    bool native = false;
    size_t sourceLine = 0;
    size_t imageLine = 0;
    int planes = 0;
    bool invert = false;
};

/// The bytes that one row of the source holds at least.
size_t rowBytes(const Layout& layout)
{
    return (static_cast<size_t>(layout.width) * static_cast<size_t>(layout.samples * layout.bits) + 7) / 8;
}

uint8_t flavoured(uint8_t byte, const Layout& layout)
{
    return layout.invert ? static_cast<uint8_t>(~byte) : byte;
}

void convertLine(const Layout& layout, const uint8_t* from, uint8_t* to, const Table* table)
{
    const auto width = static_cast<size_t>(layout.width);
    switch (layout.kind) {
    case Kind::Bilevel:
        for (size_t i = 0; i < layout.imageLine; ++i)
            to[i] = flavoured(from[i], layout);
        return;
    case Kind::Gray:
        if (layout.bits == 8) {
            for (size_t i = 0; i < width; ++i)
                to[i] = flavoured(from[i], layout);
        } else if (layout.bits == 4) {
            for (size_t i = 0; i < width; ++i)
                to[i] = static_cast<uint8_t>(((flavoured(from[i / 2], layout) >> (i % 2 ? 0 : 4)) & 15) * 16);
        } else {
            spreadSamples(from, width, layout.bits, to);
        }
        if (table)
            for (size_t i = 0; i < width; ++i)
                to[i] = (*table)[to[i]];
        return;
    case Kind::Palette:
        if (layout.samples == 3) { // three 1-bit samples: the first, red, is bit 0 of the index
            for (size_t i = 0; i < width; ++i) {
                uint8_t index = 0;
                for (size_t c = 0; c < 3; ++c) {
                    const size_t bit = 3 * i + c;
                    index = static_cast<uint8_t>(
                        index | ((flavoured(from[bit / 8], layout) >> (7 - bit % 8)) & 1U) << c);
                }
                to[i] = index;
            }
        } else if (layout.bits == 8) {
            std::memcpy(to, from, width);
        } else { // indices of 1 or 4 bits, as the bitmap's header says
            for (size_t i = 0; i < width; ++i) {
                const size_t bit = i * static_cast<size_t>(layout.bits);
                to[i] =
                    static_cast<uint8_t>((flavoured(from[bit / 8], layout) >> (8 - layout.bits - bit % 8)) &
                                         ((1U << layout.bits) - 1));
            }
        }
        return;
    case Kind::Rgb:
        if (layout.bits != 8)
            spreadSamples(from, 3 * width, layout.bits, to);
        else if (layout.native)
            for (size_t i = 0; i < width; ++i) {
                to[3 * i] = from[3 * i + 2];
                to[3 * i + 1] = from[3 * i + 1];
                to[3 * i + 2] = from[3 * i];
            }
        else
            std::memcpy(to, from, 3 * width);
        if (table)
            for (size_t i = 0; i < 3 * width; ++i)
                to[i] = (*table)[256 * (i % 3) + to[i]];
        return;
    }
}

void setLines(Layout& layout)
{
    const auto width = static_cast<size_t>(layout.width);
    const auto bits = static_cast<size_t>(layout.bits);
    switch (layout.kind) {
    case Kind::Bilevel:
        layout.imageLine = (width + 7) / 8;
        layout.sourceLine = rounded4(layout.imageLine);
        return;
    case Kind::Gray:
        layout.imageLine = width;
        layout.sourceLine = bits == 8 ? rounded4(width) : (width * bits + 31) / 32 * 4;
        layout.planes = 1;
        return;
    case Kind::Palette:
        layout.imageLine = width;
        layout.sourceLine = layout.samples == 3 ? (width * 3 + 31) / 32 * 4 : (width * bits + 31) / 32 * 4;
        return;
    case Kind::Rgb:
        layout.imageLine = 3 * width;
        layout.sourceLine = bits == 8 ? rounded4(3 * width) : (3 * width * bits + 31) / 32 * 4;
        layout.planes = 3;
        return;
    }
}

std::optional<Table> calibration(int planes)
{
    const scan::ScanRequest& settings = program().settings;
    if (!settings.useCalibration || planes == 0)
        return std::nullopt;
    const Library library(LoadLibrary(settings.programDirectory + "QVLUT.DLL"));
    auto* response = findExport<decltype(LUTGETRESPONSE)>(library.get(), "LUTGETRESPONSE");
    const std::string file = settings.programDirectory + "TWAIN.scf";
    if (!response || !pathExists(file))
        return std::nullopt;
    Table table{};
    if (response(file.c_str(), table.data(), static_cast<int16_t>(planes)) != planes)
        return std::nullopt;
    return table;
}

/// The colour table of a native bitmap into the image's palette; whether its colours are all grays.
bool paletteOfBitmap(const uint8_t* colours, size_t count, Palette768& palette)
{
    bool grays = true;
    for (size_t i = 0; i < count && i < 256; ++i) {
        palette[i] = {colours[4 * i + 2], colours[4 * i + 1], colours[4 * i]};
        grays = grays && palette[i].red == palette[i].green && palette[i].green == palette[i].blue;
    }
    return grays;
}

/// A native bitmap: its header decides the kind, size and colours. 0, or the error's text.
int describeBitmap(Holding& held, Layout& layout, Palette768& palette, const uint8_t*& bits)
{
    const Locked<uint8_t> locked(held.bitmap);
    const std::span<uint8_t> block = locked.items();
    BITMAPINFOHEADER header;
    if (block.size() < 12)
        return 10;
    std::memcpy(&header, block.data(), std::min(sizeof header, block.size()));
    const bool core = header.biSize == 12;
    if (core) {
        int16_t size[4];
        std::memcpy(size, block.data() + 4, sizeof size);
        header.biWidth = size[0];
        header.biHeight = size[1];
        header.biBitCount = static_cast<uint16_t>(size[3]);
    } else if (header.biSize < sizeof header || block.size() < header.biSize) {
        return 10;
    }
    const size_t colours = !core && header.biClrUsed ? header.biClrUsed
                           : header.biBitCount == 1  ? 2
                           : header.biBitCount == 4  ? 16
                           : header.biBitCount == 8  ? 256
                                                     : 0;
    if (header.biHeight < 0 || header.biWidth <= 0 || colours > 256 ||
        (header.biBitCount != 1 && header.biBitCount != 4 && header.biBitCount != 8 &&
         header.biBitCount != 24))
        return 10;
    if (header.biWidth > kMaximumWidth)
        return 6;
    layout.width = header.biWidth;
    layout.height = header.biHeight;
    layout.bits = header.biBitCount;
    const size_t entry = core ? 3 : 4;
    const uint8_t* table = block.data() + header.biSize;
    const size_t stride = (static_cast<size_t>(layout.width) * layout.bits + 31) / 32 * 4;
    if (block.size() < header.biSize + colours * entry + stride * static_cast<size_t>(layout.height))
        return 10;
    std::vector<uint8_t> quads(4 * colours);
    for (size_t i = 0; i < colours; ++i)
        std::memcpy(&quads[4 * i], table + i * entry, 3);
    const bool grays = paletteOfBitmap(quads.data(), colours, palette);
    if (layout.bits == 24)
        layout.kind = Kind::Rgb;
    else if ((colours == 2 || colours == 256) && grays && layout.bits != 4)
        layout.kind = colours == 2 ? Kind::Bilevel : Kind::Gray;
    else
        layout.kind = Kind::Palette;
    layout.samples = layout.kind == Kind::Rgb ? 3 : 1;
    if (layout.kind == Kind::Rgb)
        layout.bits = 8; // of each sample
    setLines(layout);
    layout.sourceLine = stride;
    bits = block.data() + header.biSize + colours * entry;
    return 0;
}

std::optional<TW_IMAGEINFO> imageInfo()
{
    TW_IMAGEINFO info{};
    info.ImageWidth = info.ImageLength = -1;
    if (program().session.toSource(DG_IMAGE, DAT_IMAGEINFO, MSG_GET, &info) != TWRC_SUCCESS)
        return std::nullopt;
    return info;
}

/// The image of the layout, named "Scan", with the resolution; 0 or the error's text.
int createImage(Holding& held, const Layout& layout, int dpi, const Palette768* palette)
{
    constexpr PixelType kTypes[] = {IMT_BILEVEL, IMT_GRAY, IMT_PALETTE, IMT_RGB};
    held.image = IMCREATE(static_cast<int16_t>(layout.width), static_cast<int16_t>(layout.height),
                          static_cast<int16_t>(kTypes[static_cast<int>(layout.kind)] | 0x8000), nullptr);
    if (!held.image) {
        MessageBeep(0);
        return 4;
    }
    program().image = held.image.value;
    const Image image(held.image);
    IMCONTROL(held.image, IMC_SETRESOLUTION, 0, MulDiv(dpi, 10000, 254), nullptr);
    image.setPath("Scan");
    if (palette)
        image.setPalette(*palette);
    held.instance = IMOPENINST(held.image, IMA_READWRITE, nullptr);
    return held.instance ? 0 : 5;
}

Palette768 eightColours()
{
    Palette768 palette{};
    for (size_t k = 0; k < 8; ++k)
        palette[k] = {static_cast<uint8_t>(k & 1 ? 255 : 0), static_cast<uint8_t>(k & 2 ? 255 : 0),
                      static_cast<uint8_t>(k & 4 ? 255 : 0)};
    return palette;
}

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
    SourceSession& session = program().session;
    size_t buffered = 0, offset = 0, row = layout.sourceLine;
    int remaining = layout.height;
    bool done = false;
    for (int y = 0; y < layout.height; ++y) {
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
            if (buffered < row || remaining == 0) {
                if (done)
                    break;
                TW_IMAGEMEMXFER strip{};
                strip.Memory = {TWMF_APPOWNS | TWMF_POINTER,
                                static_cast<TW_UINT32>(held.buffer.size() / row * row), held.buffer.data()};
                const TW_UINT16 answer = session.toSource(DG_IMAGE, DAT_IMAGEMEMXFER, MSG_GET, &strip);
                if (answer == TWRC_CANCEL) {
                    cleanUp(owner, held, 0);
                    return false;
                }
                if (answer != TWRC_SUCCESS && answer != TWRC_XFERDONE) {
                    cleanUp(owner, held, 100 + session.status());
                    return false;
                }
                if (strip.BytesPerRow < rowBytes(layout) || strip.BytesPerRow > held.buffer.size()) {
                    cleanUp(owner, held, 100 + TWCC_BADVALUE);
                    return false;
                }
                row = strip.BytesPerRow;
                buffered = std::min<size_t>(strip.BytesWritten, held.buffer.size()) / row * row;
                remaining = static_cast<int>(buffered / row);
                offset = 0;
                done = answer == TWRC_XFERDONE;
                if (remaining == 0) {
                    cleanUp(owner, held, 100 + TWCC_BADVALUE);
                    return false;
                }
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

/// 1 when the image is in, 0 when it failed or was cancelled.
int memoryOrNativeTransfer(HWND owner, bool native)
{
    Holding held;
    SourceSession& session = program().session;
    const std::optional<TW_IMAGEINFO> info = imageInfo();
    if (!info) {
        cleanUp(owner, held, 11);
        return 0;
    }
    Layout layout{.width = static_cast<uint16_t>(info->ImageWidth),
                  .height = static_cast<uint16_t>(info->ImageLength),
                  .bits = info->BitsPerSample[0],
                  .samples = info->SamplesPerPixel,
                  .native = native};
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
    layout.kind = layout.samples == 1 ? (layout.bits == 1 ? Kind::Bilevel : Kind::Gray)
                                      : (layout.bits == 1 ? Kind::Palette : Kind::Rgb);
    Palette768 palette{};
    bool hasPalette = layout.kind == Kind::Palette;
    if (hasPalette)
        palette = eightColours();
    const uint8_t* bits = nullptr;
    if (native) {
        TW_UINT32 handle = 0;
        const TW_UINT16 answer = session.toSource(DG_IMAGE, DAT_IMAGENATIVEXFER, MSG_GET, &handle);
        held.bitmap = HGLOBAL{static_cast<uint16_t>(handle)};
        if (answer != TWRC_XFERDONE || !held.bitmap) {
            cleanUp(owner, held, answer == TWRC_CANCEL ? 0 : 10);
            return 0;
        }
        palette = {};
        if (const int error = describeBitmap(held, layout, palette, bits); error != 0) {
            cleanUp(owner, held, error);
            return 0;
        }
        hasPalette = layout.kind == Kind::Palette;
    } else {
        setLines(layout);
    }
    if (const int error = createImage(held, layout, dpi, hasPalette ? &palette : nullptr); error != 0) {
        cleanUp(owner, held, error);
        return 0;
    }
    const std::optional<Table> table = calibration(layout.planes);
    if (native) {
        openProgress("Transferring");
        held.progress = true;
        setProgressRange(0, static_cast<int16_t>(layout.height));
    } else {
        TW_SETUPMEMXFER setup{};
        session.toSource(DG_CONTROL, DAT_SETUPMEMXFER, MSG_GET, &setup);
        const size_t size = memoryBufferSize(setup, layout.sourceLine);
        try {
            held.buffer.assign(size, 0);
        } catch (const std::bad_alloc&) {
            held.buffer.assign(layout.sourceLine + 15, 0);
        }
    }
    const std::optional<Answer> flavour = getCapability(ICAP_PIXELFLAVOR, MSG_GETCURRENT);
    layout.invert =
        flavour && !flavour->items.empty() && flavour->items.front() != 0 && layout.kind != Kind::Rgb;
    const bool taken = takeLines(owner, held, layout, bits, table ? &*table : nullptr);
    if (!taken)
        return 0;
    if (held.progress)
        stepProgress(static_cast<int16_t>(layout.height));
    const ImageId image = std::exchange(held.image, ImageId{-1});
    cleanUp(owner, held, 0);
    program().image = image.value;
    Image(image).setModified(true);
    return 1;
}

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
    removeFile(state.file.FileName);
    releaseTemporaryName();
    state.image = image ? image.value : int16_t{-1};
    return 1;
}

/// Takes the file mechanism when memory is short for the image, else the list's first in-memory one.
void chooseByMemory()
{
    Negotiated& result = program().negotiated;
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
    const uint32_t pixels =
        static_cast<uint32_t>(info->ImageWidth) * static_cast<uint32_t>(info->ImageLength);
    const int d = info->SamplesPerPixel == 1 && info->BitsPerPixel == 1   ? 1
                  : info->SamplesPerPixel == 1 || info->BitsPerPixel == 3 ? 8
                                                                          : 24;
    const uint32_t need = pixels * static_cast<uint32_t>((info->BitsPerPixel + 7) / 8) +
                          pixels * static_cast<uint32_t>(d) / 8 + 100000;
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
    const std::optional<Answer> current = getCapability(ICAP_XFERMECH, MSG_GETCURRENT);
    result.mechanism = current && !current->items.empty() ? static_cast<int>(current->items.front()) : 0;
}

void transfer(HWND owner)
{
    Program& state = program();
    SourceSession& session = state.session;
    TW_PENDINGXFERS pending{};
    if (state.transferStarted) {
        session.toSource(DG_CONTROL, DAT_PENDINGXFERS, MSG_RESET, &pending);
        return;
    }
    state.transferStarted = true;
    if (state.negotiated.multiImage) {
        transferMultipleImages(owner);
        return;
    }
    if (state.negotiated.mechanism == -1)
        chooseByMemory();
    state.image = -1;
    if (state.negotiated.mechanism == TWSX_FILE)
        fileTransfer();
    else
        memoryOrNativeTransfer(owner, state.negotiated.mechanism == TWSX_NATIVE);
    if (state.image != -1)
        PostMessage(state.main, WM_SCANIMAGEREADY);
    if (session.toSource(DG_CONTROL, DAT_PENDINGXFERS, MSG_ENDXFER, &pending) != TWRC_SUCCESS) {
        showTwainError(owner, 100 + session.status());
        session.toSource(DG_CONTROL, DAT_PENDINGXFERS, MSG_RESET, &pending);
    } else if (pending.Count != 0) {
        session.toSource(DG_CONTROL, DAT_PENDINGXFERS, MSG_RESET, &pending);
        showTwainError(owner, 9);
    }
    if (state.image == -1)
        state.transferStarted = false; // the person may scan again
}

} // namespace qv::pellway
