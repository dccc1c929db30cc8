/*
 * Carries out the services that move whole images between files, the clipboard and extensions.
 * Loading turns the expected failures into result codes for the caller, while saving and copying
 * throw to theirs. The two loading services share one path, which differs only in where the file
 * name comes from. The helpers build the bitmap for the clipboard and give the caller its active
 * window back after a file dialog.
 */
#include "standins/host/protocol/file_services.h"

#include "common/qvstdfil.h"
#include "platform/dialogs/file_dialog.h"
#include "platform/gdi/dib.h"
#include "platform/kernel/path.h"
#include "platform/kernel/text.h"
#include "platform/user/clipboard.h"
#include "standins/host/application.h"
#include "standins/host/failures.h"
#include "standins/host/files/image_files.h"
#include "standins/host/window/file_commands.h"
#include "standins/host/window/progress_display.h"

#include <cstring>

namespace qv::host {
namespace {

/// A caller that reads many files asks the standard file library for a quiet loading, which the loading
/// that follows takes.
bool takeQuietOption()
{
    // When the library is not loaded or lacks the export, nobody can have asked for quiet and
    // failures are shown.
    const auto take = findExport<int16_t()>(GetModuleHandle("QVSTDFIL.DLL"), "STDTAKELOADOPTION");
    return take && take() == STDLOAD_QUIET;
}

// A cancelled loading is never reported, since the user ended it himself.
LRESULT failed(LoadFailure failure, bool quiet, const std::string& reason)
{
    if (!quiet && failure != LOAD_CANCELLED)
        showFailure(reason);
    return failure;
}

// Answers the id of an image that now belongs to the caller, or a failure code. Exceptions other
// than the ones caught here pass on to whoever called the service.
LRESULT imageOrFailure(const std::string& path, bool quiet)
{
    if (!pathExists(path) || isDirectory(path))
        return failed(LOAD_NOFILE, quiet, "There is no file " + path + ".");
    try {
        const ProgressBlock progress{showProgress, toParam("Opening")};
        LoadedImage loaded = readImageFile(path, "", &progress);
        // Reading may have marked the image as modified; a freshly opened one must not count as
        // changed.
        Image(loaded.image.get()).setModified(false);
        // Taking the id out ends the local ownership, so the image outlives this function.
        return loaded.image.take().value;
    } catch (const Cancelled&) {
        return LOAD_CANCELLED;
    } catch (const std::bad_alloc&) {
        return failed(LOAD_NOMEMORY, quiet, "There is not enough memory to open " + path + ".");
    } catch (const UserError& error) {
        return failed(LOAD_UNREADABLE, quiet, error.what());
    }
}

/// A name that holds a blank travels in double quotes.
std::string quotedIfNeeded(std::string_view name)
{
    return name.find(' ') == std::string_view::npos ? std::string(name)
                                                    : formatText("\"%.*s\"", int(name.size()), name.data());
}

/// Rows of a DIB from the bottom up: 8-bit gray or palette indices, or 24-bit blue, green and red.
std::vector<uint8_t> dibOf(const Image& image, BITMAPINFO& info)
{
    const OpenInstance source(image.id(), IMA_READ);
    check(source ? IMG_OK : IMGERR_NOMEMORY);
    const bool colour = source.type() == IMT_RGB;
    // Images without a palette of their own are described by the gray one, so that a byte level
    // serves as its own index.
    const Palette768 palette = source.type() == IMT_PALETTE ? image.palette() : kGrayPalette;
    // Rows of a DIB fill whole groups of four bytes: a colour row of 5 pixels has 15 bytes and
    // takes 16.
    const size_t stride = dibStride(source.width(), colour ? 24 : 8);
    info.bmiHeader.biWidth = source.width();
    info.bmiHeader.biHeight = source.height();
    info.bmiHeader.biBitCount = colour ? 24 : 8;
    info.bmiHeader.biSizeImage = static_cast<uint32_t>(stride * source.height());
    if (!colour) {
        for (size_t i = 0; i < palette.size(); ++i)
            info.bmiColors[i] = {palette[i].blue, palette[i].green, palette[i].red};
    }

    std::vector<uint8_t> bits(stride * source.height());
    // Three bytes a pixel, enough for a colour line; the one-byte kinds use only the first third.
    std::vector<uint8_t> line(static_cast<size_t>(source.width()) * 3);
    for (int y = 0; y < source.height(); ++y) {
        // Palette images are read as stored, because their indices must match the colour table
        // written above. The others are read as bytes.
        IMGETLINE(source.id(), clampToShort(y), line.data(),
                  source.type() == IMT_PALETTE ? IML_NATIVE : IML_BYTES);
        uint8_t* row = bits.data() + stride * (source.height() - 1 - y);
        for (int x = 0; x < source.width(); ++x) {
            if (colour) {
                // The line holds red, green, blue and the DIB wants blue, green, red, so the outer
                // two change places.
                row[3 * x] = line[3 * x + 2];
                row[3 * x + 1] = line[3 * x + 1];
                row[3 * x + 2] = line[3 * x];
            } else {
                row[x] = line[x];
            }
        }
    }
    return bits;
}

/// The window that asked for a file is active again once the file dialog has gone. Its caller has often
/// disabled it and the main window for the while, so the activation would otherwise pass to whatever
/// window comes next, such as a tool window, which then covers the caller's dialog.
class CallerActiveAgain {
public:
    // Must be made before the dialog opens, while the caller's window is still the active one.
    CallerActiveAgain() : caller_(GetActiveWindow()) {}
    ~CallerActiveAgain()
    {
        // The window may have been destroyed while the dialog was open.
        if (IsWindow(caller_) && GetActiveWindow() != caller_)
            SetActiveWindow(caller_);
    }
    CallerActiveAgain(const CallerActiveAgain&) = delete;
    CallerActiveAgain& operator=(const CallerActiveAgain&) = delete;

private:
    HWND caller_;
};

} // namespace

LRESULT loadForCaller(const std::string& path)
{
    return imageOrFailure(path, takeQuietOption());
}

LRESULT chooseAndLoadForCaller()
{
    // Asked before the dialog opens, so that a cancelled choice uses the option up too and it
    // cannot silence a later loading.
    const bool quiet = takeQuietOption();
    const CallerActiveAgain caller;
    FileRequest request = openImageRequest("Open");
    // Cancelling answers the same code as a missing file, but shows no message.
    if (!GetOpenFileName(request))
        return LOAD_NOFILE;
    rememberBrowsed(request.directory);
    return imageOrFailure(request.path, quiet);
}

LRESULT selectFiles()
{
    const CallerActiveAgain caller;
    FileRequest request = openImageRequest("Select Files");
    request.flags |= OFN_ALLOWMULTISELECT;
    if (!GetOpenFileName(request))
        return 0;
    rememberBrowsed(request.directory);
    std::string_view directory = request.directory;
    // The closing slash is dropped, except from the root directory, which is nothing but a slash.
    if (directory.size() > 1 && directory.ends_with('/'))
        directory.remove_suffix(1);
    // The directory comes first, then the names: /my scans with a.tif and b 2.tif gives "/my
    // scans" a.tif "b 2.tif".
    std::string text = quotedIfNeeded(directory);
    for (const std::string& name : request.fileNames)
        text += " " + quotedIfNeeded(name);
    // GHND fills the block with zeros, and the extra byte leaves room for the one that ends the
    // text.
    const HGLOBAL block = GlobalAlloc(GHND, text.size() + 1);
    if (const Locked<char> chars(block); chars)
        copyText(chars.items(), text);
    // The block is not freed here; it passes to the caller with the answer.
    return block.value;
}

void saveToItsFile(ImageId id)
{
    const Image image(id);
    if (!image.exists())
        throw UserError("There is no such image to save.");
    const std::string path = image.path();
    if (path.empty())
        throw UserError("The image has no file to be saved in.");
    const ProgressBlock progress{showProgress, toParam("Saving")};
    writeImageFile(image, path, "", &progress);
    // Reached only when the writing has not thrown, so an image that could not be saved still
    // counts as modified.
    image.setModified(false);
}

void copyToClipboard(ImageId id)
{
    const Image image(id);
    if (!image.exists())
        throw UserError("There is no such image to copy.");
    BITMAPINFO info;
    const std::vector<uint8_t> bits = dibOf(image, info);
    // Only the 8-bit form has a colour table, 256 entries of 4 bytes or 1024 in all. In the 24-bit
    // form the pixels follow the header directly.
    const size_t table = info.bmiHeader.biBitCount == 8 ? 256 * sizeof(RGBQUAD) : 0;
    // Owned here until the clipboard has taken it, so each throw below frees it.
    OwnedGlobal block(GlobalAlloc(GHND, sizeof(BITMAPINFOHEADER) + table + bits.size()));
    // The lock lasts only for this statement, so the block is unlocked again when the clipboard
    // gets it.
    if (const Locked<uint8_t> bytes(block.get()); bytes) {
        std::memcpy(bytes.items().data(), &info, sizeof(BITMAPINFOHEADER) + table);
        std::ranges::copy(bits, bytes.items().data() + sizeof(BITMAPINFOHEADER) + table);
    } else {
        throw std::bad_alloc();
    }
    if (!OpenClipboard(app().frame))
        throw UserError("The clipboard is in use.");
    // Emptying also makes the frame the clipboard's owner, which must come before the data is set.
    EmptyClipboard();
    const bool taken = SetClipboardData(CF_DIB, block.get()) != HGLOBAL{};
    // Closed before the result is looked at, because throwing first would leave the clipboard open
    // and so blocked for other programs.
    CloseClipboard();
    if (!taken)
        throw UserError("The clipboard cannot take the image.");
    // The system owns the memory after a successful SetClipboardData, so it must not be freed here
    // as well.
    block.take();
}

LRESULT runMacros(const RunMacroBlock& block)
{
    // Macros do not nest: a request made while one is playing is refused.
    if (app().player.isPlaying())
        return -1;
    const bool worked = attempt([&] {
        // The second text is played after the first, and not at all if the first throws.
        for (const char* text : {block.first, block.second}) {
            if (!text || !*text)
                continue;
            if (pathExists(text) && !isDirectory(text))
                app().player.playFile(text, PlayMode::Direct);
            else
                app().player.play(text, "macro", PlayMode::Direct);
        }
    });
    return worked ? 0 : -1;
}

} // namespace qv::host
