// Parses a script and binds its arguments, without running anything.

#include "platform/kernel/text.h"
#include "standins/host/script/variables.h"

using namespace qv;
using namespace qv::host;

namespace {

void take(const Call& call, Variables& variables)
{
    if (const MacroCommand* command = findCommand(call.name))
        variables.bind(*command, call);
}

void take(const auto& assignment, Variables& variables)
{
    variables.assign(assignment);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size)
{
    Variables variables;
    for (const std::string_view line : splitLines({data, size})) {
        try {
            if (const std::optional<Statement> statement = parseLine(line))
                std::visit([&](const auto& kind) { take(kind, variables); }, *statement);
        } catch (const UserError&) {
            // The lines after a bad one are worth trying too.
        }
    }
    return 0;
}
