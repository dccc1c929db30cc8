#include "platform/gdi/screen.h"
#include "platform/kernel/text.h"
#include "platform/user/internal/tree.h"

#include <cstring>

using namespace qv;
using namespace qv::user;

namespace {

intptr_t namedValue(const Window& window, int index)
{
    switch (index) {
    case GWL_WNDPROC:
        return reinterpret_cast<intptr_t>(window.procedure);
    case GWW_HINSTANCE:
        return window.module.value;
    case GWW_HWNDPARENT:
        return (window.has(WS_CHILD) ? GetParent(window.handle) : window.owner).value;
    case GWW_ID:
        return window.id;
    case GWL_STYLE:
        return window.style;
    case GWL_EXSTYLE:
        return window.exStyle;
    default:
        return 0;
    }
}

void setNamedValue(Window& window, int index, intptr_t value)
{
    if (index == GWL_WNDPROC && value) {
        window.procedure = reinterpret_cast<WNDPROC>(value);
    } else if (index == GWW_ID) {
        window.id = LOWORD(value);
    } else if (index == GWL_STYLE) {
        window.style = (static_cast<uint32_t>(value) & ~WS_CHILD) | (window.style & WS_CHILD);
        invalidateScreenViews();
        place(window, window.rect);
    } else if (index == GWL_EXSTYLE) {
        window.exStyle = static_cast<uint32_t>(value);
        invalidateScreenViews();
    }
}

/// Answers the value at that index, and then stores the replacement if there is one.
template <class T>
T access(HWND handle, int index, std::optional<T> replacement)
{
    const auto window = shareWindow(handle);
    T value = 0;
    if (window && index < 0) {
        value = static_cast<T>(namedValue(*window, index));
        if (replacement)
            setNamedValue(*window, index, *replacement);
    } else if (window && index + sizeof(T) <= window->extraBytes.size()) {
        std::memcpy(&value, &window->extraBytes[index], sizeof(T));
        if (replacement)
            std::memcpy(&window->extraBytes[index], &*replacement, sizeof(T));
    }
    return value;
}

} // namespace

intptr_t GetWindowLong(HWND window, int index)
{
    return access<intptr_t>(window, index, std::nullopt);
}

intptr_t SetWindowLong(HWND window, int index, intptr_t value)
{
    return access<intptr_t>(window, index, value);
}

uint16_t GetWindowWord(HWND window, int index)
{
    return access<uint16_t>(window, index, std::nullopt);
}

uint16_t SetWindowWord(HWND window, int index, uint16_t value)
{
    return access<uint16_t>(window, index, value);
}

bool SetProp(HWND handle, std::string_view name, intptr_t value)
try {
    Window* window = findWindow(handle);
    if (window)
        window->properties[lowerCase(name)] = value;
    return window != nullptr;
} catch (const std::bad_alloc&) {
    return false;
}

intptr_t GetProp(HWND handle, std::string_view name)
{
    if (const Window* window = findWindow(handle)) {
        for (const auto& [key, value] : window->properties) {
            if (equalsIgnoringCase(key, name))
                return value;
        }
    }
    return 0;
}

intptr_t RemoveProp(HWND handle, std::string_view name)
{
    const intptr_t value = GetProp(handle, name);
    if (Window* window = findWindow(handle))
        std::erase_if(window->properties,
                      [name](const auto& each) { return equalsIgnoringCase(each.first, name); });
    return value;
}

std::string GetWindowText(HWND window)
{
    const LRESULT length = std::clamp<LRESULT>(SendMessage(window, WM_GETTEXTLENGTH), 0, UINT16_MAX - 1);
    std::string text(length + 1, '\0');
    SendMessage(window, WM_GETTEXT, static_cast<WPARAM>(text.size()), toParam(text.data()));
    text.resize(std::strlen(text.c_str()));
    return text;
}

void SetWindowText(HWND window, std::string_view text)
{
    SendMessage(window, WM_SETTEXT, 0, toParam(std::string(text).c_str()));
}

namespace qv {

uint32_t windowStyle(HWND window)
{
    return static_cast<uint32_t>(GetWindowLong(window, GWL_STYLE));
}

WNDPROC subclassWindow(HWND window, WNDPROC procedure)
{
    return reinterpret_cast<WNDPROC>(
        SetWindowLong(window, GWL_WNDPROC, reinterpret_cast<intptr_t>(procedure)));
}

void setAttachment(HWND handle, const void* key, std::shared_ptr<void> object)
{
    if (Window* window = findWindow(handle))
        window->attachments[key].swap(object);
}

std::shared_ptr<void> attachment(HWND handle, const void* key)
{
    const Window* window = findWindow(handle);
    return window && window->attachments.contains(key) ? window->attachments.at(key) : nullptr;
}

} // namespace qv
