// An application's session with the Source Manager, for the tests: the module, a parent window and the
// application's identity, with the source that it opened.
#pragma once

#include "common/twain.h"
#include "platform/kernel/module.h"
#include "platform/user/user.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string_view>

namespace qv::test {

class TwainSession {
public:
    TwainSession()
        : module_(LoadLibrary("TWAIN.DLL")),
          entry_(findExport<decltype(DSM_ENTRY)>(module_.get(), "DSM_ENTRY")),
          parent_(CreateWindow("STATIC", "Application", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, {}, {}, {}))
    {
        std::strcpy(application.ProductName, "Tests");
        application.SupportedGroups = DG_SUPPORTED;
    }
    ~TwainSession()
    {
        if (source.Id)
            (*this)(DG_CONTROL, DAT_IDENTITY, MSG_CLOSEDS, &source, false);
        if (application.Id)
            (*this)(DG_CONTROL, DAT_PARENT, MSG_CLOSEDSM, &parent_, false);
    }
    TwainSession(const TwainSession&) = delete;
    TwainSession& operator=(const TwainSession&) = delete;

    bool loaded() const { return entry_ != nullptr; }
    HWND parent() const { return parent_.get(); }

    /// To the Source Manager, or with `toSource` to the open source.
    TW_UINT16 operator()(TW_UINT32 group, TW_UINT16 type, TW_UINT16 message, void* data, bool toSource = true)
    {
        const bool manager = !toSource || type == DAT_IDENTITY || type == DAT_PARENT;
        return entry_(&application, manager ? nullptr : &source, group, type, message, data);
    }
    TW_UINT16 condition(bool ofSource = true)
    {
        TW_STATUS status;
        EXPECT_EQ(
            entry_(&application, ofSource ? &source : nullptr, DG_CONTROL, DAT_STATUS, MSG_GET, &status),
            TWRC_SUCCESS);
        return status.ConditionCode;
    }

    TW_UINT16 openManager()
    {
        HWND parent = parent_.get();
        return (*this)(DG_CONTROL, DAT_PARENT, MSG_OPENDSM, &parent, false);
    }
    TW_UINT16 openSource(std::string_view name = "test:0")
    {
        source = TW_IDENTITY{};
        std::memcpy(source.ProductName, name.data(), name.size());
        return (*this)(DG_CONTROL, DAT_IDENTITY, MSG_OPENDS, &source, false);
    }
    TW_UINT16 closeSource()
    {
        const TW_UINT16 answer = (*this)(DG_CONTROL, DAT_IDENTITY, MSG_CLOSEDS, &source, false);
        if (answer == TWRC_SUCCESS)
            source.Id = 0;
        return answer;
    }
    TW_UINT16 enable()
    {
        TW_USERINTERFACE ui{.ShowUI = 1, .hParent = parent_.get()};
        return (*this)(DG_CONTROL, DAT_USERINTERFACE, MSG_ENABLEDS, &ui);
    }
    TW_UINT16 disable()
    {
        TW_USERINTERFACE ui{.ShowUI = 0, .hParent = parent_.get()};
        return (*this)(DG_CONTROL, DAT_USERINTERFACE, MSG_DISABLEDS, &ui);
    }

    /// Hands the waiting messages to the source, as an application's loop does, until it tells something.
    /// The driver has dispatched what the person did already, so the loop starts with a message of its own.
    TW_UINT16 nextNotice()
    {
        MSG message{.hwnd = parent_.get(), .message = WM_NULL};
        for (bool more = true; more; more = PeekMessage(&message, {}, 0, 0, PM_REMOVE)) {
            TW_EVENT event{&message, MSG_NULL};
            if ((*this)(DG_CONTROL, DAT_EVENT, MSG_PROCESSEVENT, &event) == TWRC_NOTDSEVENT)
                DispatchMessage(&message);
            if (event.TWMessage != MSG_NULL)
                return event.TWMessage;
        }
        return MSG_NULL;
    }

    TW_IDENTITY application;
    TW_IDENTITY source;

private:
    Library module_;
    decltype(DSM_ENTRY)* entry_;
    OwnedWindow parent_;
};

} // namespace qv::test
