/*
 * Fills combo boxes with the halftone styles and with the screens of one style. Ordered screens
 * are labelled by line frequency at the given resolution, worked out from their period, and the
 * other styles by fixed texts. Both exported functions build their list of strings and pass it to
 * fill.
 */
#include "common/utility.h"
#include "imaging/tovconv/screens.h"
#include "imaging/tovconv/tovconv.h"
#include "platform/controls/combo_box.h"
#include "platform/kernel/text.h"
#include "platform/user/user.h"

#include <span>

namespace {

// The order is that of the list, so a selected index of 5 shows "Error Diffusion".
constexpr std::array kStyleNames{"Angle Dot Screen", "Flat Dot Screen",  "Angle Line Screen",
                                 "Horz Line Screen", "Vert Line Screen", "Error Diffusion",
                                 "Threshold"};
constexpr std::array kDiffusionNames{" 4 weights", "12 weights", "Fuzzy", "Random"};

/// How far apart the lines of an ordered screen lie, in 1/256 of a pixel.
int32_t periodOf(int style, int screen)
{
    const int side = qv::conv::screenSide(style, screen);
    constexpr int kDiagonal = 181; // 256 / sqrt(2)
    // An angled screen's side is first made even, so sides 6 and 7 both give 6 * 181 = 1086.
    return qv::conv::isAngled(style) ? (side & ~1) * kDiagonal : side * 256;
}

std::string screenLabel(int style, int screen, int dpi)
{
    // The period is in 1/256 of a pixel, hence dpi * 256. At 300 dpi, 76800 / 1086 gives 70 after
    // cutting the fraction. The width of three pads short numbers so that they line up.
    if (style >= 0 && style < HTS_DIFFUSION)
        return qv::formatText("%3d lpi", dpi * 256 / periodOf(style, screen));
    if (style == HTS_DIFFUSION)
        return kDiffusionNames.at(screen);
    return style == HTS_THRESHOLD ? "At mid gray" : qv::formatText("Screen %d", screen + 1);
}

void fill(HWND comboBox, std::span<const std::string> items, int selected)
{
    // Emptying the box first lets it be filled again without doubling its items.
    SendMessage(comboBox, CB_RESETCONTENT);
    for (const std::string& item : items)
        SendMessage(comboBox, CB_ADDSTRING, 0, qv::toParam(item.c_str()));
    // The choice is an index, so the items must already be there.
    SendMessage(comboBox, CB_SETCURSEL, selected);
}

} // namespace

void UTLHTTYPES(HWND comboBox, int16_t selected)
{
    fill(comboBox, std::vector<std::string>(kStyleNames.begin(), kStyleNames.end()), selected);
}

void UTLHTSCREENS(HWND comboBox, int16_t style, int16_t selected, int16_t dpi)
{
    std::vector<std::string> labels;
    labels.reserve(qv::conv::kScreensPerStyle);
    for (int screen = 0; screen < qv::conv::kScreensPerStyle; ++screen)
        labels.push_back(screenLabel(style, screen, dpi));
    fill(comboBox, labels, selected);
}
