// `KEYBDFILTERFUNC`, the keyboard hook: it sees each key where any loop of any task fetches it, so the hot
// key works inside dialogs too, and while the hot-key dialog is open it takes the next key as the hot key.

#include "acquisition/frontends/shotbox/hot_key.h"

#include "acquisition/frontends/shotbox/capture.h"
#include "acquisition/frontends/shotbox/recording.h"
#include "acquisition/frontends/shotbox/selection.h"
#include "acquisition/frontends/shotbox/shotbox.h"
#include "platform/controls/controls.h"
#include "platform/user/hook.h"
#include "platform/user/input.h"

#include <algorithm>
#include <array>

namespace qv::shotbox {
namespace {

constexpr uint16_t kHighestKey = 127;
constexpr uint16_t kHelpKey = 47;
/// The mouse buttons, the modifiers, Caps Lock and Print Screen, which are no hot keys.
constexpr std::array<uint16_t, 8> kNoHotKeys{1, 2, 3, 4, 16, 17, 18, 20};
constexpr uint16_t kPrintScreen = 44;

bool isRelease(LPARAM keyData)
{
    return (HIWORD(keyData) & KF_UP) != 0;
}

int16_t heldModifiers()
{
    int16_t held = 0;
    if (GetKeyState(VK_MENU) < 0)
        held |= kAlt;
    if (GetKeyState(VK_CONTROL) < 0)
        held |= kCtrl;
    if (GetKeyState(VK_SHIFT) < 0)
        held |= kShift;
    return held;
}

void takeAsHotKey(uint16_t key, LPARAM keyData)
{
    if (!isRelease(keyData) || key > kHighestKey || key == kHelpKey || key == kPrintScreen ||
        std::ranges::count(kNoHotKeys, key) > 0)
        return;
    Settings& settings = state().settings;
    settings.hotKey = static_cast<int16_t>(key);
    settings.hotKeyModifiers = heldModifiers();
    state().hotKeyExtended = (HIWORD(keyData) & KF_EXTENDED) != 0;
    SetDlgItemText(state().settingUp, kHotKeyText, hotKeyText());
}

bool isHotKeyRelease(uint16_t key, LPARAM keyData)
{
    const Settings& settings = state().settings;
    return isRelease(keyData) && key == static_cast<uint16_t>(settings.hotKey) &&
           heldModifiers() == settings.hotKeyModifiers;
}

} // namespace

void captureByHotKey()
{
    const auto area = static_cast<Area>(state().settings.saveArea);
    if (area == Area::Dragged) {
        startSelection();
        return;
    }
    if (capture(area, nullptr) != CAPTURE_DONE) {
        MessageBeep();
        return;
    }
    if (area == Area::Screen)
        recordScreenCapture();
    else
        recordWindowCapture(area == Area::Client);
}

} // namespace qv::shotbox

using namespace qv::shotbox;

LRESULT KEYBDFILTERFUNC(int16_t code, WPARAM virtualKey, LPARAM keyData)
{
    if (code < 0)
        return CallNextHookEx(state().hook, code, virtualKey, keyData);
    CallNextHookEx(state().hook, code, virtualKey, keyData);
    // A key that is only looked at comes again when it is taken.
    if (code != HC_ACTION)
        return 0;
    if (state().settingUp) {
        takeAsHotKey(virtualKey, keyData);
        return 1;
    }
    if (!isHotKeyRelease(virtualKey, keyData))
        return 0;
    captureByHotKey();
    return 1;
}
