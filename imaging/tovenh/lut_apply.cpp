/*
 * Works the display lookup table into the stored data: into the palette of a palette image, into
 * the pixels of other types. TOVLUTAPPLY refuses bilevel images, has applyToPixels run a
 * LutApplier over the lines where there are pixels to change, then resets the display table, whose
 * effect the data now hold, and announces the change.
 */
#include "common/display_table.h"
#include "imaging/tovconv/tovconv.h"
#include "imaging/tovenh/in_place.h"
#include "imaging/tovenh/tovenh.h"

namespace qv::enh {
namespace {

// The type of the line's samples picks the overload; single-channel lines go through the red table
// alone.
struct LutApplier {
    void operator()(std::span<uint8_t> line) const
    {
        TOVAPPLYLUTGRAY(line.data(), line.data(), lut.red.data(), line.size());
    }

    void operator()(std::span<Rgb> line) const
    {
        TOVAPPLYLUTCHUNKS(line.data(), line.data(), &lut, line.size());
    }

    void operator()(std::span<uint16_t> line) const
    {
        TOVAPPLYLUTGRAY12(line.data(), line.data(), lut.red.data(), line.size());
    }

    void operator()(std::span<float> line) const
    {
        TOVAPPLYLUTFLOAT(line.data(), line.data(), lut.red.data(), line.size(), &range);
    }

    DisplayLut lut;
    FloatRange range;
};

Status applyToPixels(const Instance& target, const ProgressBlock* block)
{
    constexpr size_t kMostSilentBytes = 200'000;
    // Table and range are fetched before the first write, so that all lines are mapped alike.
    const LutApplier applier{target.ask<DisplayLut>(IMC_GETLUT), target.ask<FloatRange>(IMC_GETRANGE)};
    const bool worthReporting = target.pitch() * target.height() > kMostSilentBytes;
    target.send(IMC_PREPAREWRITE, 2);
    return withPixelType(target.type(), [&]<class Pixel> {
        return changeLines<Pixel>(target, worthReporting ? block : nullptr, target.height() - 1, applier);
    });
}

} // namespace
} // namespace qv::enh

using namespace qv;
using namespace qv::enh;

Status TOVLUTAPPLY(InstanceId instance, const ProgressBlock* progress)
{
    constexpr int16_t kAsDisplayed = 1;
    const Instance target(instance);
    if (!target)
        return IMGERR_BADIMAGE;
    if (target.type() == IMT_BILEVEL)
        return IMGERR_BADTYPE;

    Status status = IMG_OK;
    if (target.type() == IMT_PALETTE)
        target.image().setPalette(target.ask<Palette768>(IMC_GETPALETTE, kAsDisplayed));
    else
        status = applyToPixels(target, progress);

    // This also follows a cancelled or failed pass, since the lines before the stop have already
    // changed.
    target.image().setModified(true);
    resetDisplayTable(target);
    target.send(IMC_DATACHANGED, 1);
    return status;
}
