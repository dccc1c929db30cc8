#include "acquisition/grabbers/oculus/driver_table.h"

#include "platform/dialogs/message_box.h"

#include <algorithm>
#include <string>
#include <type_traits>

namespace qv::grabbers {
namespace {

constexpr std::string_view kSeparators = ";\t \n";

/// "_ODXSEND" for instance 0, "_ODXSEND2" for instance 1 and so on.
std::string entryName(std::string_view stem, int instance)
{
    return std::string(stem) + (instance == 0 ? "" : std::to_string(instance + 1));
}

} // namespace

DriverTable::DriverTable(std::string_view names)
{
    size_t start = names.find_first_not_of(kSeparators);
    while (start != std::string_view::npos && entries_.size() < kEntries) {
        const size_t end = std::min(names.find_first_of(kSeparators, start), names.size());
        load(std::string(names.substr(start, end - start)));
        start = names.find_first_not_of(kSeparators, end);
    }
}

void DriverTable::load(const std::string& name)
{
    Library module(LoadLibrary(name));
    if (!module) {
        MessageBox({}, "Cannot Access " + name + ".", "InitInstance", MB_TASKMODAL | MB_ICONEXCLAMATION);
        return;
    }
    const OdxInstanceCount count = findExport<int16_t()>(module.get(), "GetOdxInstanceCount");
    const int instances = count ? count() : 1;
    for (int instance = 0; instance < instances && entries_.size() < kEntries; ++instance)
        entries_.push_back({module.get(), instance});
    if (!entries_.empty() && entries_.back().module == module.get())
        modules_.push_back(std::move(module));
}

OdxSend DriverTable::sendOf(const Entry& entry)
{
    return findExport<std::remove_pointer_t<OdxSend>>(entry.module, entryName("_ODXSEND", entry.instance));
}

OdxReceive DriverTable::receiveOf(const Entry& entry)
{
    return findExport<std::remove_pointer_t<OdxReceive>>(entry.module, entryName("_ODXRCV", entry.instance));
}

} // namespace qv::grabbers
