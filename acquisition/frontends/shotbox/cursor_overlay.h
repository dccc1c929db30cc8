#pragma once

#include "platform/gdi/bitmap.h"

namespace qv::shotbox {

/// The mouse pointer drawn into the frame buffer, which does not hold it, for as long as this lasts; the
/// pixels beneath come back afterwards.
class CursorOverlay {
public:
    explicit CursorOverlay(bool wanted);
    ~CursorOverlay();
    CursorOverlay(const CursorOverlay&) = delete;
    CursorOverlay& operator=(const CursorOverlay&) = delete;

private:
    OwnedContext screen_;
    OwnedBitmap saved_;
    OwnedContext savedContext_;
    RECT where_{};
};

} // namespace qv::shotbox
