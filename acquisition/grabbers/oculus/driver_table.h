// The board drivers of the Oculus TCX that ODX.INI names, loaded for one open of the board.
#pragma once

#include "common/odx.h"
#include "platform/kernel/module.h"

#include <string_view>
#include <vector>

namespace qv::grabbers {

class DriverTable {
public:
    static constexpr size_t kEntries = 8;

    struct Entry {
        HINSTANCE module;
        int instance;
    };

    /// Loads the modules that the list names, separated by any of ";", tab, blank and newline, until the
    /// table is full; a module that does not load is reported in a box and passed over.
    explicit DriverTable(std::string_view names);

    const std::vector<Entry>& entries() const { return entries_; }
    /// The send and receive entries of an entry's instance, null where its module lacks them.
    static OdxSend sendOf(const Entry& entry);
    static OdxReceive receiveOf(const Entry& entry);

private:
    void load(const std::string& name);

    std::vector<Library> modules_;
    std::vector<Entry> entries_;
};

} // namespace qv::grabbers
