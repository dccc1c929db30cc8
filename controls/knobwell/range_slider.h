#pragma once

#include "controls/knobwell/slider_base.h"

#include <array>

namespace qv::knobwell {

/// The slider with two thumbs. Unless they have crossed, the first is the further one along the axis:
/// the right one, or the lower one of a vertical slider.
class RangeSlider : public SliderBase {
public:
    explicit RangeSlider(HWND window) : SliderBase(window, KNBM_RANGESLIDER) {}

    void setUp(bool vertical, const ValueRange& range, bool mayCross, int first, int second);
    LRESULT handle(uint16_t message, WPARAM wParam, LPARAM lParam) override;

private:
    enum Which { kFirst, kSecond };

    /// The places that belong to one thumb.
    struct Side {
        RECT minus;
        RECT plus;
        RECT band;
    };

    void layOut();
    void makeRoomForLabel(std::string_view widest);
    int pixelOf(Which which) const;
    POINT centreOf(Which which) const;
    RECT labelOf(Which which) const;
    POINT placeOfNumber(int tick, SIZE size) const;
    const BitmapArt& artOf(Which which) const;
    bool areCrossed() const;

    void paint(HDC dc) const override;
    void paintSelection(HDC dc) const;
    void paintScale(HDC dc) const;
    void paintLabel(HDC dc, Which which) const;

    void press(POINT pointer) override;
    void grab(POINT pointer);
    void moveTo(int pixel);
    void track(int pixel) override;
    void drop() override;
    void holdButton(const RECT& button, int direction);
    void step(int direction);

    LRESULT position() const override;
    void setPosition(LPARAM position) override;
    void fitThumbs() override;

    bool mayCross_ = false;
    HFONT font_;
    std::array<Thumb, 2> thumbs_;
    std::array<Side, 2> sides_;
    /// The thumb of the last press.
    Which active_ = kFirst;
    /// Empty unless a step button is held.
    RECT heldButton_;
};

} // namespace qv::knobwell
