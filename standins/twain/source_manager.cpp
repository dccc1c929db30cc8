// The Source Manager: the applications that opened it, the SANE devices as sources, and the one entry.
#include "common/status.h"
#include "common/twain.h"
#include "platform/kernel/text.h"
#include "standins/twain/source.h"
#include "standins/twain/source_dialog.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace qv::twain {
namespace {

// `id` is what `openManager` wrote into the application's identity; later calls are recognised by
// it. `parent` owns the selection dialog.
struct Application {
    TW_UINT32 id;
    HWND parent;
};

// Ties a source to the application that opened it. Removing the entry destroys the source and with
// it its dialog.
struct OpenSource {
    TW_UINT32 application;
    std::unique_ptr<Source> source;
};

// Members are destroyed in reverse order, so the sources and their devices go before `sane`.
// `lastId` numbers applications and sources alike, so the two do not share an id.
struct Manager {
    std::unique_ptr<SaneLibrary> sane;
    std::vector<DeviceName> devices;
    std::vector<Application> applications;
    std::vector<OpenSource> sources;
    TW_UINT32 lastId = 0;
    TW_UINT16 condition = TWCC_SUCCESS;
    size_t defaultSource = 0;
    size_t listed = 0; ///< the next of `MSG_GETNEXT`
};

Manager& manager()
{
    static Manager instance;
    return instance;
}

// Records conditions of the manager itself. An open source keeps its own, read by a status call
// that names it as destination.
TW_UINT16 fail(TW_UINT16 condition)
{
    manager().condition = condition;
    return TWRC_FAILURE;
}

void copyName(TW_STR32& to, std::string_view text)
{
    std::memset(to, 0, sizeof to);
    // At least the last two bytes stay zero, so a long name is cut and still ends within the
    // field.
    std::memcpy(to, text.data(), std::min(text.size(), sizeof to - 2));
}

/// What a device is as a source. Its product name, by which it is opened, is SANE's name for it.
TW_IDENTITY identityOf(const DeviceName& device)
{
    TW_IDENTITY identity;
    identity.Version.MajorNum = 1;
    identity.Version.Language = 13;
    identity.Version.Country = 1;
    copyName(identity.Version.Info, device.model);
    identity.ProtocolMajor = 1;
    identity.SupportedGroups = DG_SUPPORTED;
    copyName(identity.Manufacturer, device.vendor);
    copyName(identity.ProductFamily, device.model);
    copyName(identity.ProductName, device.name);
    return identity;
}

std::string_view productName(const TW_IDENTITY& identity)
{
    // The length is bounded by the field, as the identity may come from an application that filled
    // it to the end.
    return {identity.ProductName, strnlen(identity.ProductName, sizeof identity.ProductName)};
}

std::optional<size_t> deviceNamed(std::string_view name)
{
    const std::vector<DeviceName>& devices = manager().devices;
    // An empty name means the default. The position is held to the last device because
    // `defaultSource` outlives a closing of the manager and the list read next may be shorter:
    // position 3 among two devices gives 1.
    if (name.empty())
        return devices.empty() ? std::nullopt
                               : std::optional(std::min(manager().defaultSource, devices.size() - 1));
    // Compares names as `identityOf` would store them, so a device name too long for the field
    // still matches the shortened one that the application was given.
    for (size_t i = 0; i < devices.size(); ++i)
        if (productName(identityOf(devices[i])) == name)
            return i;
    return std::nullopt;
}

Application* applicationOf(const TW_IDENTITY* origin)
{
    // Ids start at 1, so 0 marks an application that has not opened the manager. The pointer
    // returned leads into the vector and holds only until an application is added or removed.
    if (!origin || origin->Id == 0)
        return nullptr;
    auto& applications = manager().applications;
    const auto found =
        std::find_if(applications.begin(), applications.end(),
                     [&](const Application& application) { return application.id == origin->Id; });
    return found == applications.end() ? nullptr : &*found;
}

Source* sourceOf(const Application& application, const TW_IDENTITY* destination)
{
    for (OpenSource& open : manager().sources)
        if (open.application == application.id && open.source->identity().Id == destination->Id)
            return open.source.get();
    return nullptr;
}

TW_UINT16 openManager(TW_IDENTITY* origin, const HWND* parent)
{
    if (!origin || !parent)
        return fail(TWCC_BADVALUE);
    // An identity that still carries a live id is already open and is not counted twice.
    if (applicationOf(origin))
        return fail(TWCC_SEQERROR);
    Manager& state = manager();
    if (!state.sane) {
        // Kept local until it proves ready. After a failure `state.sane` is still empty, and the
        // next opening tries again.
        auto sane = std::make_unique<SaneLibrary>();
        if (!*sane)
            return fail(TWCC_BUMMER);
        state.devices = sane->devices();
        state.sane = std::move(sane);
    }
    // Raised before use, so the first id is 1. The application has to pass the same identity back
    // in later calls.
    origin->Id = ++state.lastId;
    state.applications.push_back({origin->Id, *parent});
    return TWRC_SUCCESS;
}

TW_UINT16 closeManager(const Application& application)
{
    Manager& state = manager();
    // Its sources must be closed first; otherwise they would remain with no application able to
    // reach them.
    if (std::any_of(state.sources.begin(), state.sources.end(),
                    [&](const OpenSource& open) { return open.application == application.id; }))
        return fail(TWCC_SEQERROR);
    std::erase_if(state.applications, [&](const Application& each) { return each.id == application.id; });
    // The last application to leave releases SANE. The next opening then lists the devices afresh.
    if (state.applications.empty()) {
        state.devices.clear();
        state.sane.reset();
    }
    return TWRC_SUCCESS;
}

TW_UINT16 describe(TW_IDENTITY& identity, std::optional<size_t> device)
{
    // Both no device and a position past the end arrive here. With devices present that is the end
    // of the listing; with none it is a failure, even for the first.
    if (!device || *device >= manager().devices.size())
        return manager().devices.empty() ? fail(TWCC_NODS) : TWRC_ENDOFLIST;
    // The caller's id survives, since the rest of the identity is overwritten.
    const TW_UINT32 id = identity.Id;
    identity = identityOf(manager().devices[*device]);
    identity.Id = id;
    return TWRC_SUCCESS;
}

TW_UINT16 openSource(const Application& application, TW_IDENTITY& identity)
{
    Manager& state = manager();
    const std::optional<size_t> device = deviceNamed(productName(identity));
    if (!device)
        return fail(TWCC_NODS);
    TW_IDENTITY opened = identityOf(state.devices[*device]);
    // One connection to a device at a time, whichever application holds it.
    if (std::any_of(state.sources.begin(), state.sources.end(), [&](const OpenSource& open) {
            return productName(open.source->identity()) == productName(opened);
        }))
        return fail(TWCC_MAXCONNECTIONS);
    // Opens by the full name that SANE gave, not by the product name, which may have been
    // shortened.
    std::unique_ptr<SaneDevice> sane = SaneDevice::open(state.devices[*device].name);
    if (!sane)
        return fail(TWCC_MAXCONNECTIONS);
    // An id is taken only once the device is open. The application's identity and the source's own
    // copy get the same one, by which `sourceOf` later finds it.
    opened.Id = ++state.lastId;
    identity = opened;
    state.sources.push_back({application.id, std::make_unique<Source>(opened, std::move(sane))});
    return TWRC_SUCCESS;
}

TW_UINT16 closeSource(const Application& application, const TW_IDENTITY& identity)
{
    auto& sources = manager().sources;
    const auto found = std::find_if(sources.begin(), sources.end(), [&](const OpenSource& open) {
        return open.application == application.id && open.source->identity().Id == identity.Id;
    });
    if (found == sources.end())
        return fail(TWCC_NODS);
    // Allowed in any state of the source: its destructor ends the dialog, and a waiting page is
    // dropped with it.
    sources.erase(found);
    return TWRC_SUCCESS;
}

TW_UINT16 userSelect(const Application& application, TW_IDENTITY& identity)
{
    Manager& state = manager();
    if (state.devices.empty())
        return fail(TWCC_NODS);
    // In the order of `state.devices`, so the index chosen is also the device's position.
    std::vector<std::string> names;
    for (const DeviceName& device : state.devices)
        names.emplace_back(productName(identityOf(device)));
    const int chosen =
        chooseSource(application.parent, names,
                     static_cast<int>(deviceNamed(productName(identity)).value_or(state.defaultSource)));
    // Cancel changes neither the identity nor the default.
    if (chosen < 0)
        return TWRC_CANCEL;
    // The choice becomes the default for `MSG_GETDEFAULT` and for opening with an empty product
    // name.
    state.defaultSource = static_cast<size_t>(chosen);
    return describe(identity, state.defaultSource);
}

TW_UINT16 identityCall(const Application& application, TW_UINT16 message, TW_IDENTITY& identity)
{
    switch (message) {
    case MSG_GETDEFAULT:
        return describe(identity, deviceNamed(""));
    case MSG_GETFIRST:
        // Starts the listing over and falls through, so the first device is described and `listed`
        // is left at 1 for `MSG_GETNEXT`.
        manager().listed = 0;
        [[fallthrough]];
    case MSG_GETNEXT:
        return describe(identity, manager().listed++);
    case MSG_USERSELECT:
        return userSelect(application, identity);
    case MSG_OPENDS:
        return openSource(application, identity);
    case MSG_CLOSEDS:
        return closeSource(application, identity);
    default:
        return fail(TWCC_BADPROTOCOL);
    }
}

TW_UINT16 managerCall(TW_IDENTITY* origin, TW_UINT32 group, TW_UINT16 type, TW_UINT16 message, void* data)
{
    // Opening and reading the status come before the check for an open application. The first has
    // no id yet, and the second must work after a failed opening to tell why it failed.
    if (group == DG_CONTROL && type == DAT_PARENT && message == MSG_OPENDSM)
        return openManager(origin, static_cast<const HWND*>(data));
    if (group == DG_CONTROL && type == DAT_STATUS && message == MSG_GET && data) {
        static_cast<TW_STATUS*>(data)->ConditionCode = std::exchange(manager().condition, TWCC_SUCCESS);
        return TWRC_SUCCESS;
    }
    Application* application = applicationOf(origin);
    if (!application)
        return fail(TWCC_SEQERROR);
    // Everything from here on reads `data` or requires it by protocol, closing the manager
    // included.
    if (group != DG_CONTROL || !data)
        return fail(TWCC_BADPROTOCOL);
    switch (type) {
    case DAT_PARENT:
        return message == MSG_CLOSEDSM ? closeManager(*application) : fail(TWCC_BADPROTOCOL);
    case DAT_IDENTITY:
        return identityCall(*application, message, *static_cast<TW_IDENTITY*>(data));
    default:
        return fail(TWCC_BADPROTOCOL);
    }
}

TW_UINT16 entry(TW_IDENTITY* origin, TW_IDENTITY* destination, TW_UINT32 group, TW_UINT16 type,
                TW_UINT16 message, void* data)
{
    // No destination means that the call is for the manager itself.
    if (!destination)
        return managerCall(origin, group, type, message, data);
    const Application* application = applicationOf(origin);
    Source* source = application ? sourceOf(*application, destination) : nullptr;
    // With no such source to keep the condition, the manager records it.
    return source ? source->call(group, type, message, data) : fail(TWCC_BADPROTOCOL);
}

} // namespace
} // namespace qv::twain

TW_UINT16 DSM_ENTRY(TW_IDENTITY* origin, TW_IDENTITY* destination, TW_UINT32 group, TW_UINT16 type,
                    TW_UINT16 message, void* data)
{
    return qv::guarded(TWRC_FAILURE,
                       [&] { return qv::twain::entry(origin, destination, group, type, message, data); });
}

QV_EXPORT int16_t WEP(int16_t)
{
    qv::twain::Manager& state = qv::twain::manager();
    // The sources go first, as each holds a device of the library that is released last.
    state.sources.clear();
    state.applications.clear();
    state.devices.clear();
    state.sane.reset();
    return 1;
}
