// The numeric entry control in an extension's dialog.
#pragma once

#include "common/pixel.h"
#include "controls/numbrel/numbrel.h"
#include "platform/dialogs/dialogs.h"
#include "platform/user/input.h"

namespace qv::kit {

/// A field without a caption of its own, for a `Label` to stand beside.
struct Number : ui::Custom {
    explicit Number(int id) : Number(id, 4) {}
    Number(int id, int digits, const auto&... options)
        : Custom(id, "NUMBRELWCLASS", ui::Chars{digits + kRoomForButtons}, options...)
    {
    }

private:
    static constexpr int kRoomForButtons = 8;
};

/// Lets a `Number` take fractions.
inline constexpr ui::Style Real{NUMS_FLOAT};

inline void setNumber(HWND dialog, int id, double value)
{
    SendDlgItemMessage(dialog, id, NUMM_SETVALUE, 0, toParam(&value));
}

inline void setNumber(HWND dialog, int id, double value, double minimum, double maximum)
{
    SendDlgItemMessage(dialog, id, NUMM_SETMIN, 0, toParam(&minimum));
    SendDlgItemMessage(dialog, id, NUMM_SETMAX, 0, toParam(&maximum));
    setNumber(dialog, id, value);
}

inline double numberIn(HWND dialog, int id)
{
    double value = 0;
    SendDlgItemMessage(dialog, id, NUMM_GETVALUE, 0, toParam(&value));
    return value;
}

inline int16_t wholeNumberIn(HWND dialog, int id)
{
    return clampToShort(truncateToInt(numberIn(dialog, id)));
}

/// Answers EN_UPDATE of an edit field whose text must stay `valid`, such as a number that UTILITY accepts: a
/// failing keystroke is undone with a beep. Each keystroke is a step of undo of its own, so that undoing one
/// never takes what was typed before it.
inline void refuseBadTyping(HWND dialog, int id, bool valid)
{
    if (!valid) {
        SendDlgItemMessage(dialog, id, EM_UNDO);
        MessageBeep();
    }
    SendDlgItemMessage(dialog, id, EM_EMPTYUNDOBUFFER);
}

/// Whether a field's WM_COMMAND says that it has a new value to take over.
constexpr bool isNewNumber(LPARAM notification)
{
    return HIWORD(notification) == NUMN_SPINRELEASE || HIWORD(notification) == NUMN_EDITEND;
}

} // namespace qv::kit
