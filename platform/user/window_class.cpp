/*
 * Keeps the one list of window classes, which is shared by all modules and searched by name
 * without regard to case. Registering adds a private copy of the description, and the class words
 * are read and written in that copy. When a module unloads, its classes pass to another running
 * copy of it or go, after the windows that depend on the module.
 */
#include "platform/kernel/text.h"
#include "platform/user/internal/tree.h"

using namespace qv;
using namespace qv::user;

namespace {

using Classes = std::vector<std::shared_ptr<WindowClass>>;

std::shared_ptr<WindowClass> makeClass(const WNDCLASS& description)
{
    auto made = std::make_shared<WindowClass>(WindowClass{
        description.lpszClassName, std::string(textOrEmpty(description.lpszMenuName)), description});
    // Points the copy at its own strings, so the caller's need not last. This waits until the
    // object is in its final place, because a short string keeps its characters inside itself and
    // moving it would leave the pointers behind.
    made->description.lpszClassName = made->name.c_str();
    made->description.lpszMenuName = made->menuName.empty() ? nullptr : made->menuName.c_str();
    return made;
}

void dropModule(HINSTANCE module);

Classes& classes()
{
    // Made on first use, together with the unload hook, and never deleted. The two built-in
    // classes name no module.
    static Classes& all = *[] {
        onModuleUnload(dropModule);
        return new Classes{makeClass({.lpfnWndProc = mdiClientProcedure,
                                      .hbrBackground = GetSysColorBrush(COLOR_APPWORKSPACE),
                                      .lpszClassName = "MDICLIENT"}),
                           makeClass({.lpfnWndProc = popupMenuProcedure, .lpszClassName = kPopupMenuClass})};
    }();
    return all;
}

/// The classes of a program's module pass to another instance of it that still runs.
void bequeathClasses(HINSTANCE module)
{
    const HINSTANCE heir = otherCopyOf(module);
    if (!heir)
        return;
    for (const auto& each : classes()) {
        WNDCLASS& description = each->description;
        if (description.hInstance == module) {
            description.hInstance = heir;
            // The procedure must move to the heir's code too, or it would point into the module
            // being unloaded.
            description.lpfnWndProc = reinterpret_cast<WNDPROC>(
                sameAddressIn(heir, reinterpret_cast<void*>(description.lpfnWndProc)));
        }
    }
}

void dropModule(HINSTANCE module)
{
    bequeathClasses(module);
    const auto belongs = [module](const Window& window) {
        // A window already being destroyed is passed over, or the loop below could find it again
        // without end.
        return !window.dying &&
               (window.module == module || window.windowClass->description.hInstance == module);
    };
    // Searches afresh each time, as one destruction can take other windows with it.
    while (const HWND window = findWindowIf(belongs))
        DestroyWindow(window);
    std::erase_if(classes(), [module](const auto& each) { return each->description.hInstance == module; });
}

uint16_t* classWord(HWND handle, int index)
{
    const Window* window = findWindow(handle);
    if (!window)
        return nullptr;
    // The description belongs to the class, so a word set through one window changes it for all
    // windows of that class.
    WNDCLASS& description = window->windowClass->description;
    switch (index) {
    case GCW_HBRBACKGROUND:
        return &description.hbrBackground.value;
    case GCW_HCURSOR:
        return &description.hCursor.value;
    case GCW_HICON:
        return &description.hIcon.value;
    case GCW_STYLE:
        return &description.style;
    default:
        return nullptr;
    }
}

} // namespace

std::shared_ptr<WindowClass> qv::user::findClass(std::string_view name)
{
    const auto found = std::ranges::find_if(
        classes(), [name](const auto& each) { return equalsIgnoringCase(each->name, name); });
    return found == classes().end() ? nullptr : *found;
}

bool RegisterClass(const WNDCLASS* description)
try {
    const std::string_view name = textOrEmpty(description->lpszClassName);
    if (name.empty() || !description->lpfnWndProc || description->cbWndExtra < 0 || findClass(name))
        return false;
    classes().push_back(makeClass(*description));
    return true;
} catch (const std::bad_alloc&) {
    // A failed `push_back` leaves the list as it was.
    return false;
}

bool GetClassInfo(HINSTANCE /*module*/, std::string_view name, WNDCLASS* description)
{
    const auto found = findClass(name);
    // The copied name pointers still refer to the class's own strings.
    if (found)
        *description = found->description;
    return found != nullptr;
}

std::string GetClassName(HWND handle)
{
    const Window* window = findWindow(handle);
    return window ? window->windowClass->name : "";
}

uint16_t GetClassWord(HWND window, int index)
{
    const uint16_t* word = classWord(window, index);
    return word ? *word : 0;
}

uint16_t SetClassWord(HWND window, int index, uint16_t value)
{
    uint16_t* word = classWord(window, index);
    return word ? std::exchange(*word, value) : 0;
}
