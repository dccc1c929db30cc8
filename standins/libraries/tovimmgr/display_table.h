#pragma once

#include "common/tovimmgr.h"

namespace qv::immgr {

/// An image's display table and the settings it is built from. Colour images have a master channel,
/// which acts first, and one each for red, green and blue.
class DisplayTable {
public:
    explicit DisplayTable(PixelType type);

    int16_t channelCount() const { return channelCount_; }
    /// Null for a channel that the image does not have.
    LutParams* channel(int index);
    bool resetChannel(int index);
    void build();

    DisplayLut lut{kIdentityLut, kIdentityLut, kIdentityLut};

private:
    int16_t channelCount_;
    std::array<LutParams, 4> channels_;
};

} // namespace qv::immgr
