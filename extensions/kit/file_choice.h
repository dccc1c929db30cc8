#pragma once

#include "platform/user/messages.h"

#include <string>

namespace qv::kit {

/// The file that the user chose last, where the next file dialog starts.
struct FileChoice {
    std::string directory = ".";
    std::string name;

    /// False, changing nothing, when the user cancels. `filter` is as for `STDFILEDIALOG`.
    bool askToOpen(HWND owner, const char* title, const char* filter)
    {
        return ask(owner, title, filter, true);
    }
    bool askToSave(HWND owner, const char* title, const char* filter)
    {
        return ask(owner, title, filter, false);
    }

    /// Native, since people read it in their macros.
    std::string path() const;

private:
    bool ask(HWND owner, const char* title, const char* filter, bool open);
};

} // namespace qv::kit
