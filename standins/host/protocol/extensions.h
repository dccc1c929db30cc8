#pragma once

#include "common/extension.h"

#include <vector>

namespace qv::host {

inline constexpr const char* kAreaExtension = "ARZ.DLL";

/// The extension modules, each loaded when it is first used.
class Extensions {
public:
    /// Throws `UserError` when the module or the export is missing.
    template <class Function>
    Function* entry(const char* module, const char* name)
    {
        return reinterpret_cast<Function*>(findEntry(module, name));
    }

    /// Calls the module's `INTERFACEFUNCTION` for a menu command.
    void runCommand(const char* module, uint16_t menuCommand, int16_t subCommand);

    /// Lets Arz keep its named areas for the next run.
    void saveState() const;
    void unloadAll();

private:
    void* findEntry(const char* module, const char* name);
    HINSTANCE load(const char* module);

    std::vector<std::pair<std::string, Library>> loaded_;
};

} // namespace qv::host
