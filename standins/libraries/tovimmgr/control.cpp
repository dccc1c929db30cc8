/*
 * Answers the control codes for images and instances. Both entry points look up the handle, form a
 * View (the whole image, or the instance's rectangle) and wrap the caller's pointer in a Data,
 * then `control` offers the code to one group of codes after another. A group returns no value for
 * a code that it does not know, and the last one refuses what is left. Except for the view's own
 * geometry and the histogram, the codes work on the image itself, so a change made through one
 * instance is seen through the others.
 */
#include "platform/kernel/path.h"
#include "standins/libraries/tovimmgr/histogram.h"

#include <cmath>
#include <cstring>

namespace qv::immgr {
namespace {

/// The caller's `data` argument. It need not be aligned, and a code that needs it refuses null.
class Data {
public:
    explicit Data(void* data) : data_(data) {}

    template <class T>
    Status answer(const T& value) const
    {
        if (data_)
            std::memcpy(data_, &value, sizeof(T)); // NOLINT(bugprone-sizeof-expression): T may be a pointer
        return status();
    }

    template <class T>
    Status readInto(T& value) const
    {
        if (data_)
            std::memcpy(static_cast<void*>(&value), data_, sizeof(T));
        return status();
    }

    Status answerText(const std::string& text) const
    {
        // The terminator is copied too, and no buffer size is known here, so the caller must
        // provide enough room. Texts stored by `readTextInto` fit a buffer of the size that was
        // given there.
        if (data_)
            std::memcpy(data_, text.c_str(), text.size() + 1);
        return status();
    }

    Status readTextInto(std::string& text, size_t bufferSize) const
    {
        return guarded([&] {
            // One place is kept for the terminator: with a `bufferSize` of 80, at most 79
            // characters are stored. The source must end in a zero, since its whole length is
            // measured before the cut.
            if (data_)
                text = std::string_view(static_cast<const char*>(data_)).substr(0, bufferSize - 1);
            return status();
        });
    }

private:
    Status status() const { return data_ ? IMG_OK : IMGERR_BADARG; }

    void* data_;
};

// Axis 0 sets both resolutions, 1 only the first and 2 only the second.
Status setResolution(StoredImage& image, int axis, intptr_t value)
{
    if (axis < 0 || axis > 2)
        return IMGERR_BADARG;
    if (axis != 2)
        image.resolution[0] = static_cast<int32_t>(value);
    if (axis != 1)
        image.resolution[1] = static_cast<int32_t>(value);
    return IMG_OK;
}

Status setRange(StoredImage& image, Data data)
{
    // The range is read into a local first, so that a null pointer or a value that is infinite or
    // not a number leaves the image's range as it was.
    FloatRange range;
    if (data.readInto(range) != IMG_OK || !std::isfinite(range.minimum) || !std::isfinite(range.maximum))
        return IMGERR_BADARG;
    image.range = range;
    return IMG_OK;
}

// The palette as it looks through the display table. It follows `lut` as it stands, so changed
// channel settings show only after IMC_LUTBUILD.
Palette768 displayedPalette(const StoredImage& image)
{
    Palette768 palette;
    std::ranges::transform(image.palette, palette.begin(), image.display.lut);
    return palette;
}

std::optional<Status> controlGeometry(const View& view, int16_t code, Data data)
{
    switch (code) {
    case IMC_PIXELTYPE:
        return data.answer(view.image.type);
    case IMC_IMAGESIZE:
        return data.answer(view.image.size);
    case IMC_IMAGERECT:
        return data.answer(view.image.rect());
    case IMC_IMAGEPITCH:
        return data.answer(static_cast<int32_t>(view.image.pitch));
    case IMC_INSTSIZE:
        return data.answer(SIZE{clampToShort(view.width()), clampToShort(view.height())});
    case IMC_INSTRECT:
        // Through IMCONTROL the view is the whole image, so the instance codes then give the same
        // rectangle as IMC_IMAGERECT.
        return data.answer(view.rect);
    case IMC_INSTPITCH:
        return data.answer(static_cast<int32_t>(view.pitch()));
    default:
        return std::nullopt;
    }
}

std::optional<Status> controlTexts(StoredImage& image, int16_t code, Data data)
{
    // The position in both lists is the index into `descriptions`, so the codes must stay in order
    // and there must be one for each description.
    constexpr std::array kGetters{IMC_GETINFO0, IMC_GETINFO1, IMC_GETINFO2, IMC_GETINFO3};
    constexpr std::array kSetters{IMC_SETINFO0, IMC_SETINFO1, IMC_SETINFO2, IMC_SETINFO3};
    for (size_t field = 0; field < image.descriptions.size(); ++field) {
        if (code == kGetters[field])
            return data.answerText(image.descriptions[field]);
        if (code == kSetters[field])
            return data.readTextInto(image.descriptions[field], kMaxInfoText);
    }
    if (code == IMC_GETPATH)
        return data.answerText(image.path);
    if (code == IMC_SETPATH)
        return data.readTextInto(image.path, kMaxPath);
    return std::nullopt;
}

std::optional<Status> controlDisplay(DisplayTable& display, int16_t code, int16_t index, Data data)
{
    switch (code) {
    case IMC_LUTCOUNT:
        return data.answer(display.channelCount());
    case IMC_LUTCHANNEL:
        return data.answer(int16_t{0});
    case IMC_LUTPARAMS:
        // The answer is a pointer to the live settings, not a copy. The caller edits them in place
        // and then sends IMC_LUTBUILD; the pointer is valid only as long as the image.
        return display.channel(index) ? data.answer(display.channel(index)) : IMGERR_BADARG;
    case IMC_LUTRESET:
        return display.resetChannel(index) ? IMG_OK : IMGERR_BADARG;
    case IMC_LUTBUILD:
        display.build();
        return IMG_OK;
    case IMC_GETLUT:
        return data.answer(display.lut);
    case IMC_SETLUT:
        // This replaces the table but not the channel settings, so a later IMC_LUTBUILD overwrites
        // it.
        return data.readInto(display.lut);
    default:
        return std::nullopt;
    }
}

Status controlContents(const View& view, int16_t code, int16_t index, intptr_t value, Data data)
{
    StoredImage& image = view.image;
    switch (code) {
    case IMC_GETRESOLUTION:
        // Index 2 reads the second resolution, 0 and 1 the first; for 0 a caller that set the axes
        // apart sees only the first.
        return index >= 0 && index <= 2 ? data.answer(image.resolution[index == 2 ? 1 : 0]) : IMGERR_BADARG;
    case IMC_SETRESOLUTION:
        return setResolution(image, index, value);
    case IMC_GETMODIFIED:
        return data.answer(int16_t{image.modified});
    case IMC_SETMODIFIED:
        // The new flag comes in `index`; `value` and `data` are ignored.
        image.modified = index != 0;
        return IMG_OK;
    case IMC_GETPALETTE:
        return data.answer(index == 0 ? image.palette : displayedPalette(image));
    case IMC_SETPALETTE:
        return data.readInto(image.palette);
    case IMC_GETRANGE:
        return data.answer(image.range);
    case IMC_SETRANGE:
        return setRange(image, data);
    case IMC_HISTOGRAM:
        return data.answer(histogramOf(view));
    case IMC_WRITESALL:
        // Works only before the lines are first asked for, because that is when they are cleared.
        // From here on the caller must write every line, since the memory holds whatever the
        // allocation left in it.
        image.clearPending = false;
        return IMG_OK;
    case IMC_PREPAREWRITE:
    case IMC_DATACHANGED:
        // Nothing derived from the pixels is kept, so there is nothing to bring up to date.
        return IMG_OK;
    default:
        return IMGERR_BADARG;
    }
}

Status control(const View& view, int16_t code, int16_t index, intptr_t value, Data data)
{
    // An empty optional means that the code belongs to another group; a failure such as
    // IMGERR_BADARG is an answer and ends the search.
    if (const auto status = controlGeometry(view, code, data))
        return *status;
    if (const auto status = controlTexts(view.image, code, data))
        return *status;
    if (const auto status = controlDisplay(view.image.display, code, index, data))
        return *status;
    return controlContents(view, code, index, value, data);
}

} // namespace
} // namespace qv::immgr

using namespace qv::immgr;

Status IMCONTROL(ImageId image, int16_t code, int16_t index, intptr_t value, void* data)
{
    StoredImage* found = findImage(image);
    return found ? control({*found, found->rect()}, code, index, value, Data(data)) : IMGERR_BADIMAGE;
}

Status IMINSTCONTROL(InstanceId instance, int16_t code, int16_t index, intptr_t value, void* data)
{
    const StoredInstance* found = findInstance(instance);
    return found ? control(found->view(), code, index, value, Data(data)) : IMGERR_BADIMAGE;
}
