/*
 * Runs the Stretch dialog from stored settings to changed pixels. stretchAsking reads the settings
 * and lends them to a StretchEditor, which previewProcedure calls for each command of the dialog.
 * The editor changes them in place and shows the result through the image's display table alone.
 * Once the dialog closes the settings are stored, and after OK they are also applied and recorded
 * as a statement.
 */
#include "common/display_table.h"
#include "extensions/kit/statements.h"
#include "extensions/processing/contrast/apply.h"
#include "extensions/processing/contrast/dialogs.h"
#include "extensions/processing/contrast/range_slider.h"

namespace qv::contrast {
namespace {

using namespace ui;

enum Control { kInputSlider = 105, kOutputSlider, kClip, kWrap, kInput, kOutput, kWhole };

// clang-format off
const Dialog declaration{"STRETCH_DIALOG", "Stretch", Column{
    Group{"Map (Input):", SliderFrame{kInputSlider}},
    Group{"To (Output):", SliderFrame{kOutputSlider}},
    Row{Radio{kClip, "Clip"}, Radio{kWrap, "Wrap"}},
    Row{Label{"Range Affected:"}, Radio{kInput, "Input", NewGroup}, Radio{kOutput, "Output"}, Radio{kWhole, "Whole"}},
    Buttons{Button{IDOK, "OK", Default}, Button{IDCANCEL, "Cancel"}}}};
// clang-format on

constexpr std::pair<int, Affected> kAffectedButtons[] = {
    {kInput, Affected::Input}, {kOutput, Affected::Output}, {kWhole, Affected::Whole}};

/// Its preview stands in for the image's display table, which it gives back at the end.
class StretchEditor {
public:
    // Keeps a reference, so what the user sets reaches the caller even after Cancel.
    explicit StretchEditor(Stretch& stretch) : stretch_(stretch) {}
    // Runs when askWithPreview returns, after OK as well, so the old table is back before apply
    // starts.
    ~StretchEditor() { show(saved_); }

    void fill(HWND dialog) const
    {
        // Thumbs may cross because a falling range has a meaning: output 255 to 0 inverts the
        // levels.
        createSlider(dialog, kInputSlider, kInputSlider, stretch_.input, Crossing::Allowed);
        createSlider(dialog, kOutputSlider, kOutputSlider, stretch_.output, Crossing::Allowed);
        CheckDlgButton(dialog, stretch_.wrap ? kWrap : kClip, true);
        for (const auto& [button, affected] : kAffectedButtons)
            CheckDlgButton(dialog, button, affected == stretch_.affected);
    }

    // A slider asks for a new preview when its level really changed; any other control always
    // does.
    bool take(int id, LPARAM notification)
    {
        if (id == kInputSlider || id == kOutputSlider)
            return followSlider(id == kInputSlider ? stretch_.input : stretch_.output, notification);
        if (id == kClip || id == kWrap)
            stretch_.wrap = id == kWrap;
        for (const auto& [button, affected] : kAffectedButtons) {
            if (button == id)
                stretch_.affected = affected;
        }
        return true;
    }

    void preview() const { show(displayLutOf(tableOf(stretch_))); }

private:
    void show(const DisplayLut& table) const
    {
        image_.setDisplayLut(table);
        kit::redisplay(kit::activeWindow());
    }

    Stretch& stretch_;
    Image image_{kit::activeImage()};
    // Must stay declared after image_, from which it is initialised. It is taken at construction,
    // before the first preview replaces the table.
    DisplayLut saved_ = image_.displayLut();
};

Stretch read(const kit::ProfileSection& profile)
{
    // Missing ends give 0 and 255, an end of 300 becomes 255, and an unknown ApplyTo means the
    // whole scale.
    return {readRange(profile, "In-Start", "In-End"), readRange(profile, "Out-Start", "Out-End"),
            profile.number("Wrap", 0) != 0, affectedFrom(profile.number("ApplyTo", 0))};
}

void write(const kit::ProfileSection& profile, const Stretch& stretch)
{
    profile.write("In-Start", stretch.input.start);
    profile.write("In-End", stretch.input.end);
    profile.write("Out-Start", stretch.output.start);
    profile.write("Out-End", stretch.output.end);
    profile.write("Wrap", stretch.wrap);
    // Stored without the wrap bit, which has its own key, so this is 0, 2 or 4.
    profile.write("ApplyTo", static_cast<int>(stretch.affected));
}

} // namespace

void stretchAsking()
{
    const kit::ProfileSection profile(kProfileSection);
    Stretch stretch = read(profile);
    const bool confirmed = askWithPreview<StretchEditor>(declaration, DLGSTRETCH, stretch);
    // Comes before the test for OK, so a cancelled choice is offered again next time.
    write(profile, stretch);
    if (!confirmed)
        return;
    const ProgressBlock progress = kit::progressTitled("Stretching");
    apply(stretch, &progress, Pace::IfLarge);
    // Wrapping adds 1 to the affected range, so Output with wrapping is written as 3; playStretch
    // takes the two apart again. The levels are written as reals because it reads them as such.
    kit::record(formatText("QvLutStretch(%d.0, %d.0, %d.0, %d.0, %d)", stretch.input.start, stretch.input.end,
                           stretch.output.start, stretch.output.end,
                           static_cast<int>(stretch.affected) + stretch.wrap));
}

} // namespace qv::contrast

LRESULT DLGSTRETCH(HWND window, uint16_t message, WPARAM wParam, LPARAM lParam)
{
    return qv::contrast::previewProcedure<qv::contrast::StretchEditor>(window, message, wParam, lParam);
}
