#include "platform/user/internal/exposure.h"

using namespace qv;

namespace {

struct Caret {
    HWND window;
    POINT position;
    SIZE size;
    int hidden = 1;
};

Caret caret;

void invertIfShown()
{
    if (caret.window && caret.hidden == 0)
        InvertRect(WindowContext(caret.window),
                   rectAt(caret.position.x, caret.position.y, caret.size.width, caret.size.height));
}

bool ownsCaret(HWND window)
{
    return caret.window && (!window || window == caret.window);
}

} // namespace

void qv::user::forgetCaret(HWND window)
{
    if (caret.window == window)
        caret = {};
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
    invertIfShown();
    ++caret.hidden;
}
