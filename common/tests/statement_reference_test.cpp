// docs/statements.md is the reference of the macro language: each statement of the command table is in
// it, with as many arguments as the table gives, in the section of the extension that runs it. A
// statement added, renamed or moved to another module without its entry fails here.
#include "common/command_table.h"
#include "platform/kernel/file.h"
#include "testing/scratch.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qv::test {
namespace {

constexpr std::string_view kNotRun = "## Statements that this program does not run";

struct Entry {
    std::string section; ///< the whole text of the section that documents it
    std::optional<size_t> arguments;
};

/// The arguments of "(a, b(0), c)", counted at the outer level.
std::optional<size_t> countArguments(std::string_view list)
{
    if (list.size() < 2 || list.front() != '(' || list.back() != ')')
        return std::nullopt;
    const std::string_view inner = list.substr(1, list.size() - 2);
    if (inner.find_first_not_of(' ') == std::string_view::npos)
        return 0;
    size_t count = 1;
    int depth = 0;
    for (const char c : inner) {
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
        count += c == ',' && depth == 0;
    }
    return count;
}

/// The code spans of a table row's first cell in order: "`QvA`, `QvB(x)`, `QvC` `(y)`" gives those
/// three names and "(y)" as the arguments of the names before it that have none of their own.
void addRow(std::string_view cell, const std::string& section, std::map<std::string, Entry>& entries)
{
    std::vector<std::string> pending;
    for (size_t open = cell.find('`'); open != std::string_view::npos; open = cell.find('`', open)) {
        const size_t close = cell.find('`', open + 1);
        const std::string_view span = cell.substr(open + 1, close - open - 1);
        open = close + 1;
        const size_t bracket = span.find('(');
        if (span.starts_with("Qv"))
            pending.emplace_back(span.substr(0, bracket));
        if (bracket == std::string_view::npos)
            continue;
        for (const std::string& name : pending)
            entries[name] = {section, countArguments(span.substr(bracket))};
        pending.clear();
    }
    for (const std::string& name : pending)
        entries[name] = {section, std::nullopt};
}

struct Reference {
    std::map<std::string, Entry> entries;
    std::string notRun;
};

Reference readReference()
{
    const std::string text = readWholeFile(projectFile("docs/statements.md")).value_or("");
    std::vector<std::string> sections;
    for (size_t at = 0; at < text.size();) {
        const size_t next = text.find("\n## ", at + 1);
        sections.push_back(text.substr(at, next == std::string::npos ? std::string::npos : next + 1 - at));
        at = next == std::string::npos ? text.size() : next + 1;
    }
    Reference reference;
    for (const std::string& section : sections) {
        if (section.starts_with(kNotRun))
            reference.notRun = section;
        for (size_t line = section.find("\n| `"); line != std::string::npos;
             line = section.find("\n| `", line + 1)) {
            const size_t end = section.find(" | ", line + 3);
            addRow(std::string_view(section).substr(line + 3, end - line - 3), section, reference.entries);
        }
    }
    return reference;
}

TEST(StatementReference, DocumentsEveryStatementWithItsArgumentsWhereItsModuleIs)
{
    const Reference reference = readReference();
    ASSERT_FALSE(reference.entries.empty());
    for (const MacroCommand& command : macroCommands()) {
        const auto found = reference.entries.find(command.name);
        if (found == reference.entries.end()) {
            EXPECT_NE(reference.notRun.find(std::string("`") + command.name + "`"), std::string::npos)
                << command.name << " is not documented";
            continue;
        }
        const Entry& entry = found->second;
        EXPECT_EQ(entry.arguments, command.arguments().size()) << command.name;
        if (command.module) {
            EXPECT_NE(entry.section.find(std::string("`") + command.module + "`"), std::string::npos)
                << command.name << " is documented outside the section of " << command.module;
        }
    }
}

TEST(StatementReference, DocumentsOnlyStatementsOfTheLanguage)
{
    for (const auto& [name, entry] : readReference().entries)
        EXPECT_NE(findCommand(name), nullptr) << name;
}

} // namespace
} // namespace qv::test
