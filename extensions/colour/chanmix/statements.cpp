/*
 * Plays three macro statements on the active image. A dispatcher picks the function by code, and
 * each function checks models, channels and image types before it changes a pixel. The active
 * image is opened over the area rectangle that the host reports, so a statement works on that
 * area. Extraction and conversion close their instances before a window is shown or redisplayed,
 * which the inner blocks ensure.
 */
#include "extensions/colour/chanmix/statements.h"

#include "common/command_table.h"
#include "common/vexop.h"
#include "extensions/colour/chanmix/operations.h"
#include "imaging/tovconv/tovconv.h"

#include <algorithm>

namespace qv::chanmix {
namespace {

// The cells hold whatever the macro says, so both numbers are checked before the casts. The cells
// 2 and 0 give the hue of HSV, a channel that no dialog button offers.
std::optional<Channel> channelIn(const MacroArgBlock& cells, size_t first)
{
    const int model = cells.integer(first);
    const int index = cells.integer(first + 1);
    if (!isModel(model) || index < 0 || index >= kChannelsPerModel)
        return std::nullopt;
    return Channel{static_cast<ColorModel>(model), static_cast<int16_t>(index)};
}

RECT areaRect()
{
    RECT rect{};
    kit::request(SVC_GETAREARECT, toParam(&rect));
    return rect;
}

MacroResult extract(ImageId image, const MacroArgBlock& cells, MacroExecBlock* exec)
{
    const int imageModel = cells.integer(0);
    const std::optional<Channel> channel = channelIn(cells, 1);
    // The type IMT_RGB does not tell which model the three channels hold; the first cell does.
    if (!isModel(imageModel) || !channel || Image(image).type() != IMT_RGB)
        return MACRO_FAILED;
    kit::titled(exec, "Color extract");
    ImageId extracted;
    {
        const OpenInstance source(image, IMA_READ, areaRect());
        extracted = OPCHANNELEXTRACT(source.id(), static_cast<int16_t>(imageModel), channel->model,
                                     channel->index, exec);
    }
    if (!extracted)
        return MACRO_FAILED;
    showNamed(extracted, channelName(*channel));
    Image(extracted).setModified(false);
    return MACRO_OK;
}

/// No Undo and no redisplay of the area: the target shows the merge when it is painted next.
MacroResult merge(ImageId image, const MacroArgBlock& cells, MacroExecBlock* exec)
{
    const HWND window = kit::windowNumbered(cells.integer(0));
    const ImageId targetImage = window ? kit::imageIn(window) : ImageId{};
    const std::optional<Channel> channel = channelIn(cells, 1);
    if (!targetImage || !channel || Image(targetImage).type() != IMT_RGB || Image(image).type() != IMT_GRAY)
        return MACRO_FAILED;
    kit::titled(exec, "Color merge");
    const OpenInstance source(image, IMA_READ, areaRect());
    const Image target(targetImage);
    // The corners are inclusive, hence the -1: a source 200 wide and a target 150 wide give a
    // right edge of 149. The merge starts at the target's top left corner, wherever the area lies
    // in the source.
    const RECT reach{0, 0, clampToShort(std::min(source.width(), target.width()) - 1),
                     clampToShort(std::min(source.height(), target.height()) - 1)};
    const OpenInstance written(targetImage, IMA_READWRITE, reach);
    if (!source || !written)
        return MACRO_FAILED;
    written.send(IMC_PREPAREWRITE, 2);
    OPCHANNELMERGE(written.id(), 0, source.id(), channel->model, channel->index, exec);
    written.send(IMC_SETMODIFIED, 1);
    kit::redisplay(window);
    return MACRO_OK;
}

MacroResult transformCopy(ImageId image, int from, int to, MacroExecBlock* exec)
{
    ImageId copy;
    {
        const OpenInstance source(image, IMA_READ, areaRect());
        // Converting to the source's own type yields a copy of the area, and the original stays
        // untouched.
        copy = TOVCONVERT(source.id(), source.type(), exec);
    }
    if (!copy)
        return MACRO_FAILED;
    {
        const OpenInstance opened(copy, IMA_READWRITE);
        transform(opened, from, to, exec);
        opened.send(IMC_SETMODIFIED, 1);
    }
    showNamed(copy, modelName(to));
    Image(copy).setModified(false);
    return MACRO_OK;
}

// Unlike its namesake for the dialog, this makes no UndoableChange and records no statement.
MacroResult transformInPlace(ImageId image, int from, int to, MacroExecBlock* exec)
{
    {
        const OpenInstance source(image, IMA_READWRITE, areaRect());
        if (!source)
            return MACRO_FAILED;
        source.send(IMC_PREPAREWRITE, 2);
        transform(source, from, to, exec);
        source.send(IMC_SETMODIFIED, 1);
    }
    kit::redisplay(kit::activeWindow());
    return MACRO_OK;
}

/// The destination model comes first.
MacroResult transformPlayed(ImageId image, const MacroArgBlock& cells, MacroExecBlock* exec)
{
    const int to = cells.integer(0);
    const int from = cells.integer(1);
    if (!isModel(to) || !isModel(from) || Image(image).type() != IMT_RGB)
        return MACRO_FAILED;
    kit::titled(exec, "Color convert");
    // Any third cell other than 0 asks for a new image.
    return cells.integer(2) != 0 ? transformCopy(image, from, to, exec)
                                 : transformInPlace(image, from, to, exec);
}

} // namespace

MacroResult play(uint16_t code, const MacroArgBlock& cells, MacroExecBlock* exec)
{
    // Tested before the image, so an unknown code gives MACRO_BADCODE even when no image is open.
    if (code != MC_CM_CHANNELEXTRACT && code != MC_CM_CHANNELMERGE && code != MC_CM_TRANSFORM)
        return MACRO_BADCODE;
    const ImageId image = kit::activeImage();
    if (!image)
        return MACRO_NOIMAGE;
    if (code == MC_CM_CHANNELEXTRACT)
        return extract(image, cells, exec);
    return code == MC_CM_CHANNELMERGE ? merge(image, cells, exec) : transformPlayed(image, cells, exec);
}

} // namespace qv::chanmix
