// UTILITY, the host's library of small services.
#pragma once

#include "platform/gdi/types.h"
#include "platform/user/messages.h"

/// A rectangle that may reach far beyond the screen. All four edges belong to it.
struct LongRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    constexpr bool operator==(const LongRect&) const = default;
};

/// Coordinates that do not fit their type saturate, here and below.
QV_EXPORT void UTLRECTTOLONG(LongRect* dst, const RECT* src);
QV_EXPORT void UTLRECTFROMLONG(RECT* dst, const LongRect* src);
QV_EXPORT void UTLOFFSETLRECT(LongRect* rect, int32_t dx, int32_t dy);
/// Grows it on every side; negative amounts shrink it.
QV_EXPORT void UTLINFLATELRECT(LongRect* rect, int32_t dx, int32_t dy);
/// Non-zero when the point lies inside or on an edge.
QV_EXPORT int16_t UTLPTINLRECT(const LongRect* rect, POINT point);

/// The class of the spin control that loading this library registers: two arrows, one above the other,
/// that send WM_COMMAND to their parent with one of these codes in the high word of lParam. A step repeats
/// while its arrow, or with the focus its arrow key, is held, and the release ends the series. The control
/// changes nothing itself.
inline constexpr const char* SPIN_CLASS = "BrennSpin";
enum SpinNotification : int16_t { SPIN_UP = 0, SPIN_DOWN = 1, SPIN_ENDED = 3 };

/// Shows the wait cursor until `UTLENDBUSY` is given the answer. Pairs may be nested.
QV_EXPORT uint16_t UTLBEGINBUSY();
QV_EXPORT void UTLENDBUSY(uint16_t token);

/// Makes a freshly filled combo box ready for use: one without a choice shows its first item.
QV_EXPORT void UTLCOMBOSETUP(HWND comboBox);

/// Puts a dialog in the middle of its owner, or of the screen when it has none, and wholly on the screen.
QV_EXPORT void UTLCENTERDIALOG(HWND dialog);

// Tests of what a person is typing into an edit field: an empty text and a lone sign pass, so that a
// number can be begun. Blanks do not pass.

/// Non-zero for decimal digits after an optional sign.
QV_EXPORT int16_t UTLISINTEGER(const char* text);
/// Non-zero for decimal digits with at most one point among them, after an optional sign.
QV_EXPORT int16_t UTLISREAL(const char* text);
/// The decimal number that the text begins with, times `factor`, rounded; 0 when there is none. It
/// saturates.
QV_EXPORT int32_t UTLPARSESCALED(const char* text, int32_t factor);

/// Removes the marks of a menu item's mnemonic in place: "&" goes, and "&&" becomes "&".
QV_EXPORT void UTLSTRIPMNEMONIC(char* text);

/// Fills a combo box with the names of the halftone styles 0 to 6, in the order of their numbers, and
/// chooses one. Whatever it held before goes.
QV_EXPORT void UTLHTTYPES(HWND comboBox, int16_t selected);
/// Fills a combo box with the labels of a style's four screens and chooses one. The ordered screens are
/// labelled by the lines per inch that they give at `dpi`.
QV_EXPORT void UTLHTSCREENS(HWND comboBox, int16_t style, int16_t selected, int16_t dpi);
