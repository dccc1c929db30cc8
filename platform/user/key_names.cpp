/*
 * Converts between virtual keys, the key data in the lParam of keyboard messages, and the names of
 * keys. One table serves both directions: `keyData` and `keyDataOf` search it by virtual key and
 * pack scan code and flags, while `GetKeyNameText` unpacks them and searches by scan code and
 * extended flag. The right-hand modifiers have a table of their own that only the name lookup
 * reads, so a virtual key leads to the scan code of the left-hand key.
 */
#include "platform/kernel/text.h"
#include "platform/user/hook.h"
#include "platform/user/input.h"
#include "platform/user/internal/events.h"

using namespace qv;

namespace {

/// The keys of a PC keyboard by their scan codes, which the key data carries.
struct Key {
    uint16_t virtualKey;
    uint8_t scanCode;
    // Part of what identifies a key: scan code 0x1D is the left Ctrl without it and the right Ctrl
    // with it.
    bool extended;
    const char* name;
};

// Searches stop at the first match, so a virtual key, or a pair of scan code and extended flag,
// must not occur twice.
constexpr Key kKeys[] = {
    {VK_ESCAPE, 0x01, false, "Esc"},   {'1', 0x02, false, "1"},
    {'2', 0x03, false, "2"},           {'3', 0x04, false, "3"},
    {'4', 0x05, false, "4"},           {'5', 0x06, false, "5"},
    {'6', 0x07, false, "6"},           {'7', 0x08, false, "7"},
    {'8', 0x09, false, "8"},           {'9', 0x0A, false, "9"},
    {'0', 0x0B, false, "0"},           {VK_SUBTRACT, 0x0C, false, "-"},
    {VK_ADD, 0x0D, false, "="},        {VK_BACK, 0x0E, false, "Backspace"},
    {VK_TAB, 0x0F, false, "Tab"},      {'Q', 0x10, false, "Q"},
    {'W', 0x11, false, "W"},           {'E', 0x12, false, "E"},
    {'R', 0x13, false, "R"},           {'T', 0x14, false, "T"},
    {'Y', 0x15, false, "Y"},           {'U', 0x16, false, "U"},
    {'I', 0x17, false, "I"},           {'O', 0x18, false, "O"},
    {'P', 0x19, false, "P"},           {VK_RETURN, 0x1C, false, "Enter"},
    {VK_CONTROL, 0x1D, false, "Ctrl"}, {'A', 0x1E, false, "A"},
    {'S', 0x1F, false, "S"},           {'D', 0x20, false, "D"},
    {'F', 0x21, false, "F"},           {'G', 0x22, false, "G"},
    {'H', 0x23, false, "H"},           {'J', 0x24, false, "J"},
    {'K', 0x25, false, "K"},           {'L', 0x26, false, "L"},
    {VK_SHIFT, 0x2A, false, "Shift"},  {'Z', 0x2C, false, "Z"},
    {'X', 0x2D, false, "X"},           {'C', 0x2E, false, "C"},
    {'V', 0x2F, false, "V"},           {'B', 0x30, false, "B"},
    {'N', 0x31, false, "N"},           {'M', 0x32, false, "M"},
    {VK_MENU, 0x38, false, "Alt"},     {VK_SPACE, 0x39, false, "Space"},
    {VK_F1, 0x3B, false, "F1"},        {VK_F2, 0x3C, false, "F2"},
    {VK_F3, 0x3D, false, "F3"},        {VK_F4, 0x3E, false, "F4"},
    {VK_F5, 0x3F, false, "F5"},        {VK_F6, 0x40, false, "F6"},
    {VK_F7, 0x41, false, "F7"},        {VK_F8, 0x42, false, "F8"},
    {VK_F9, 0x43, false, "F9"},        {VK_F10, 0x44, false, "F10"},
    {VK_PAUSE, 0x45, false, "Pause"},  {VK_F11, 0x57, false, "F11"},
    {VK_F12, 0x58, false, "F12"},      {VK_SNAPSHOT, 0x37, true, "Print Screen"},
    {VK_HOME, 0x47, true, "Home"},     {VK_UP, 0x48, true, "Up"},
    {VK_PRIOR, 0x49, true, "Page Up"}, {VK_LEFT, 0x4B, true, "Left"},
    {VK_RIGHT, 0x4D, true, "Right"},   {VK_END, 0x4F, true, "End"},
    {VK_DOWN, 0x50, true, "Down"},     {VK_NEXT, 0x51, true, "Page Down"},
    {VK_INSERT, 0x52, true, "Insert"}, {VK_DELETE, 0x53, true, "Delete"},
};

/// The right-hand twins of the modifiers, which only KF_DONTCARE merges with the left ones.
constexpr Key kRightModifiers[] = {{VK_CONTROL, 0x1D, true, "Right Ctrl"},
                                   {VK_MENU, 0x38, true, "Right Alt"},
                                   {VK_SHIFT, 0x36, false, "Right Shift"}};

// Null for a key that is not in the table; the callers turn that into scan code 0 or an empty
// name.
const Key* keyOf(uint16_t virtualKey)
{
    const Key* key = std::ranges::find(kKeys, virtualKey, &Key::virtualKey);
    return key == std::end(kKeys) ? nullptr : key;
}

} // namespace

namespace qv::user {

LPARAM keyData(uint16_t virtualKey, bool down, bool wasDown)
{
    const Key* key = keyOf(virtualKey);
    uint16_t high = key ? key->scanCode | (key->extended ? KF_EXTENDED : 0) : 0;
    // The press of Alt itself carries the flag whatever the key state says; its release does so
    // only while `isKeyDown` still reports Alt.
    if (isKeyDown(VK_MENU) || (virtualKey == VK_MENU && down))
        high |= KF_ALTDOWN;
    // A first press sets neither flag, a repeated one KF_REPEAT. Releasing Esc with `wasDown` set
    // and Alt up gives the high word 0xC001.
    high |= (wasDown ? KF_REPEAT : 0) | (down ? 0 : KF_UP);
    return MAKELONG(1, high);
}

} // namespace qv::user

int GetKeyNameText(LPARAM keyData, char* buffer, int size)
{
    const uint16_t high = HIWORD(keyData);
    // The cast keeps the low byte, which drops the flags.
    const auto scanCode = static_cast<uint8_t>(high);
    const bool extended = high & KF_EXTENDED;
    const auto matches = [&](const Key& key) { return key.scanCode == scanCode && key.extended == extended; };
    const Key* key = std::ranges::find_if(kKeys, matches);
    if (key == std::end(kKeys)) {
        const Key* right = std::ranges::find_if(kRightModifiers, matches);
        // With KF_DONTCARE the right Ctrl is called "Ctrl" instead of "Right Ctrl". Another key
        // that is not listed stays without a name either way.
        const bool merged = high & KF_DONTCARE && right != std::end(kRightModifiers);
        key = merged ? keyOf(right->virtualKey) : right == std::end(kRightModifiers) ? nullptr : right;
    }
    if (!buffer || size <= 0)
        return 0;
    return static_cast<int>(copyText({buffer, static_cast<size_t>(size)}, key ? key->name : ""));
}

LPARAM qv::keyDataOf(uint16_t virtualKey)
{
    const Key* key = keyOf(virtualKey);
    // VK_HOME gives 0x01470001. The repeat count of 1 in the low word keeps a known key distinct
    // from the 0 for an unknown one.
    return key ? MAKELONG(1, key->scanCode | (key->extended ? KF_EXTENDED : 0)) : 0;
}
