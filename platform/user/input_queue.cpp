#include "platform/kernel/clock.h"
#include "platform/user/hook.h"
#include "platform/user/internal/queues.h"

#include <bitset>
#include <deque>

using namespace qv;
using namespace qv::user;

namespace {

using Keys = std::bitset<256>;

struct Button {
    uint16_t key;
    uint16_t press; ///< the release and the double click are the next two messages
    uint16_t flag;
};

constexpr Button kButtons[] = {{VK_LBUTTON, WM_LBUTTONDOWN, MK_LBUTTON},
                               {VK_RBUTTON, WM_RBUTTONDOWN, MK_RBUTTON},
                               {VK_MBUTTON, WM_MBUTTONDOWN, MK_MBUTTON}};

struct Input {
    std::deque<InputEvent> events;
    Keys downNow;
    /// Pressed since `GetAsyncKeyState` last asked about them.
    Keys pressedSinceAsked;
    Keys downAsFetched;
    InputEvent lastKey;
    Hit lastPress;
    std::shared_ptr<Tracker> tracker;
    bool enabled = true;
    uint64_t latestSerial = 0;
};

Input& input()
{
    static Input& instance = *new Input;
    return instance;
}

bool isKey(const InputEvent& event)
{
    return event.message == WM_KEYDOWN || event.message == WM_KEYUP;
}

bool isPress(const InputEvent& event)
{
    return std::ranges::count(kButtons, event.message, &Button::press) != 0;
}

void noteKeys(const InputEvent& event, Keys& keys)
{
    if (isKey(event))
        keys[static_cast<uint8_t>(event.wParam)] = event.message == WM_KEYDOWN;
    for (const Button& button : kButtons) {
        if (event.message == button.press || event.message == button.press + 1)
            keys[button.key] = event.message == button.press;
    }
}

void enqueue(InputEvent event)
{
    if (!input().enabled)
        return;
    event.serial = ++input().latestSerial;
    event.point = pointerPosition();
    event.time = static_cast<uint32_t>(milliseconds());
    noteKeys(event, input().downNow);
    if (isKey(event) && event.message == WM_KEYDOWN)
        input().pressedSinceAsked[static_cast<uint8_t>(event.wParam)] = true;
    std::deque<InputEvent>& events = input().events;
    if (event.message == WM_MOUSEMOVE && !events.empty() && events.back().message == WM_MOUSEMOVE)
        events.back() = event;
    else
        unlessOutOfMemory([&] { events.push_back(event); });
    noteQueueChange();
}

void take(size_t index)
{
    std::deque<InputEvent>& events = input().events;
    noteKeys(events[index], input().downAsFetched);
    if (events[index].message == WM_KEYDOWN)
        input().lastKey = events[index];
    events.erase(events.begin() + static_cast<ptrdiff_t>(index));
}

WPARAM mouseFlags(const InputEvent& event)
{
    Keys keys = input().downAsFetched;
    noteKeys(event, keys);
    WPARAM flags = (keys[VK_SHIFT] ? MK_SHIFT : 0) | (keys[VK_CONTROL] ? MK_CONTROL : 0);
    for (const Button& button : kButtons)
        flags |= keys[button.key] ? button.flag : 0;
    return flags;
}

Hit targetOf(const InputEvent& event)
{
    if (!isKey(event))
        return GetCapture() ? Hit{GetCapture(), HTCLIENT} : hitTest(event.point);
    const Window* window = findWindow(GetFocus() ? GetFocus() : GetActiveWindow());
    return window && takesInput(*window) ? Hit{window->handle, HTCLIENT} : Hit{};
}

MSG messageFor(const InputEvent& event, const Hit& hit)
{
    MSG message{hit.window, event.message, event.wParam, 0, event.time, event.point};
    if (isKey(event)) {
        const bool withAlt = isKeyDown(VK_MENU) || event.wParam == VK_MENU;
        if ((withAlt && !isKeyDown(VK_CONTROL)) || event.wParam == VK_F10)
            message.message += WM_SYSKEYDOWN - WM_KEYDOWN;
        message.lParam = 1;
        return message;
    }

    const Hit& last = input().lastPress;
    if (event.secondClick && last.window == hit.window && last.part == hit.part &&
        (hit.part != HTCLIENT || GetClassWord(hit.window, GCW_STYLE) & CS_DBLCLKS))
        message.message += WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;

    POINT point = event.point;
    if (event.message != WM_MOUSEWHEEL && hit.part == HTCLIENT) {
        message.wParam = mouseFlags(event);
        ScreenToClient(hit.window, &point);
    } else if (event.message != WM_MOUSEWHEEL) {
        message.message -= WM_MOUSEMOVE - WM_NCMOUSEMOVE;
        message.wParam = hit.part;
    }
    message.lParam = MAKELONG(point.x, point.y);
    return message;
}

/// What comes before a mouse message: the activation and the cursor.
void announceMouse(const InputEvent& event, const Hit& hit)
{
    if (isPress(event))
        input().lastPress = hit;
    if (GetCapture())
        return;
    const LPARAM where = MAKELONG(hit.part, event.message);
    const HWND top = topLevelOf(hit.window);
    if (isPress(event) && SendMessage(hit.window, WM_MOUSEACTIVATE, top.value, where) != MA_NOACTIVATE)
        activate(top, WA_CLICKACTIVE);
    SendMessage(hit.window, WM_SETCURSOR, hit.window.value, where);
}

void refuse(const InputEvent& event)
{
    if (isPress(event))
        MessageBeep();
    if (!isKey(event))
        SetCursor(LoadCursor({}, IDC_ARROW));
}

Hit hitWithin(HWND handle, POINT point)
{
    const auto window = shareWindow(handle);
    if (!window || !window->has(WS_VISIBLE) || !PtInRect(windowOnScreen(*window), point))
        return {};
    if (window->has(WS_DISABLED))
        return window->has(WS_CHILD) ? Hit{} : Hit{handle, HTNOWHERE};

    if (!window->has(WS_MINIMIZE) && PtInRect(clientOnScreen(*window), point)) {
        // By index, since a child may change the list when it is asked.
        for (size_t index = 0; index < window->children.size(); ++index) {
            if (const Hit hit = hitWithin(window->children[index]->handle, point); hit.window)
                return hit;
        }
    }
    const auto part = static_cast<int16_t>(SendMessage(handle, WM_NCHITTEST, 0, MAKELONG(point.x, point.y)));
    return part == HTTRANSPARENT || part == HTNOWHERE ? Hit{} : Hit{handle, part};
}

/// The hooks see each key once, when a loop first fetches it.
bool swallowedByHooks(size_t index, bool remove)
{
    InputEvent& event = input().events[index];
    event.hooked = true;
    const auto key = static_cast<uint16_t>(event.wParam);
    const LPARAM data =
        keyData(key, event.message == WM_KEYDOWN, input().downAsFetched[static_cast<uint8_t>(key)]);
    return callKeyboardHooks(remove ? HC_ACTION : HC_NOREMOVE, key, data) != 0;
}

HTASK taskOfWindow(HWND handle)
{
    const Window* window = findWindow(handle);
    return window && handle != GetDesktopWindow() ? window->task : allTasks().front();
}

/// The task that is to fetch the event, found without asking any window, so that it may be asked for any
/// task at any time.
HTASK ownerOf(const InputEvent& event)
{
    if (const Tracker* tracker = currentTracker())
        return taskOfWindow(tracker->window());
    if (isKey(event))
        return taskOfWindow(GetFocus() ? GetFocus() : GetActiveWindow());
    if (GetCapture())
        return taskOfWindow(GetCapture());
    for (const Window* window : desktop().children) {
        if (window->has(WS_VISIBLE) && PtInRect(windowOnScreen(*window), event.point))
            return taskOfWindow(window->handle);
    }
    return allTasks().front();
}

int16_t stateIn(const Keys& keys, int key)
{
    return keys[static_cast<uint8_t>(key)] ? INT16_MIN : 0;
}

} // namespace

namespace qv::user {

Hit hitTest(POINT onScreen)
{
    return hitWithin(GetDesktopWindow(), onScreen);
}

std::optional<MSG> fetchInput(const Selection& selection, bool remove)
{
    const std::deque<InputEvent>& events = input().events;
    for (size_t index = 0; index < events.size() && !input().tracker;) {
        const InputEvent event = events[index];
        if (ownerOf(event) != GetCurrentTask()) {
            ++index;
            continue;
        }
        const Hit hit = targetOf(event);
        if (index >= events.size())
            break;
        if (hit.part == HTNOWHERE) {
            take(index);
            refuse(event);
            continue;
        }
        const MSG message = messageFor(event, hit);
        if (!selection.takes(message.hwnd, message.message)) {
            ++index;
            continue;
        }
        if (isKey(event) && !event.hooked) {
            const bool swallowed = swallowedByHooks(index, remove);
            // A hook may run a loop of its own, which can take the key or others.
            const auto found = std::ranges::find(events, event.serial, &InputEvent::serial);
            index = found == events.end() ? 0 : static_cast<size_t>(found - events.begin());
            if (found == events.end() || swallowed) {
                if (found != events.end())
                    take(index);
                continue;
            }
        }
        if (remove)
            take(index);
        if (remove && !isKey(event))
            announceMouse(event, hit);
        return message;
    }
    return std::nullopt;
}

bool hasInput()
{
    return !input().events.empty();
}

bool hasInputFor(HTASK task, const Selection& selection)
{
    const std::deque<InputEvent>& events = input().events;
    if (input().tracker)
        return !events.empty() && ownerOf(events.front()) == task;
    return std::ranges::any_of(events, [&](const InputEvent& event) {
        return ownerOf(event) == task && selection.takes(event.message);
    });
}

char16_t characterOf(uint16_t key)
{
    if (key == VK_BACK || key == VK_TAB || key == VK_RETURN || key == VK_ESCAPE)
        return key;
    if (key == input().lastKey.wParam && input().lastKey.character)
        return input().lastKey.character;

    const bool isLetter = key >= 'A' && key <= 'Z';
    if (isKeyDown(VK_CONTROL))
        return isLetter ? key - 'A' + 1 : 0;
    if (isLetter)
        return isKeyDown(VK_SHIFT) ? key : key - 'A' + 'a';
    return key == VK_SPACE || (key >= '0' && key <= '9') ? key : 0;
}

void beginTracking(std::shared_ptr<Tracker> tracker)
{
    endTracking();
    input().tracker = std::move(tracker);
}

void endTracking()
{
    if (const auto tracker = std::exchange(input().tracker, nullptr))
        tracker->finish();
}

Tracker* currentTracker()
{
    return input().tracker.get();
}

bool feedTracker()
{
    const auto tracker = input().tracker;
    if (!tracker || !hasInput() || taskOfWindow(tracker->window()) != GetCurrentTask())
        return false;
    const InputEvent event = input().events.front();
    take(0);
    unlessOutOfMemory([&] { tracker->handle(event); });
    return true;
}

void resetInput()
{
    endTracking();
    ReleaseCapture();
    input() = {};
}

} // namespace qv::user

namespace qv {

void feedPointer(POINT point)
{
    if (confined(point) != point && console())
        console()->warpPointer(confined(point));
    if (movePointer(confined(point)))
        enqueue({WM_MOUSEMOVE});
}

void feedButton(uint16_t key, bool down, bool secondClick)
{
    const Button* button = std::ranges::find(kButtons, key, &Button::key);
    if (button != std::end(kButtons))
        enqueue(
            {.message = static_cast<uint16_t>(button->press + !down), .secondClick = down && secondClick});
}

void feedWheel(int notches)
{
    enqueue({WM_MOUSEWHEEL, static_cast<WPARAM>(clampToShort(int64_t{notches} * WHEEL_DELTA))});
}

void feedKey(uint16_t key, bool down, char16_t character)
{
    enqueue({down ? WM_KEYDOWN : WM_KEYUP, key, character});
}

std::u16string decodeText(std::string_view text)
{
    std::u16string characters;
    while (!text.empty()) {
        if (const char32_t character = takeCharacter(text); character <= UINT16_MAX)
            characters += static_cast<char16_t>(character);
    }
    return characters;
}

uint16_t keyForCharacter(char16_t character)
{
    if (character >= 'a' && character <= 'z')
        return character - 'a' + 'A';
    if ((character >= 'A' && character <= 'Z') || (character >= '0' && character <= '9') || character <= ' ')
        return character == '\n' ? VK_RETURN : character;
    return character == '+' || character == '=' ? VK_ADD : character == '-' ? VK_SUBTRACT : VK_CHARACTER;
}

} // namespace qv

HWND WindowFromPoint(POINT point)
{
    return hitTest(point).window;
}

bool EnableHardwareInput(bool enable)
{
    return std::exchange(input().enabled, enable);
}

int16_t GetKeyState(int key)
{
    return stateIn(input().downAsFetched, key);
}

int16_t GetAsyncKeyState(int key)
{
    pollConsole();
    const auto index = static_cast<uint8_t>(key);
    const bool pressed = input().pressedSinceAsked[index];
    input().pressedSinceAsked[index] = false;
    return static_cast<int16_t>(stateIn(input().downNow, key) | (pressed ? 1 : 0));
}
