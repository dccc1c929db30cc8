/*
 * Carries out the commands of the dialog and the macro statements on the active image. Selecting
 * or loading changes `state.table`; a mask is derived from it when a preview or a result is
 * wanted, and is dropped when it no longer fits. Functions that change the picture on screen ask
 * for a redisplay, and the paint that follows brings a showing preview up to date through
 * `updatePreview`.
 */
#include "extensions/processing/huemask/segmentation.h"

#include "analysis/vexarz/area.h"
#include "analysis/vexhst/vexhst.h"
#include "common/overlays.h"
#include "extensions/kit/statements.h"
#include "extensions/kit/wait_cursor.h"
#include "extensions/processing/huemask/range_file.h"
#include "platform/kernel/file.h"

namespace qv::huemask {
namespace {

constexpr const char* kFileFilter = "Color Segment Files (*.RGE)";

/// A table of another sensitivity is given up. Only a subtraction needs something to start from.
ColourTable tableToUpdate()
{
    // Returns a copy, so a failure later on leaves the table in `state` alone. With nothing to
    // continue from, Subtract starts with all cells selected and takes the area's colours away,
    // while New and Add start empty.
    return state.table && state.table->sensitivity() == state.sensitivity
               ? *state.table
               : ColourTable(state.sensitivity, state.selectMode == SelectMode::Subtract);
}

bool takeInArea(ImageId image)
{
    ColourTable table = tableToUpdate();
    // One count for each cell: 24 divisions need 24 * 24 * 24 = 13824.
    std::vector<uint8_t> counts(table.cellCount());
    const AreaInstance area(image, IMA_READ);
    if (HSTCUBEHISTOGRAM(area.id(), counts.data(), static_cast<uint16_t>(table.divisions()), 1) != IMG_OK)
        return false;
    table.update(counts, state.selectMode);
    state.table = std::move(table);
    return true;
}

} // namespace

SegState state;

void selectColours()
{
    const Image image(kit::activeImage());
    if (image.type() != IMT_RGB)
        return;
    kit::syncArea();
    if (!ARZGETHANDLE(image.id()) || !takeInArea(image.id()))
        return;
    // The mask was made with the table before this one. Nothing is dropped or recorded when the
    // selection failed above.
    dropMask();
    kit::record(formatText("QvSegSelect(%s, %d)",
                           constantName(ConstantGroup::SegSelection, static_cast<int>(state.selectMode)),
                           state.sensitivity));
}

void showPreview()
{
    const Image image(kit::activeImage());
    const kit::WaitCursor waiting;
    if (!state.table || !buildMask(image, *state.table))
        return;
    // Set only after the mask is filled, because this property is what turns the preview on.
    image.setProperty(PROP_MASKOVERLAY, maskOf(image));
    kit::redisplay(kit::activeWindow());
    kit::record("QvSegPreview(1)");
}

void endPreview()
{
    const ImageId image = kit::activeImage();
    if (!image)
        return;
    // Only the overlay goes; the mask stays on the image and is filled again when it is next
    // needed.
    IMREMOVEPROP(image, PROP_MASKOVERLAY);
    kit::redisplay(kit::activeWindow());
    kit::record("QvSegPreview(0)");
}

void reset()
{
    kit::record("QvSegReset()");
    state.table.reset();
    dropMask();
}

void makeMask()
{
    const Image image(kit::activeImage());
    if (!state.table || !buildMask(image, *state.table))
        return;
    // The new image leaves the source and its mask as they are. The other modes overwrite the
    // pixels that the mask was computed from, so it is dropped after use.
    if (state.maskMode == MaskMode::BilevelNew) {
        if (OwnedImage selection = selectionImage(image))
            kit::showImage(std::move(selection));
    } else if (applyMask(image, state.maskMode)) {
        image.setModified(true);
        dropMask();
    }
}

void dropMask()
{
    if (removeMask(Image(kit::activeImage())))
        kit::redisplay(kit::activeWindow());
}

// Nobody announces an undo or a stroke, but each of them ends in a paint.
void updatePreview(HWND window, const RECT& painted)
{
    if (!state.table)
        return;
    // The window need not be the active one, so the image is taken from the window itself.
    const Image image(kit::imageIn(window));
    if (!maskOverlayOf(image))
        return;
    if (const std::optional<RECT> shown = inclusiveOverlap(kit::toImage(window, painted), image.rect()))
        updateMask(image, *state.table, *shown);
}

bool loadRanges(const std::string& path, Loading loading)
{
    // A file that cannot be read counts as an empty one, which `parseRanges` refuses for want of a
    // header.
    std::optional<ColourTable> loaded = parseRanges(readWholeFile(path).value_or(""));
    if (!loaded)
        return false;
    // Compared with the table and not with `state.sensitivity`, which the user may have changed
    // since. Cells of cubes of different sizes do not correspond, so such a merge replaces the
    // table.
    if (loading == Loading::Merge && state.table && state.table->sensitivity() == loaded->sensitivity()) {
        state.table->add(*loaded);
    } else {
        // The setting follows the file; otherwise `tableToUpdate` would give up the loaded table
        // at the next Add.
        state.sensitivity = loaded->sensitivity();
        state.table = std::move(loaded);
    }
    // Repainting is enough, since `updatePreview` classifies the painted pixels with the new
    // table.
    if (maskOverlayOf(Image(kit::activeImage())))
        kit::redisplay(kit::activeWindow());
    return true;
}

void saveRanges(const std::string& path)
{
    if (state.table && !writeWholeFile(path, formatRanges(*state.table, state.fileModel)))
        kit::showMessage(kit::mainWindow(), "Cannot write " + path + ": " + lastFileError() + ".");
}

void askAndLoadRanges(Loading loading)
{
    const bool merging = loading == Loading::Merge;
    if (!state.file.askToOpen(kit::mainWindow(), merging ? "Merge Ranges" : "Load Ranges", kFileFilter))
        return;
    const std::string path = state.file.path();
    if (!loadRanges(path, loading))
        kit::showMessage(kit::mainWindow(), "Cannot read color ranges from " + path + ".");
    // Recorded after a failed load too, which is why playback tolerates one.
    kit::record(formatText("%s(\"%s\")", merging ? "QvSegMerge" : "QvSegLoad", path.c_str()));
}

void askAndSaveRanges()
{
    if (!state.table || !state.file.askToSave(kit::mainWindow(), "Save Ranges", kFileFilter))
        return;
    const std::string path = state.file.path();
    saveRanges(path);
    kit::record(formatText("QvSegSave(\"%s\",%d)", path.c_str(), state.fileModel));
}

} // namespace qv::huemask
