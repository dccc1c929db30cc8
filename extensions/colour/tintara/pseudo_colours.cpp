/*
 * Keeps the one set of divisions that the dialogs work on, stores it in files and shows it through
 * a display table attached to the active image. The pixels are not touched: showing fills the
 * image's table and removing detaches and frees it. The table lives in image memory and belongs to
 * the image once the property is set.
 */
#include "extensions/colour/tintara/pseudo_colours.h"

#include "common/image_memory.h"
#include "common/properties.h"
#include "imaging/qvwdisp/qvwdisp.h"
#include "platform/kernel/file.h"
#include "platform/user/paint.h"
#include "platform/user/queue.h"
#include "platform/user/window.h"

namespace qv::tintara {
namespace {

constexpr const char* kLastFile = "last.psc";
/// What an image window is told when the colours of its display change.
constexpr WPARAM kPaletteChanged = 123;

} // namespace

// Spread at once, because the default upper limits are all zero and would give nearly every level
// to the last division.
Divisions divisions = [] {
    Divisions initial;
    spreadEvenly(initial, Colours::New);
    return initial;
}();

int currentDivision = 1;

void takeLast()
{
    if (readFrom(kLastFile))
        return;
    spreadEvenly(divisions, Colours::New);
}

void keepAsLast()
{
    writeTo(kLastFile);
}

bool readFrom(const std::string& path)
{
    const std::optional<std::string> bytes = readWholeFile(path);
    const std::optional<Divisions> read = bytes ? fromFileBytes(*bytes) : std::nullopt;
    // Replaced as a whole and only after the bytes were accepted, so a failed read leaves the
    // current divisions intact.
    if (read)
        divisions = *read;
    return read.has_value();
}

bool writeTo(const std::string& path)
{
    return writeWholeFile(path, fileBytes(divisions));
}

void showOnActiveImage()
{
    const Image image(kit::activeImage());
    if (!image.id())
        return;
    // A table that is already attached is overwritten in place, so repeated changes allocate
    // nothing.
    DisplayLut* table = image.property<DisplayLut*>(PROP_DISPLAYLUT).value_or(nullptr);
    if (!table) {
        ImagePointer<DisplayLut> made = makeInImageMemory<DisplayLut>();
        if (image.setProperty(PROP_DISPLAYLUT, made.get()) != IMG_OK)
            return;
        // Released only once the image holds the pointer; on the early return above, made still
        // owns the memory and frees it.
        table = made.release();
    }
    *table = tableOf(divisions);
    const HWND window = kit::activeWindow();
    // The answer decides how the window learns of the change: by a posted command, or by a plain
    // repaint.
    if (DISPLAYSETWINDOWPALETTE(window, image.type(), 0, image.id()))
        PostMessage(window, WM_COMMAND, kPaletteChanged, 0);
    else
        InvalidateRect(window, nullptr, false);
}

void removeFromActiveImage()
{
    const Image image(kit::activeImage());
    if (!image.id())
        return;
    if (auto* table = image.property<DisplayLut*>(PROP_DISPLAYLUT).value_or(nullptr)) {
        // Detached before it is freed, so the image does not hold a pointer to freed memory.
        IMREMOVEPROP(image.id(), PROP_DISPLAYLUT);
        IMFREE(table);
    }
    InvalidateRect(kit::activeWindow(), nullptr, false);
}

} // namespace qv::tintara
