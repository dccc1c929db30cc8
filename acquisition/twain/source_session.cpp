/*
 * Leads a TWAIN session through its stages: the Source Manager's library is loaded and opened,
 * then a source, then the source's own window, and close goes back down in reverse. Three flags
 * record the stage reached, and a step whose earlier stage is missing does nothing or reports
 * failure. All calls go through the one entry point found in the library, with the application's
 * identity and, for calls to the source, that of the source.
 */
#include "acquisition/twain/pellway.h"
#include "platform/kernel/drive.h"

#include <cstring>

namespace qv::pellway {

TW_UINT16 SourceSession::toManager(TW_UINT16 type, TW_UINT16 message, void* data)
{
    return entry_(&application, nullptr, DG_CONTROL, type, message, data);
}

TW_UINT16 SourceSession::toSource(TW_UINT32 group, TW_UINT16 type, TW_UINT16 message, void* data)
{
    return entry_ ? entry_(&application, &source, group, type, message, data) : TWRC_FAILURE;
}

bool SourceSession::openManager()
{
    if (managerOpen_)
        return true;
    std::string directory = GetWindowsDirectory();
    if (!directory.ends_with('\\') && !directory.ends_with('/'))
        directory += '\\';
    // Checked first, so that a system without TWAIN fails here without an attempt to load the
    // library.
    if (!moduleFileExists(directory + "TWAIN.DLL"))
        return false;
    library_ = Library(LoadLibrary("TWAIN.DLL"));
    entry_ = findExport<decltype(DSM_ENTRY)>(library_.get(), "DSM_ENTRY");
    managerOpen_ = entry_ && toManager(DAT_PARENT, MSG_OPENDSM, &parent) == TWRC_SUCCESS;
    if (!managerOpen_) {
        entry_ = nullptr;
        library_.reset(); // loaded but not opened: nothing keeps it
    }
    return managerOpen_;
}

void SourceSession::closeManager()
{
    // If the manager refuses to close, it still counts as open, so its library and entry point
    // must stay.
    if (!managerOpen_ || toManager(DAT_PARENT, MSG_CLOSEDSM, &parent) != TWRC_SUCCESS)
        return;
    managerOpen_ = false;
    entry_ = nullptr;
    library_.reset();
}

bool SourceSession::openSource()
{
    // A source that is already open counts as success; without a manager the answer is false.
    if (!managerOpen_ || sourceOpen_)
        return sourceOpen_;
    // The manager gives out the id when it opens the source, so none from an earlier session is
    // passed in.
    source.Id = 0;
    sourceOpen_ = toManager(DAT_IDENTITY, MSG_OPENDS, &source) == TWRC_SUCCESS;
    return sourceOpen_;
}

void SourceSession::closeSource()
{
    if (!managerOpen_ || !sourceOpen_)
        return;
    if (toManager(DAT_IDENTITY, MSG_CLOSEDS, &source) == TWRC_SUCCESS)
        sourceOpen_ = false;
    source.Id = 0;
    std::memset(source.ProductName, 0, sizeof source.ProductName);
}

bool SourceSession::enable()
{
    if (!managerOpen_ || !sourceOpen_)
        return false;
    TW_USERINTERFACE ui{.ShowUI = 1, .hParent = parent};
    enabled_ = toSource(DG_CONTROL, DAT_USERINTERFACE, MSG_ENABLEDS, &ui) == TWRC_SUCCESS;
    return enabled_;
}

void SourceSession::disable()
{
    if (!managerOpen_ || !sourceOpen_ || !enabled_)
        return;
    TW_USERINTERFACE ui{.ShowUI = 0, .hParent = parent};
    if (toSource(DG_CONTROL, DAT_USERINTERFACE, MSG_DISABLEDS, &ui) == TWRC_SUCCESS)
        enabled_ = false;
}

void SourceSession::close()
{
    disable();
    closeSource();
    closeManager();
}

TW_UINT16 SourceSession::status()
{
    TW_STATUS status;
    // If even the status cannot be had, the general failure code stands in for it.
    return toSource(DG_CONTROL, DAT_STATUS, MSG_GET, &status) == TWRC_SUCCESS ? status.ConditionCode
                                                                              : TWCC_BUMMER;
}

} // namespace qv::pellway
