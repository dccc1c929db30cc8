/*
 * Keeps names in one table, each with a count of its additions. Adding looks for an existing entry
 * first, so a repeated name gets the same atom, and the entry goes when deletions have used up its
 * count.
 */
#include "platform/kernel/atom.h"

#include "platform/kernel/handle_table.h"
#include "platform/kernel/text.h"

namespace {

struct Atom {
    explicit Atom(std::string_view text) : name(text) {}

    std::string name;
    int additions = 0;
};

qv::HandleTable<ATOM, Atom> atoms{"atom"};

} // namespace

ATOM GlobalAddAtom(std::string_view name)
{
    ATOM atom = GlobalFindAtom(name);
    if (!atom && !name.empty())
        atom = atoms.emplace(name);
    // A new entry starts at 0 and gets its first count here.
    if (atom)
        ++atoms.find(atom)->additions;
    return atom;
}

ATOM GlobalFindAtom(std::string_view name)
{
    return atoms.findIf([name](const Atom& atom) { return qv::equalsIgnoringCase(atom.name, name); });
}

std::string GlobalGetAtomName(ATOM atom)
{
    const Atom* entry = atoms.find(atom);
    return entry ? entry->name : std::string();
}

ATOM GlobalDeleteAtom(ATOM atom)
{
    Atom* entry = atoms.find(atom);
    if (!entry)
        return atom;
    if (--entry->additions == 0)
        atoms.erase(atom);
    return {};
}
