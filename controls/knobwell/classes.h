#pragma once

#include "controls/ctlkit/control_window.h"
#include "controls/knobwell/knobwell.h"

namespace qv::knobwell {

inline constexpr const char* kButtonClass = "BrennButtonClass";
inline constexpr const char* kSliderClass = "BrennSliderClass";
inline constexpr const char* kRangeSliderClass = "Brenn1DSliderClass";

/// A visible child of one of the classes; no handle on failure.
HWND createChild(const char* className, const char* text, HWND parent, uint16_t id, const RECT& rect);

/// The same, with `settings` passed to the `setUp` of the window's `Control`.
template <class Control>
HWND createControl(const char* className, const char* text, HWND parent, uint16_t id, const RECT& rect,
                   auto&&... settings)
{
    const HWND window = createChild(className, text, parent, id, rect);
    if (const auto control = stateOf<Control>(window))
        control->setUp(std::forward<decltype(settings)>(settings)...);
    return window;
}

} // namespace qv::knobwell
