// Where the parts of the range slider lie, and how they look.
#include "controls/knobwell/range_slider.h"
#include "controls/knobwell/thumb_art.h"

namespace qv::knobwell {
namespace {

/// For the number and the plus buttons beyond the track.
constexpr int kRoomAtUpperEnd = 20;
constexpr int kTextGap = 2;

// The far ends get one pixel more because a filled rectangle leaves out its right and bottom
// edges. In a 17 by 17 button at the origin, the bar covers x 4 to 13 at y 8.
void drawStepButton(HDC dc, const RECT& rect, bool plus)
{
    constexpr int kInset = 4;
    const int x = (rect.left + rect.right) / 2;
    const int y = (rect.top + rect.bottom) / 2;
    frameRect(dc, rect, kBlack);
    fillRect(dc, makeRect(rect.left + kInset, y, rect.right - kInset + 1, y + 1), kBlack);
    if (plus)
        fillRect(dc, makeRect(x, rect.top + kInset, x + 1, rect.bottom - kInset + 1), kBlack);
}

} // namespace

// Sizes follow from the thickness: at 36, the track is 12 wide and lies from 10 to 22 across, and
// the step buttons are about 17 wide. A vertical slider has the first thumb's places on the left
// and the second's on the right; a horizontal one has them above and below the track.
void RangeSlider::layOut()
{
    const int third = thickness() / 3;
    const int side = (thickness() + 1) / 2 - third / 2 - 2;
    track_ = rectBetween(kRoomAtUpperEnd, length() - third - kRoomAtUpperEnd, side, side + third);
    // This has to come before the sides are set, since a vertical slider's bands copy the track's
    // ends.
    makeRoomForLabel("HHHHH");

    const int size = third + 5;
    const auto [left, top, right, bottom] = inflated(clientRect(window_), -1, -1);
    const RECT bottomLeft = makeRect(left, bottom - size, left + size, bottom);
    if (vertical_) {
        sides_[kFirst] = {bottomLeft,
                          rectAt(left, top, size + 1, size + 1),
                          {left, track_.top, track_.left, track_.bottom}};
        sides_[kSecond] = {makeRect(right - size - 1, bottom - size - 1, right, bottom),
                           makeRect(right - size - 1, top, right, top + size + 1),
                           {track_.right, track_.top, right, track_.bottom}};
    } else {
        const int plusLeft = right - size + 1;
        sides_[kFirst] = {rectAt(left, top, size, size), makeRect(plusLeft, top, right, top + size + 1),
                          makeRect(left + size + 1, top, plusLeft, track_.top)};
        sides_[kSecond] = {bottomLeft, makeRect(plusLeft, bottom - size + 1, right, bottom),
                           makeRect(left + size + 1, track_.bottom, plusLeft, bottom)};
    }
}

/// Moves the lower end of the track clear of the minus buttons and the labels.
void RangeSlider::makeRoomForLabel(std::string_view widest)
{
    const int third = thickness() / 3;
    if (vertical_)
        track_.bottom = clampToShort(length() - third - fontMetrics(font_).tmHeight);
    else
        track_.left = clampToShort(textWidth(widest, font_) + third);
}

// A pixel kept from a drag takes precedence over the value. Otherwise a vertical slider counts
// back from the end: on a track from 20 to 120 with a range of 0 to 100, the value 25 lies at 95.
int RangeSlider::pixelOf(Which which) const
{
    const int offset = range_.offsetOf(thumbs_[which].value, trackLength());
    return thumbs_[which].pixel.value_or(vertical_ ? trackEnd() - offset : trackStart() + offset);
}

POINT RangeSlider::centreOf(Which which) const
{
    constexpr int kFromEdge = 3;
    return pointAt(pixelOf(which), which == kFirst ? kFromEdge : thickness() - kFromEdge);
}

// The pairing has to match the DragThumb chosen in grab, so that the cursor pictures the thumb it
// replaces.
const BitmapArt& RangeSlider::artOf(Which which) const
{
    if (vertical_)
        return which == kFirst ? kLeftThumb : kRightThumb;
    return which == kFirst ? kTopThumb : kBottomThumb;
}

void RangeSlider::paint(HDC dc) const
{
    SelectObject(dc, font_);
    SetBkMode(dc, TRANSPARENT);
    for (const Side& side : sides_) {
        drawStepButton(dc, side.minus, false);
        drawStepButton(dc, side.plus, true);
    }
    // Inverts nothing while no button is held, as the rectangle is then empty. It has to follow
    // the drawing of the buttons, which would cover it.
    InvertRect(dc, heldButton_);

    if (range_.enabled) {
        paintSelection(dc);
        paintScale(dc);
    } else {
        constexpr int kCorner = 4;
        SelectObject(dc, GetStockObject(GRAY_BRUSH));
        RoundRect(dc, track_.left, track_.top, track_.right, track_.bottom, kCorner, kCorner);
    }
    for (const Which which : {kFirst, kSecond}) {
        // The cursor stands in for a dragged thumb, so only its label is painted, which keeps
        // showing the value as it changes.
        if (!isDragging() || which != active_)
            drawThumb(dc, artOf(which), centreOf(which), SRCAND);
        paintLabel(dc, which);
    }
}

// The selection is black on a white line two pixels wide. It lies between the thumbs, or outside
// them when they have crossed: a horizontal slider with first 20 and second 80 in a range of 0 to
// 100 shows 0 to 20 and 80 to 100 in black.
void RangeSlider::paintSelection(HDC dc) const
{
    const int middle = across(makePoint((track_.left + track_.right) / 2, (track_.top + track_.bottom) / 2));
    const auto stretch = [&](int start, int end, COLORREF colour) {
        fillRect(dc, rectBetween(start, end, middle - 1, middle + 1), colour);
    };
    stretch(trackStart(), trackEnd(), kWhite);
    if (areCrossed()) {
        stretch(trackStart(), pixelOf(kFirst), kBlack);
        stretch(pixelOf(kSecond), trackEnd(), kBlack);
    } else {
        stretch(pixelOf(kSecond), pixelOf(kFirst), kBlack);
    }
}

void RangeSlider::paintScale(HDC dc) const
{
    for (const int end : {trackStart(), trackEnd()}) {
        fillRect(dc,
                 rectBetween(end, end + 1, across({track_.left, track_.top}),
                             across({track_.right, track_.bottom})),
                 kBlack);
        // The upper value belongs to the start of a vertical track and to the end of a horizontal
        // one. Numbers and labels show values as stored, so in a reversed range of 0 to 100 a
        // label of 30 goes with a reported 70.
        const std::string number =
            std::to_string((end == trackStart()) == vertical_ ? range_.upper : range_.lower);
        const POINT corner = placeOfNumber(end, GetTextExtent(dc, number));
        TextOut(dc, corner.x, corner.y, number);
    }
}

/// Centred on its tick; a vertical slider has no room there, so its numbers give way to button and label.
POINT RangeSlider::placeOfNumber(int tick, SIZE size) const
{
    if (!vertical_)
        return makePoint(tick - size.width / 2, track_.bottom + kTextGap);
    // With a thickness of 36, a length of 200 and text 16 high, the second label starts at 161, so
    // the number for a tick at 172 moves up from 164 to 145. If the limits conflict, clearing the
    // plus button wins, because std::max is applied last.
    const int highest = sides_[kSecond].plus.bottom;
    const int lowest = labelOf(kSecond).top - size.height;
    return makePoint(std::min(track_.right + kTextGap, thickness() - size.width),
                     std::max(highest, std::min(tick - size.height / 2, lowest)));
}

// The width is measured from the upper end of the range and not from the thumb's value, so the box
// stays the same size while the value changes.
RECT RangeSlider::labelOf(Which which) const
{
    constexpr int kRightMargin = 5;
    const int width = textWidth(std::to_string(range_.upper), font_);
    const int height = fontMetrics(font_).tmHeight;
    const RECT& minus = sides_[which].minus;
    const bool first = which == kFirst;
    if (vertical_)
        return rectAt(first ? kTextGap : thickness() - width - kRightMargin,
                      minus.top - height - 2 * kTextGap, width, height);
    return rectAt(minus.right + kTextGap, first ? minus.top + kTextGap : minus.bottom - height - kTextGap,
                  width, height);
}

void RangeSlider::paintLabel(HDC dc, Which which) const
{
    const RECT label = labelOf(which);
    // The text is drawn with a transparent background, so the box has to be filled first.
    fillRect(dc, label, kLightGray);
    TextOut(dc, label.left, label.top, std::to_string(thumbs_[which].value));
}

} // namespace qv::knobwell
