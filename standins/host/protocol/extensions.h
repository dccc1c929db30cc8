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

    /// Null when the module is not built or lacks the export: for what the host does without asking.
    template <class Function>
    Function* optionalEntry(const char* module, const char* name)
    {
        try {
            return isBuilt(module) ? reinterpret_cast<Function*>(findOptionalEntry(module, name)) : nullptr;
        } catch (const std::exception&) {
            return nullptr;
        }
    }

    /// Calls the module's `INTERFACEFUNCTION` for a menu command, and shows the image that it answers if
    /// the module is one that answers images.
    void runCommand(const char* module, uint16_t menuCommand, int16_t subCommand);

    /// The module's own entry for statements. Throws `UserError` when it has none.
    decltype(MACROEXECFUNCTION)* statementEntry(const char* module);

    /// Lets Arz keep its named areas for the next run.
    void saveState() const;
    void unloadAll();

    static bool isBuilt(const char* module);

private:
    void* findEntry(const char* module, const char* name);
    void* findOptionalEntry(const char* module, const char* name);
    HINSTANCE load(const char* module);

    std::vector<std::pair<std::string, Library>> loaded_;
};

} // namespace qv::host
