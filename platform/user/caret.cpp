/*
 * Keeps the one caret and draws it by inverting pixels, so that a second inversion erases it. A
 * change to what is seen therefore calls invertIfShown before it, with the old state, and after
 * it, with the new. Blinking is timed from the last SetCaretPos and stops after a while.
 */
#include "platform/kernel/clock.h"
#include "platform/user/internal/exposure.h"

using namespace qv;

namespace {

struct Caret {
    HWND window;
    POINT position;
    SIZE size;
    // Counts hides: a new caret needs one ShowCaret, and each further HideCaret needs one more.
    int hidden = 1;
    bool blinkedOff = false;
    uint64_t movedAt = 0;
};

Caret caret;

void invertIfShown()
{
    if (caret.window && caret.hidden == 0 && !caret.blinkedOff)
        InvertRect(WindowContext(caret.window),
                   rectAt(caret.position.x, caret.position.y, caret.size.width, caret.size.height));
}

bool ownsCaret(HWND window)
{
    // A null window stands for whichever has the caret.
    return caret.window && (!window || window == caret.window);
}

} // namespace

void qv::user::forgetCaret(HWND window)
{
    if (caret.window == window)
        caret = {};
}

std::optional<uint32_t> qv::user::blinkCaret()
{
    constexpr uint64_t kPhase = 530;
    constexpr uint64_t kPhases = 20;
    if (!caret.window || clockIsVirtual())
        return std::nullopt;

    const uint64_t age = milliseconds() - caret.movedAt;
    const bool blinking = age / kPhase < kPhases;
    // At an age of 1200 ms the phase is 2, so the caret is on and the next change is 390 ms away.
    // From 10600 ms it stays on.
    if (const bool off = blinking && age / kPhase % 2 == 1; off != caret.blinkedOff) {
        invertIfShown();
        caret.blinkedOff = off;
        invertIfShown();
    }
    return blinking ? std::optional<uint32_t>(kPhase - age % kPhase) : std::nullopt;
}

void CreateCaret(HWND window, int width, int height)
{
    if (!IsWindow(window))
        return;
    DestroyCaret();
    caret = {.window = window, .size = makeSize(std::max(width, 1), height)};
}

void DestroyCaret()
{
    invertIfShown();
    caret = {};
}

void SetCaretPos(int x, int y)
{
    invertIfShown();
    caret.position = makePoint(x, y);
    caret.blinkedOff = false;
    caret.movedAt = milliseconds();
    invertIfShown();
}

void GetCaretPos(POINT* point)
{
    *point = caret.position;
}

void ShowCaret(HWND window)
{
    if (!ownsCaret(window) || caret.hidden == 0)
        return;
    --caret.hidden;
    invertIfShown();
}

void HideCaret(HWND window)
{
    if (!ownsCaret(window))
        return;
    // Erased while it still counts as shown; after the increment this call would do nothing.
    invertIfShown();
    ++caret.hidden;
}
