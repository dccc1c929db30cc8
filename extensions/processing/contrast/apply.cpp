/*
 * Sends the active image's levels through a 256-entry table, line by line or, for a stretched
 * palette image, by changing its colours. One object holds the open image, a line buffer and the
 * undo step while the change is made.
 */
#include "extensions/processing/contrast/apply.h"

#include "analysis/vexarz/area.h"
#include "common/display_table.h"
#include "extensions/kit/undo.h"

namespace qv::contrast {
namespace {

/// Changes the active image's area through a table.
class TableApplier {
public:
    // The members are initialised in the order of their declaration: the buffer's size needs the
    // open target, and the undo step begins only once the target is known to be open.
    TableApplier(const char* title, const GrayLut& table)
        : table_(table),
          target_(activeImageWithArea(), IMA_READWRITE),
          levels_(lineBytes(target_.type() == IMT_RGB ? IMT_RGB : IMT_GRAY, target_.width()))
    {
        if (!target_)
            throw std::bad_alloc();
        change_.emplace(title, target_.rect());
    }

    const Instance& target() const { return target_; }

    // The palette serves the whole image, so the area does not limit this change.
    void changePalette() const
    {
        Palette768 palette = target_.image().palette();
        std::ranges::transform(palette, palette.begin(), displayLutOf(table_));
        target_.image().setPalette(palette);
    }

    void changePixels(const ProgressBlock* block, Pace pace)
    {
        constexpr size_t kMostSilentBytes = 200'000;
        const bool everyLine = pace == Pace::IfLarge;
        const bool silent = everyLine && target_.pitch() * target_.height() <= kMostSilentBytes;
        Progress progress(silent ? nullptr : block, target_.height() - 1,
                          everyLine ? CancelOn::NonZero : CancelOn::One);
        for (int16_t y = 0; y < target_.height() && changeLine(y); ++y) {
            if ((everyLine || y % 10 != 0) && progress.cancelledAt(y))
                return;
        }
    }

private:
    static ImageId activeImageWithArea()
    {
        kit::syncArea();
        return kit::activeImage();
    }

    bool changeLine(int16_t y)
    {
        if (IMGETLINE(target_.id(), y, levels_.data(), IML_BYTES) != IMG_OK)
            return false;
        for (uint8_t& level : levels_)
            level = table_[level];
        // The whole line was read and mapped, but only its part inside the area is written back.
        return ARZPUTLINE(target_.id(), target_.area(), y, levels_.data(), IML_BYTES) == IMG_OK;
    }

    GrayLut table_;
    AreaInstance target_;
    std::vector<uint8_t> levels_;
    std::optional<kit::UndoableChange> change_;
};

} // namespace

void apply(const Threshold& threshold, const ProgressBlock* progress)
{
    TableApplier(kThresholdTitle, tableOf(threshold)).changePixels(progress, Pace::SkipTenths);
    kit::redisplay(kit::activeWindow());
}

void apply(const Stretch& stretch, const ProgressBlock* progress, Pace pace)
{
    TableApplier applier(kStretchTitle, tableOf(stretch));
    const Instance& target = applier.target();
    if (target.type() == IMT_PALETTE) {
        applier.changePalette();
    } else {
        target.send(IMC_PREPAREWRITE, 2);
        applier.changePixels(progress, pace);
    }
    target.image().setModified(true);
    // The stretch is now in the image itself, so the display table is reset before the data change
    // is announced.
    resetDisplayTable(target);
    target.send(IMC_DATACHANGED, 1);
    kit::redisplay(kit::activeWindow());
}

} // namespace qv::contrast
