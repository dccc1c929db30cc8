/*
 * Registers the window classes of the controls and creates their windows. Registration runs at
 * library entry and again before each child is created, so repeating it must do no harm.
 */
#include "controls/knobwell/classes.h"

#include "controls/knobwell/drag_cursor.h"

namespace qv::knobwell {
namespace {

bool registerOnce(const char* name, WNDPROC procedure, uint16_t style, HBRUSH background)
{
    WNDCLASS description{.style = style,
                         .lpfnWndProc = procedure,
                         .hInstance = thisModule(),
                         .hbrBackground = background,
                         .lpszClassName = name};
    // Registering a name twice fails. That is accepted if the existing class has the same
    // procedure, but not if another class holds the name.
    return RegisterClass(&description) ||
           (GetClassInfo(thisModule(), name, &description) && description.lpfnWndProc == procedure);
}

bool registerClasses()
{
    const HBRUSH background = GetStockObject(LTGRAY_BRUSH);
    // Without CS_DBLCLKS the button would get no double-click messages. It needs no background
    // brush because it paints a bitmap.
    return registerOnce(kButtonClass, BUTTONCNTLWNDPROC, CS_DBLCLKS, {}) &&
           registerOnce(kSliderClass, SLIDCNTLWNDPROC, 0, background) &&
           registerOnce(kRangeSliderClass, SLIDCNTL1DWNDPROC, 0, background);
}

} // namespace

HWND createChild(const char* className, const char* text, HWND parent, uint16_t id, const RECT& rect)
{
    // A program that merely links the library has not run its entry.
    if (!registerClasses())
        return {};
    return CreateWindow(className, text, WS_CHILD | WS_VISIBLE, rect.left, rect.top, widthOf(rect),
                        heightOf(rect), parent, id, thisModule());
}

} // namespace qv::knobwell

QV_EXPORT int16_t LIBMAIN(HINSTANCE /*module*/)
{
    return qv::knobwell::registerClasses() && qv::knobwell::readCursorMasks();
}
