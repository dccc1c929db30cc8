#pragma once

#include "standins/host/documents/document.h"
#include "standins/host/panels/measured_values.h"
#include "standins/host/panels/panel.h"

#include <array>

namespace qv::host {

/// An image's calibrated values along a line, as they were when they were last sampled.
class ProfilePanel : public Panel {
public:
    /// What `QvProfSetAttr` changes.
    enum class Attribute : int16_t { Model };

    /// Along the middle row of the image's area.
    explicit ProfilePanel(const Document& document);

    /// Samples the image again; throws `UserError` once it is closed.
    void sample();
    /// Both ends lie inside the image.
    void moveLine(POINT from, POINT to);
    void set(int16_t attribute, int16_t value);

    const ChannelValues& values() const { return values_; }

private:
    const Document& document() const;
    void paint(HDC dc, const RECT& client) const override;

    int imageNumber_;
    std::array<POINT, 2> line_;
    ChannelValues values_;
};

} // namespace qv::host
