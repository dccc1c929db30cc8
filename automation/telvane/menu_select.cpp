// Choosing the host's menu commands by id, by text and by position.
#include "automation/telvane/host_call.h"
#include "automation/telvane/registration.h"
#include "automation/telvane/telvane.h"
#include "platform/user/menu.h"

#include <string>

namespace qv::telvane {
namespace {

enum class MenuChoice : uint16_t { ById = 1, ByText = 2, ByPosition = 4 };

/// An item's text as the search reads it: at most 63 characters, with its '&'.
constexpr size_t kItemTextLength = 63;

void choose(int command)
{
    if (command > 0)
        hostCall(registration().host, WM_COMMAND, static_cast<WPARAM>(command), 0);
}

/// The command of the first item of the bar's pop-ups that reads exactly `text`; nested pop-ups are not
/// searched. 0 when there is none, or when that item is no command.
int commandWithText(HMENU bar, std::string_view text)
{
    for (int position = 0; position < GetMenuItemCount(bar); ++position) {
        const HMENU popup = GetSubMenu(bar, position);
        for (int item = 0; popup && item < GetMenuItemCount(popup); ++item) {
            std::string itemText = GetMenuString(popup, item, MF_BYPOSITION);
            itemText.resize(std::min(itemText.size(), kItemTextLength));
            if (itemText == text)
                return GetMenuItemID(popup, item);
        }
    }
    return 0;
}

} // namespace
} // namespace qv::telvane

using namespace qv::telvane;

int32_t QVAPPMENUSELECT(int16_t a, int16_t b, const char* text, uint16_t how)
{
    if (!isRegistered())
        return -1;
    const HMENU bar = GetMenu(registration().host);
    switch (static_cast<MenuChoice>(how)) {
    case MenuChoice::ById:
        choose(static_cast<uint16_t>(a));
        break;
    case MenuChoice::ByText:
        if (bar && text)
            choose(commandWithText(bar, text));
        break;
    case MenuChoice::ByPosition:
        if (const HMENU popup = bar ? GetSubMenu(bar, a) : HMENU{})
            choose(GetMenuItemID(popup, b));
        break;
    default:
        break;
    }
    return 0;
}
