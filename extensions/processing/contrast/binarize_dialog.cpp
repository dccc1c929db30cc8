/*
 * Asks for a range of levels and a polarity, with a live preview, and then binarizes the active
 * image. The dialog edits the caller's threshold in place, while the editor shows the effect
 * through the image's display table and leaves the pixels untouched. Only a confirmed threshold is
 * applied and recorded as a statement.
 */
#include "common/display_table.h"
#include "common/image_memory.h"
#include "common/properties.h"
#include "extensions/kit/statements.h"
#include "extensions/processing/contrast/apply.h"
#include "extensions/processing/contrast/dialogs.h"
#include "extensions/processing/contrast/range_slider.h"

namespace qv::contrast {
namespace {

using namespace ui;

// The slider has no entry in the declaration below; fill creates it within the frame.
enum Control { kFrame = 101, kWhiteOnBlack, kBlackOnWhite, kSlider };

// clang-format off
const Dialog declaration{"BINARY_DIALOG", "Binarize", Column{
    SliderFrame{kFrame},
    Row{Radio{kWhiteOnBlack, "White On Black"}, Radio{kBlackOnWhite, "Black On White"}},
    Buttons{Button{IDOK, "OK", Default}, Button{IDCANCEL, "Cancel"}}}};
// clang-format on

/// Its preview stands in for the image's pseudo-colours, which it gives back at the end.
class BinarizeEditor {
public:
    explicit BinarizeEditor(Threshold& threshold) : threshold_(threshold) {}

    // The body runs before the members are destroyed, so the image has let go of the preview table
    // before table_ releases it.
    ~BinarizeEditor()
    {
        if (colours_)
            image_.setProperty(PROP_DISPLAYLUT, *colours_);
        else
            IMREMOVEPROP(image_.id(), PROP_DISPLAYLUT);
        kit::redisplay(kit::activeWindow());
    }

    void fill(HWND dialog) const
    {
        createSlider(dialog, kFrame, kSlider, threshold_.range, Crossing::Forbidden);
        CheckDlgButton(dialog, threshold_.whiteOnBlack ? kWhiteOnBlack : kBlackOnWhite, true);
    }

    // True after a change of polarity, the slider's own answer for the slider, and false for other
    // controls.
    bool take(int id, LPARAM notification)
    {
        if (id != kWhiteOnBlack && id != kBlackOnWhite)
            return id == kSlider && followSlider(threshold_.range, notification);
        threshold_.whiteOnBlack = id == kWhiteOnBlack;
        return true;
    }

    void preview() const
    {
        *table_ = displayLutOf(tableOf(threshold_));
        image_.setProperty(PROP_DISPLAYLUT, table_.get());
        kit::redisplay(kit::activeWindow());
    }

private:
    Threshold& threshold_;
    Image image_{kit::activeImage()};
    // Must be read before the first preview replaces the property; empty means there was none, and
    // the destructor then removes it.
    std::optional<DisplayLut*> colours_ = image_.property<DisplayLut*>(PROP_DISPLAYLUT);
    ImagePointer<DisplayLut> table_ = makeInImageMemory<DisplayLut>();
};

Threshold read(const kit::ProfileSection& profile)
{
    // Used when the profile holds no range.
    constexpr LevelRange kUpperHalf{128, kTopLevel};
    const LevelRange range = readRange(profile, "Start-Range", "End-Range", kUpperHalf);
    return {{range.low(), range.high()}, profile.number("WhiteOnBlack", 1) != 0};
}

void write(const kit::ProfileSection& profile, const Threshold& threshold)
{
    profile.write("Start-Range", threshold.range.start);
    profile.write("End-Range", threshold.range.end);
    profile.write("WhiteOnBlack", threshold.whiteOnBlack);
}

} // namespace

void binarizeAsking()
{
    const kit::ProfileSection profile(kProfileSection);
    Threshold threshold = read(profile);
    const bool confirmed = askWithPreview<BinarizeEditor>(declaration, DLGBINARY, threshold);
    // Comes before the check, so a cancelled dialog also keeps its last settings.
    write(profile, threshold);
    if (!confirmed)
        return;
    const ProgressBlock progress = kit::progressTitled(kThresholdTitle);
    apply(threshold, &progress);
    // Reached only when apply returns without throwing. A range from 100 to 200 with white on
    // black gives "QvLutBinarize(100, 200, 1)".
    kit::record(formatText("QvLutBinarize(%d, %d, %d)", threshold.range.start, threshold.range.end,
                           threshold.whiteOnBlack));
}

} // namespace qv::contrast

LRESULT DLGBINARY(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    // The editor type must match the one that binarizeAsking gives to askWithPreview along with
    // this procedure.
    return qv::contrast::previewProcedure<qv::contrast::BinarizeEditor>(window, message, wParam, lParam);
}
